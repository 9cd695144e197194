/*
 * Writes a font as C source for the Adafruit GFX library: a packed bitmap, a glyph table and the
 * font record that points to both. One pass over the codes crops each glyph to its ink, appends
 * its bits to the bitmap and notes offset, size and advance in the table. The text is put together
 * only after that pass.
 */
#include "GfxExport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fontmap/GlyphInk.h"

namespace dotsmith {

namespace {

std::string Hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

}  // namespace

std::string ExportGfx(const FontMap& font, const std::string& name, const std::vector<int>& codes,
                      const GfxOptions& options) {
    // With no codes both ends are the font's first code, so the table still gets one entry, an
    // empty glyph.
    const int first = codes.empty() ? font.FirstChar() : codes.front();
    const int last = codes.empty() ? font.FirstChar() : codes.back();
    std::vector<std::uint8_t> bitmap;
    std::string glyphs;
    for (int code = first; code <= last; ++code) {
        // The table is indexed by code minus first, so a code left out still needs an entry: for
        // 65 and 67, code 66 gets one of size 0. The search needs the codes in increasing order.
        const bool listed = std::binary_search(codes.begin(), codes.end(), code);
        const Ink ink = listed ? InkOf(font, code) : Ink{};
        const std::size_t offset = bitmap.size();
        int width = 0, height = 0, xOffset = 0, yOffset = 0;
        int advance = options.advance.value_or(font.CharWidth());
        if (!ink.Empty()) {
            width = ink.right - ink.left + 1;
            height = ink.bottom - ink.top + 1;
            // Proportional glyphs start at their ink; fixed ones keep their place in the cell.
            xOffset = options.advance ? ink.left : 0;
            // Negative above the baseline: ink from row 0 with baseline row 6 gives -6.
            yOffset = ink.top - options.baselineRow;
            // Without a set advance, the ink's width and one blank column: 3 columns of ink
            // advance by 4. Empty glyphs keep the cell's width.
            if (!options.advance) advance = width + 1;
            // Runs on across rows without padding and restarts for each glyph, so every glyph
            // begins on a fresh byte: 5 x 7 ink is 35 bits, 5 bytes with the last 5 bits 0.
            int bit = 0;
            for (int row = ink.top; row <= ink.bottom; ++row)
                for (int column = ink.left; column <= ink.right; ++column, ++bit) {
                    if (bit % 8 == 0) bitmap.push_back(0);
                    if (font.Cell(code, column, row)) bitmap.back() |= 0x80 >> (bit % 8);
                }
        }
        char line[96];
        std::snprintf(line, sizeof line, "    {%zu, %d, %d, %d, %d, %d}, /* %d 0x%02X */\n", offset,
                      width, height, advance, xOffset, yOffset, code, code);
        glyphs += line;
    }
    if (bitmap.empty()) bitmap.push_back(0);  // C has no empty arrays

    // The types stand under a guard macro, so a source that has it defined already keeps the types
    // it has.
    std::string text =
        "/* " + name + ": an Adafruit GFX font of " + std::to_string(font.CharWidth()) + " x " +
        std::to_string(font.CharHeight()) + " dots, codes " + std::to_string(first) + " to " +
        std::to_string(last) + ". Each glyph is cropped to its dots, row by row from the top,\n" +
        " * the leftmost dot in the highest bit; y offsets are measured from row " +
        std::to_string(options.baselineRow) + ", the cursor's row. */\n" +
        "#include <stdint.h>\n#ifdef __AVR__\n#include <avr/pgmspace.h>\n#else\n"
        "#define PROGMEM\n#endif\n\n"
        "#ifndef _GFXFONT_H_\n#define _GFXFONT_H_\n"
        "typedef struct {\n    uint16_t bitmapOffset;\n    uint8_t width;\n    uint8_t height;\n"
        "    uint8_t xAdvance;\n    int8_t xOffset;\n    int8_t yOffset;\n} GFXglyph;\n"
        "typedef struct {\n    uint8_t *bitmap;\n    GFXglyph *glyph;\n    uint16_t first;\n"
        "    uint16_t last;\n    uint8_t yAdvance;\n} GFXfont;\n#endif\n\n";
    text += "const uint8_t " + name + "Bitmaps[] PROGMEM = {";
    for (std::size_t i = 0; i < bitmap.size(); ++i)
        text += std::string(i % 12 == 0 ? "\n    " : " ") + Hex2(bitmap[i]) + ",";
    text += "\n};\n\nconst GFXglyph " + name + "Glyphs[] PROGMEM = {\n" + glyphs + "};\n\n";
    // The casts drop const, as the struct's pointers are to non-const data.
    text += "const GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "Bitmaps, (GFXglyph *)" +
            name + "Glyphs, " + std::to_string(first) + ", " + std::to_string(last) + ", " +
            std::to_string(font.CharHeight()) + "};\n";
    return text;
}

}  // namespace dotsmith
