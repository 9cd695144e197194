/*
 * Writes a font as an Adafruit GFX header: packed bitmaps, a glyph table with one entry per code
 * from first to last, and the GFXfont that ties them together. A font with one cell first passes
 * through CellText, which builds a second font with shifted glyphs and new advances and notes
 * where each stood; other fonts go straight on. Both end in GfxText, which checks the limits of
 * the structures' fields and returns empty text with error set when one is exceeded. GfxAdvance
 * repeats CellText's advance rule and must stay in step with it.
 */
#include "GfxExport.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "fontmap/GlyphInk.h"
#include "fontmap/PlacedGlyph.h"
#include "formats/source/CSource.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// The declarations exactly as the library's gfxfont.h has them, under its guard,
// for a project that does not have the library's header on its include path.
const char* const kGfxDeclarations =
    "#ifndef _GFXFONT_H_\n#define _GFXFONT_H_\n"
    "typedef struct {\n    uint16_t bitmapOffset;\n    uint8_t width;\n    uint8_t height;\n"
    "    uint8_t xAdvance;\n    int8_t xOffset;\n    int8_t yOffset;\n} GFXglyph;\n"
    "typedef struct {\n    uint8_t *bitmap;\n    GFXglyph *glyph;\n    uint16_t first;\n"
    "    uint16_t last;\n    uint8_t yAdvance;\n} GFXfont;\n#endif\n";

// toupper is undefined for negative values other than EOF, and a plain char may be negative, hence
// the cast. "tiny" gives "TINY_GFX_H".
std::string GuardOf(const std::string& name) {
    std::string guard;
    for (const char c : name)
        guard += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return guard + "_GFX_H";
}

}  // namespace

std::vector<int> GfxLineControlCodes(const UnicodeFont& font) {
    std::vector<int> found;
    // A glyph that is held but blank is not listed, since nothing visible is lost when it is not
    // drawn.
    for (const int code : {10, 13})
        if (const PlacedGlyph* g = font.Glyph(code); g && !CroppedToInk(*g).Empty())
            found.push_back(code);
    return found;
}

// A code the font does not hold is treated like a blank glyph, as CellText does when it fills
// gaps. Ink 4 columns wide gives 5.
int GfxAdvance(const UnicodeFont& font, int code) {
    const PlacedGlyph* held = font.Glyph(code);
    const PlacedGlyph ink = held ? CroppedToInk(*held) : PlacedGlyph{};
    return ink.Empty() ? MedianAdvance(font) : InkAdvance(ink);
}

namespace {

// What GFXglyph holds, or why the glyph does not fit it.
std::string GfxRefusal(const PlacedGlyph& g, std::size_t offset) {
    const std::string glyph = "the glyph of code " + std::to_string(g.code);
    // GFXglyph keeps width and height in unsigned bytes; a larger value would wrap without a sign
    // of it.
    if (g.width > 255 || g.height > 255) return glyph + " is larger than GFX's 255 x 255";
    // A glyph without width skips this test because GfxText writes both its offsets as 0.
    if (g.width && (g.x < -128 || g.x > 127 || g.top < -128 || g.top > 127))
        return glyph + " lies more than 127 dots from its origin, beyond GFX's 8-bit offsets";
    // Blank glyphs are tested too, as their advance still goes into the table.
    if (g.advance < 0 || g.advance > 255)
        return glyph + " advances " + std::to_string(g.advance) + "; GFX's advance takes 0 to 255";
    // The limit is on where the glyph starts, the value stored in bitmapOffset: 65535 passes,
    // 65536 does not.
    if (offset > 0xFFFF) return glyph + " lies past GFX's 64 KB of bitmaps";
    return "";
}

}  // namespace

namespace {

// The glyph table itself: each glyph as it stands, from the first code to the last.
std::string GfxText(const UnicodeFont& font, const std::string& name,
                    const std::string& description, std::string& error) {
    // The glyphs are ordered by code, so the two ends of the container are the lowest and highest
    // codes, and testing the last one covers the upper limit for them all.
    const auto& all = font.Glyphs();
    const int first = all.empty() ? 0 : all.begin()->first;
    const int last = all.empty() ? 0 : all.rbegin()->first;
    if (last > kGfxLastCode) {
        error =
            "Adafruit GFX draws bytes (write(uint8_t) and drawChar(unsigned char) take one, "
            "and GFXfont's first and last are read as bytes), so " +
            CodePointName(last) + " (code " + std::to_string(last) + ") could never be drawn: " +
            "--encoding NAME puts the characters on the bytes of a code page that holds "
            "them (any iconv knows), or --chars or --range chooses codes up to " +
            std::to_string(kGfxLastCode);
        return "";
    }
    // The sum is written as yAdvance at the end, a single unsigned byte.
    if (font.ascent + font.descent > 255) {
        error = "the font's line of " + std::to_string(font.ascent + font.descent) +
                " rows is more than GFX's 255";
        return "";
    }
    std::vector<std::uint8_t> bitmap;
    std::string glyphs;
    // The table is indexed by code minus first, so gaps need entries as well. With 65 and 67 held,
    // 66 must still fill index 1 or 67 would be looked up in the wrong place.
    for (int code = first; code <= last; ++code) {
        const PlacedGlyph* held = font.Glyph(code);
        const std::optional<PlacedGlyph> cropped =
            held ? std::optional<PlacedGlyph>(CroppedToInk(*held)) : std::nullopt;
        // Null stands for a code the font does not hold, which is written with advance 0. A held
        // glyph without dots is not null and keeps its advance, as a space needs.
        const PlacedGlyph* g = cropped ? &*cropped : nullptr;
        // Taken before the glyph's dots are added, so it points at the glyph's first byte; a glyph
        // without dots adds none and shares its offset with the next.
        const std::size_t offset = bitmap.size();
        if (g) {
            error = GfxRefusal(*g, offset);
            if (!error.empty()) return "";
            // Bits run on from one row to the next without padding, and a new glyph starts on a
            // new byte. A 3 x 5 glyph has 15 dots and takes 2 bytes; its dot 9 is bit 0x80 >> 1 =
            // 0x40 of the second.
            for (std::size_t bit = 0; bit < g->dots.size(); ++bit) {
                if (bit % 8 == 0) bitmap.push_back(0);
                if (g->dots[bit]) bitmap.back() |= 0x80 >> (bit % 8);
            }
        }
        const bool ink = g && g->width && g->height;
        char line[112];
        std::snprintf(line, sizeof line, "    {%zu, %d, %d, %d, %d, %d}, /* %d 0x%02X */\n", offset,
                      ink ? g->width : 0, ink ? g->height : 0, g ? g->advance : 0, ink ? g->x : 0,
                      ink ? g->top : 0, code, code);
        glyphs += line;
    }
    if (bitmap.empty()) bitmap.push_back(0);  // C has no empty arrays

    const std::string guard = GuardOf(name);
    // The library's own header, when found, is included ahead of the copied declarations: it
    // defines their guard, so the copy drops out instead of declaring the types twice.
    std::string text = "/* " + name + ": " + description + " */\n" + "#ifndef " + guard +
                       "\n#define " + guard + "\n\n#include <stdint.h>\n" + kProgmemPreamble +
                       "\n#if defined(__has_include)\n#if __has_include(<gfxfont.h>)\n#include "
                       "<gfxfont.h>\n#endif\n#endif\n" +
                       kGfxDeclarations + "\n";
    text += "const uint8_t " + name + "Bitmaps[] PROGMEM = {";
    for (std::size_t i = 0; i < bitmap.size(); ++i)
        text += std::string(i % 12 == 0 ? "\n    " : " ") + "0x" + Hex2(bitmap[i]) + ",";
    text += "\n};\n\nconst GFXglyph " + name + "Glyphs[] PROGMEM = {\n" + glyphs + "};\n\n";
    // The casts drop const because the structure's members are pointers to non-const data.
    text += "const GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "Bitmaps, (GFXglyph *)" +
            name + "Glyphs, " + std::to_string(first) + ", " + std::to_string(last) + ", " +
            std::to_string(font.ascent + font.descent) + "};\n\n#endif\n";
    return text;
}

// A font of one cell (an image map's): proportional (each glyph starting at
// its dots and advancing their width and one column), or with
// options.advance fixed, keeping its place in the cell; the comment states
// each glyph's column in the cell, for the reader to put it back.
std::string CellText(const UnicodeFont& font, const std::string& name, const GfxOptions& options,
                     std::string& error) {
    // The font must have a cell; ExportGfx tests that before calling.
    const StatedCell& cell = *font.cell;
    const auto& held = font.Glyphs();
    // An empty font still gets one blank entry, at the cell's first code or at 0 if that is
    // negative.
    const int first = held.empty() ? std::max(cell.firstCode, 0) : held.begin()->first;
    const int last = held.empty() ? first : held.rbegin()->first;
    // A fixed advance comes before the option for blank glyphs, and that before the median.
    const int emptyAdvance = options.advance.value_or(options.space.value_or(MedianAdvance(font)));
    UnicodeFont glyphs;
    glyphs.ascent = font.ascent;
    glyphs.descent = font.descent;
    std::vector<int> left;  // each glyph's place in the cell, for the reader
    for (int code = first; code <= last; ++code) {
        PlacedGlyph g;
        g.code = code;
        g.advance = emptyAdvance;
        const PlacedGlyph* glyph = font.Glyph(code);
        PlacedGlyph ink = glyph ? CroppedToInk(*glyph) : PlacedGlyph{};
        // The column is saved before ink is moved from and before x may be set to 0. The list gets
        // an entry for blank codes too, which keeps its index equal to code minus first.
        left.push_back(ink.Empty() ? 0 : ink.x);
        if (!ink.Empty()) {
            g = std::move(ink);
            // Proportional glyphs start at their ink; fixed ones keep their place in the cell.
            if (!options.advance) g.x = 0;
            // Ink 3 wide at column 2 gets x 0 and advance 4 when proportional, with 2 kept in the
            // list; with a fixed advance of 6 it gets x 2 and advance 6.
            g.advance = options.advance.value_or(InkAdvance(g));
        }
        // Blank codes are stored as well, so GfxText finds them held and writes emptyAdvance for
        // them rather than the 0 it gives a gap.
        glyphs.SetGlyph(std::move(g));  // a glyph the font held, moved within its cell
    }
    const std::string placement =
        options.advance ? "every glyph advances " + std::to_string(*options.advance) +
                              " and keeps its place in the cell"
                        : "each glyph starts at its dots and advances their width and one "
                          "column (its column in the cell is listed after \"left\" below); an "
                          "empty one " +
                              std::to_string(emptyAdvance);
    // This text lands inside a C comment, hence the leading asterisks on its later lines. It ends
    // with the stated line, which needs the whole span of codes because left has a column for each
    // of them.
    const std::string description =
        "an Adafruit GFX font of " + std::to_string(cell.width) + " x " +
        std::to_string(cell.height) + " dots, codes " + std::to_string(first) + " to " +
        std::to_string(last) + ". Each glyph is cropped to its dots, row by row from the top,\n" +
        " * the leftmost dot in the highest bit; " + placement +
        ".\n * y offsets are measured from row " + std::to_string(cell.baselineRow) + " (" +
        options.baselineWhy + "), the cursor's row.\n" +
        " * Codes between the first and the last that the font does not hold are empty.\n * " +
        StatedLine(cell.width, cell.height, CodeSpan(first, last), cell.baselineRow, left);
    return GfxText(glyphs, name, description, error);
}

}  // namespace

std::string ExportGfx(const UnicodeFont& font, const std::string& name, const GfxOptions& options,
                      std::string& error) {
    // A cell decides the route. Without one, GfxOptions is not consulted and glyphs keep the
    // offsets and advances they have in the font.
    if (font.cell) return CellText(font, name, options, error);
    return GfxText(font, name,
                   "an Adafruit GFX font of " + CharacterCount(font.Size()) +
                       ", each glyph its own box and advance.\n * Codes between the "
                       "first and the last that the font does not hold are empty.\n * " +
                       StatedLineOf(font.ascent, font.descent),
                   error);
}

}  // namespace dotsmith
