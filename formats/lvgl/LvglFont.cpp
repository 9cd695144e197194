/*
 * Writes a font as the C source of an LVGL font and reads such source back. ExportLvgl takes
 * glyphs cropped to their ink through bitmaps, descriptions, character maps and kerning, then ends
 * with the descriptor and the public font that point to them. One numbering ties these tables
 * together: glyph ids run from 1 in the order the codes are written, with 0 reserved.
 * ReadLvglSourceFont goes the other way, from the lv_font_t to its descriptor, from the maps to
 * ids and from ids to glyphs, and refuses tables that contradict each other. Errors travel as
 * text, where an empty string means success.
 */
#include "LvglFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

#include "fontmap/AsciiText.h"
#include "fontmap/GlyphInk.h"
#include "fontmap/PlacedGlyph.h"
#include "formats/lvgl/LvglBitmaps.h"
#include "formats/lvgl/LvglCmaps.h"
#include "formats/lvgl/LvglKerning.h"
#include "formats/lvgl/LvglRecords.h"
#include "formats/source/CSource.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// " 0x9f,": a byte of the bitmap, looked up rather than made, which was a
// tenth of writing a font (BM_DejaVuToCompressedLvgl).
const std::string& ByteText(std::uint8_t byte) {
    // The 256 texts are made on the first call and kept for the rest of the program, so the
    // returned reference stays valid. A uint8_t cannot index past the table.
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> made;
        for (unsigned value = 0; value < made.size(); ++value)
            made[value] = " " + ShortHex(value) + ",";
        return made;
    }();
    return texts[byte];
}

// "1 bit per pixel", "4 bits per pixel"
std::string BitsPerPixel(int depth) {
    return std::to_string(depth) + (depth == 1 ? " bit per pixel" : " bits per pixel");
}

// Unicode's space separators: characters drawn as blank as they advance.
bool IsSpaceCharacter(std::optional<int> codePoint) {
    // A code without a known character counts as no space, so LvglDrawnCodes does not keep a blank
    // glyph there.
    if (!codePoint) return false;
    const int c = *codePoint;
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// What stops a build whose glyph descriptions cannot hold the font's.
std::string LargeGuard(const std::string& name, const std::string& reason) {
    // Without a reason the export carries no guard at all. With one, the build stops at the #error
    // instead of cutting values down to the narrower bit fields.
    if (reason.empty()) return "";
    return "/*" + reason +
           ": LVGL's default glyph descriptions cannot hold it*/\n"
           "#if !LV_FONT_FMT_TXT_LARGE\n#error \"" +
           name + " needs LV_FONT_FMT_TXT_LARGE 1 in lv_conf.h\"\n#endif\n\n";
}

// Takes a single lv_font_t and passes over arrays of them. HoldsLvglFont and ReadLvglSourceFont
// both choose by this test, so they agree on what counts as a font.
bool IsLvglFont(const CInitializer& initializer) {
    return !initializer.array && initializer.type == "lv_font_t";
}

}  // namespace

namespace {

// Each code's glyph id: the maps give them in code order from 1.
std::map<int, int> GlyphIds(const std::vector<int>& codes) {
    // An id is the place in codes plus one: codes 65, 66 and 70 get 1, 2 and 3. It must match the
    // order in which ExportLvgl writes the descriptions, or kerning would move the wrong glyphs.
    std::map<int, int> ids;
    for (std::size_t i = 0; i < codes.size(); ++i) ids.emplace(codes[i], static_cast<int>(i) + 1);
    return ids;
}

// The most any glyph description holds: the large one's 16-bit offsets.
constexpr int kLargeOffset = 32767;

// Why LVGL's default glyph description cannot hold the glyph (cropped to its
// ink) at bitmapIndex, or empty.
std::string DefaultRefusal(const PlacedGlyph& g, std::size_t bitmapIndex) {
    // The tests run from size to offsets, advance and place, and the first that fails gives the
    // reason. The result chooses a guard for the build and does not stop the export.
    const std::string glyph = "the glyph of " + CodePointName(g.code);
    const auto [x, y] = LvglBoxOffsets(g);
    if (g.width > 255 || g.height > 255) return glyph + " is larger than 255 x 255";
    // The default offsets are signed 8-bit fields, which reach one further down than up, hence
    // -128 against 127.
    if (x < -128 || x > 127 || y < -128 || y > 127)
        return glyph + " lies more than 127 dots from its origin";
    // The advance is stored in sixteenths of a dot in 12 bits: 4095 (255 and 15/16 dots) still
    // fits, 4096 (256 dots) does not.
    if (g.FineAdvance() >= 4096)
        return glyph + " advances " + std::to_string(g.advance) + " dots, 256 or more";
    // Only the place where the bitmap starts is stored, in 20 bits, so the last glyph may begin at
    // 1048575 and run on beyond it.
    if (bitmapIndex >= (1u << 20)) return glyph + " lies past 1 MB of bitmaps";
    return "";
}

}  // namespace

// Measures a glyph against the widest description there is, so a refusal here ends the export,
// where one of DefaultRefusal only adds the guard. Offsets are compared by absolute value, so
// -32768 is refused along with 32768.
std::string LvglGlyphRefusal(const PlacedGlyph& g) {
    const std::string glyph = "the glyph of " + CodePointName(g.code);
    const auto [x, y] = LvglBoxOffsets(g);
    if (std::max({std::abs(x), std::abs(y)}) > kLargeOffset)
        return glyph + " lies more than " + std::to_string(kLargeOffset) +
               " dots from its origin, beyond LVGL's offsets";
    if (g.advance < 0)
        return glyph + " advances " + std::to_string(g.advance) +
               " dots; LVGL's advance takes none below 0";
    return "";
}

// top counts rows downwards from the baseline and ofs_y upwards, hence the change of sign. With
// top -7 and height 10 the last row is -7 + 10 - 1 = 2, two below the baseline, and ofs_y is -2.
// ReadLvglSourceFont undoes exactly this, so the two must change together.
std::pair<int, int> LvglBoxOffsets(const PlacedGlyph& g) {
    return g.width ? std::pair{g.x, -(g.top + g.height - 1)} : std::pair{0, 0};
}

// Works from the font alone and counts the bitmaps as uncompressed. ExportLvgl asks LargeReasonOf
// instead, since compression changes where each bitmap starts.
std::string LvglLargeReason(const UnicodeFont& font) {
    std::size_t offset = 0;
    for (const auto& [code, glyph] : font.Glyphs()) {
        const PlacedGlyph g = CroppedToInk(glyph);
        if (std::string why = DefaultRefusal(g, offset); !why.empty()) return why;
        // Each glyph starts on a whole byte, so its bits are rounded up: 7 x 9 dots at 1 bit are
        // 63 bits, and (63 + 7) / 8 gives 8 bytes.
        offset += (g.dots.size() * static_cast<std::size_t>(font.depth) + 7) / 8;
    }
    return "";
}

namespace {

// LvglLargeReason of glyphs already cropped, at the places their bitmaps
// take.
std::string LargeReasonOf(const std::vector<PlacedGlyph>& inked, const LvglBitmaps& bitmaps) {
    // inked and bitmaps.glyphs run in parallel: the bytes at an index belong to the glyph at the
    // same index.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < inked.size(); ++i) {
        if (std::string why = DefaultRefusal(inked[i], offset); !why.empty()) return why;
        // Added only after the test, because a description holds the start of its own bitmap,
        // which is the sum of those before it.
        offset += bitmaps.glyphs[i].size();
    }
    return "";
}

}  // namespace

std::string ExportLvgl(const UnicodeFont& font, const std::string& name,
                       const std::string& description, std::string& error, bool compress) {
    // Ids are 16-bit and 0 is reserved, which leaves 1 to 65534 for glyphs.
    if (font.Size() >= 0xFFFF) {
        error = "LVGL holds at most 65534 glyphs a font, not " + std::to_string(font.Size()) +
                ": choose the characters with --chars or --range";
        return "";
    }
    // The answer goes into error either way: text ends the export here, and an empty answer leaves
    // error clear.
    if (compress && !(error = LvglCompressRefused(font.depth)).empty()) return "";
    const std::vector<PlacedGlyph> inked = LvglInkedGlyphs(font);
    const LvglBitmaps bitmaps = LvglBitmapsOf(inked, font.depth, compress);
    // The upper-case name becomes a macro that defaults to 1 and encloses the whole font, so a
    // project that defines it as 0 leaves the font out of its build.
    const std::string guard = AsciiUpper(name);
    std::string text =
        "/*******************************************************************************\n"
        " * " +
        name + ": " + description +
        "\n ******************************************************************************/\n\n"
        "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n"
        "#endif\n\n#ifndef " +
        guard + "\n#define " + guard + " 1\n#endif\n\n#if " + guard +
        (compress ? "\n\n#if !LV_USE_FONT_COMPRESSED\n#error \"" + name +
                        "'s glyphs are compressed: set LV_USE_FONT_COMPRESSED to 1 in "
                        "lv_conf.h\"\n#endif"
                  : "") +
        "\n\n" + LargeGuard(name, LargeReasonOf(inked, bitmaps)) +
        "/*Store the image of the glyphs*/\n"
        "static LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {\n";
    // Gathered beside text in the same loop, because the bitmap array has to be finished before
    // the array of descriptions begins. Entry 0 is a blank glyph that keeps the real ids starting
    // at 1.
    std::string descriptions =
        "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0} "
        "/* id = 0 reserved */";
    std::size_t offset = 0;
    std::vector<int> codes;
    for (const PlacedGlyph& g : inked) {
        // Checked before anything of the glyph is written. A refusal gives up the whole export, so
        // no half-written source is returned.
        error = LvglGlyphRefusal(g);
        if (!error.empty()) return "";
        // The number of codes so far is the index of this glyph, which holds only while the code
        // is pushed after this line.
        const std::vector<std::uint8_t>& bytes = bitmaps.glyphs[codes.size()];
        const int code = g.code;
        codes.push_back(code);
        text += "    /* " + CodePointName(code) + " */\n";
        // A glyph without ink has no bytes and leaves only its comment in the array; its
        // description then shares its place with the next glyph.
        if (!bytes.empty()) {
            text += "   ";
            for (const std::uint8_t byte : bytes) text += ByteText(byte);
            text += "\n";
        }
        const auto [x, bottom] = LvglBoxOffsets(g);
        descriptions +=
            ",\n    {.bitmap_index = " + std::to_string(offset) +
            ", .adv_w = " + std::to_string(g.FineAdvance()) +
            ", .box_w = " + std::to_string(g.width) + ", .box_h = " + std::to_string(g.height) +
            ", .ofs_x = " + std::to_string(x) + ", .ofs_y = " + std::to_string(bottom) + "}";
        // Advances by the bytes really written, compressed or not, so the next bitmap_index points
        // at the next glyph's first byte.
        offset += bytes.size();
    }
    // C has no empty array; LVGL's decompressor reads a byte ahead of the
    // bits it takes, past the last glyph's too.
    if (offset == 0 || compress) text += "    0x00\n";
    text +=
        "};\n\n/*Describe each glyph*/\n"
        "static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {\n" +
        descriptions + "\n};\n\n";

    // Takes the codes in the order of the descriptions, since the maps assign ids by that order.
    const std::vector<LvglCmap> cmaps = LvglCmapsOf(codes);
    text += LvglCmapSource(cmaps);
    // The count passed leaves out the reserved glyph 0. The call returns the tables' text together
    // with what the descriptor below must state of them: the reference, the scale and whether they
    // are classes.
    const LvglKerningTables kerning =
        WriteLvglKerning(font.kerning, GlyphIds(codes), static_cast<int>(codes.size()), error);
    if (!error.empty()) return "";
    text += kerning.text;
    text +=
        "#if LVGL_VERSION_MAJOR == 8\n/*Store all the custom data of the font*/\n"
        "static lv_font_fmt_txt_glyph_cache_t cache;\n#endif\n\n"
        "static const lv_font_fmt_txt_dsc_t font_dsc = {\n"
        "    .glyph_bitmap = glyph_bitmap,\n    .glyph_dsc = glyph_dsc,\n    .cmaps = cmaps,\n"
        "    .kern_dsc = " +
        kerning.dsc + ",\n    .kern_scale = " + std::to_string(kerning.scale) +
        ",\n    .cmap_num = " + std::to_string(cmaps.size()) +
        ",\n    .bpp = " + std::to_string(font.depth) +
        ",\n"
        "    .kern_classes = " +
        std::string(kerning.classes ? "1" : "0") +
        ",\n    .bitmap_format = " + std::to_string(static_cast<int>(bitmaps.format)) +
        ",\n"
        "#if LVGL_VERSION_MAJOR == 8\n    .cache = &cache\n#endif\n};\n\n"
        "/*The public font*/\nconst lv_font_t " +
        name +
        " = {\n"
        "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
        "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n"
        "    .line_height = " +
        std::to_string(font.ascent + font.descent) +
        ",\n"
        "    .base_line = " +
        std::to_string(font.descent) +
        ", /*Rows below the baseline*/\n"
        "    .subpx = LV_FONT_SUBPX_NONE,\n    .underline_position = 0,\n"
        "    .underline_thickness = 0,\n"
        "    /*.fallback, .user_data and .static_bitmap, in the versions that have them, are 0*/\n"
        "    .dsc = &font_dsc,\n};\n\n"
        "#endif /*#if " +
        guard + "*/\n";
    return text;
}

// The text goes inside the comment that opens the export. A font of one cell gets a second line,
// begun with the comment's star, from which ReadLvglSourceFont can recover the cell.
std::string LvglDescription(const UnicodeFont& font, const std::vector<int>& asked) {
    const std::string count = CharacterCount(font.Size());
    if (!font.cell)
        return count + ", " + std::to_string(font.ascent) + " rows above the baseline and " +
               std::to_string(font.descent) + " below, " + BitsPerPixel(font.depth) +
               ", for LVGL 8 and 9.";
    const StatedCell& cell = *font.cell;
    // The asked codes are stated even where the font left some out as blank; without any, the
    // font's own codes stand in.
    std::vector<int> stated = asked;
    if (stated.empty())
        for (const auto& [code, glyph] : font.Glyphs()) stated.push_back(code);
    return std::to_string(cell.width) + " x " + std::to_string(cell.height) + " dots, " + count +
           ", " + BitsPerPixel(font.depth) + ", for LVGL 8 and 9.\n * " +
           StatedLine(cell.width, cell.height, stated, cell.baselineRow);
}

// Ink is enough for a code to be kept. The character is looked up only for a blank glyph, where a
// space is kept and an empty cell dropped.
std::vector<int> LvglDrawnCodes(const UnicodeFont& font, const CodeToUnicode& toUnicode) {
    std::vector<int> drawn;
    for (const auto& [code, glyph] : font.Glyphs())
        if (!CroppedToInk(glyph).Empty() || IsSpaceCharacter(toUnicode(code)))
            drawn.push_back(code);
    return drawn;
}

// Looks at the ink after cropping, so a blank glyph at one of these codes is not reported.
std::vector<int> LvglUndrawnCodes(const UnicodeFont& font) {
    std::vector<int> undrawn;
    for (const int code : {0, 9, 10, 13})
        if (const PlacedGlyph* g = font.Glyph(code); g && !CroppedToInk(*g).Empty())
            undrawn.push_back(code);
    return undrawn;
}

bool HoldsLvglFont(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsLvglFont);
}

// Follows the chosen font's tables and checks each number before it is used as an index or a size.
// On a refusal the result carries an error and perhaps some glyphs already read, so a caller must
// look at error first.
SourceFont ReadLvglSourceFont(const CSource& source, const std::string& name, int lowest,
                              int highest) {
    const std::vector<CInitializer>& found = source.initializers;
    SourceFont read;
    const CInitializer* lvFont =
        ChooseInitializer(found, name, IsLvglFont, "lv_font_t", read.error);
    if (!lvFont) return read;
    const std::string& fontName = lvFont->name;
    read.name = fontName;
    const auto refused = [&](const std::string& why) {
        read.error = fontName + ": " + why;
        return read;
    };
    // Each table named by a field, present and read without error.
    const auto table = [&](const CInitializer& from, const char* field,
                           const CInitializer*& out) -> std::string {
        const auto value = Field(from, field);
        if (!value || value->word.empty()) return std::string("no .") + field;
        const std::string word(value->word);
        // out is set even when the table has an error of its own, so the returned text, not the
        // pointer, tells whether it may be used.
        out = FindInitializer(found, word);
        if (!out) return "its table " + word + " is not in the file";
        if (!out->error.empty()) return out->name + ": " + out->error;
        return "";
    };
    const CInitializer* dsc = nullptr;
    const CInitializer* bitmap = nullptr;
    const CInitializer* glyphs = nullptr;
    const CInitializer* cmaps = nullptr;
    // The descriptor comes first, as the three tables after it are named by its fields.
    if (auto why = table(*lvFont, "dsc", dsc); !why.empty()) return refused(why);
    for (auto [field, out] :
         {std::pair{"glyph_bitmap", &bitmap}, {"glyph_dsc", &glyphs}, {"cmaps", &cmaps}})
        if (auto why = table(*dsc, field, *out); !why.empty()) return refused(why);
    const auto bpp = Field(*dsc, "bpp");
    if (bpp && !(bpp->number == 1 || bpp->number == 2 || bpp->number == 4 || bpp->number == 8))
        return refused(std::to_string(bpp->number) +
                       " bits per pixel; fonts of 1, 2, 4 or 8 bits per pixel are read");
    // A descriptor that states no depth is read as 1 bit per pixel.
    const int depth = bpp ? static_cast<int>(bpp->number) : 1;
    read.font.depth = depth;
    LvglBitmapFormat format = LvglBitmapFormat::Plain;
    // The field may be given by LVGL's name or as a number, and the number counts only when there
    // is no word. Without the field the bitmaps are taken as plain.
    if (const auto given = Field(*dsc, "bitmap_format")) {
        const std::string_view word = given->word;
        if (word == "LV_FONT_FMT_TXT_COMPRESSED" || (word.empty() && given->number == 1))
            format = LvglBitmapFormat::Compressed;
        else if (word == "LV_FONT_FMT_TXT_COMPRESSED_NO_PREFILTER" ||
                 (word.empty() && given->number == 2))
            format = LvglBitmapFormat::CompressedNoPrefilter;
        else if (!(word == "LV_FONT_FMT_TXT_PLAIN" || (word.empty() && given->number == 0)))
            return refused(InWords(given->place) + ": bitmap_format " +
                           (word.empty() ? std::to_string(given->number) : std::string(word)) +
                           " is none of LVGL's: 0 (plain), 1 and 2 (compressed)");
    }
    if (bitmap->firstNonByte != SIZE_MAX)
        return refused(bitmap->name + " holds values that are no bytes");

    // Code to glyph id, through each character map. LVGL takes the first
    // map that holds a code, so a code keeps the first id it is given.
    std::map<int, long long> ids;
    long long walked = 0;  // bounded, however often the maps repeat themselves
    // LVGL looks through the first cmap_num maps, and only those.
    std::vector<Record> maps = Records(*cmaps, "range_start");
    // Without cmap_num every map in the array is used. A count beyond the array is refused, so the
    // erase below stays inside it.
    if (const auto count = Field(*dsc, "cmap_num")) {
        if (count->number < 0 || count->number > static_cast<long long>(maps.size()))
            return refused(dsc->name + ": " + InWords(count->place) + ": cmap_num " +
                           std::to_string(count->number) + ", but " + cmaps->name + " holds " +
                           std::to_string(maps.size()));
        maps.erase(maps.begin() + count->number, maps.end());
    }
    // A map of no codes at the code after another's is a guard for LVGL 8,
    // which looks one past each map; LVGL 9 never matches it.
    std::vector<long long> ends;
    // Collects the code just after each map that holds codes, sorted for the search below. A map
    // from 0x20 of length 95 ends at 0x7F, so an empty map at 0x7F is skipped; an empty map
    // elsewhere is refused further down.
    for (const auto& cmap : maps)
        if (cmap.Number("range_length") > 0)
            ends.push_back(cmap.Number("range_start") + cmap.Number("range_length"));
    std::sort(ends.begin(), ends.end());
    for (const auto& cmap : maps) {
        const auto number = [&](const char* field) { return cmap.Number(field); };
        if (number("range_length") == 0 &&
            std::binary_search(ends.begin(), ends.end(), number("range_start")))
            continue;
        const auto list = [&](const char* field) -> const CInitializer* {
            const std::string word = cmap.Word(field);
            if (word.empty() || word == "NULL") return nullptr;
            return FindInitializer(found, word);
        };
        const long long start = number("range_start");
        const long long length = number("range_length");
        const long long firstId = number("glyph_id_start");
        const std::string type = cmap.Word("type");
        const CInitializer* codes = list("unicode_list");
        const CInitializer* offsets = list("glyph_id_ofs_list");
        // The type names combine two properties: SPARSE lists the codes it holds, FULL lists the
        // offsets of their ids. A type may have both, either or neither, and each needs its own
        // list.
        const bool sparse = type.find("SPARSE") != std::string::npos;
        const bool full = type.find("FULL") != std::string::npos;
        if (type.empty() || (sparse && !codes) || (full && !offsets))
            return refused("a character map of type '" + type + "' without its lists");
        // A sparse map has as many codes as its list; any other map covers its whole range.
        const long long count = sparse ? number("list_length") : length;
        if (count < 0 || count > 65536)
            return refused("a character map of " + std::to_string(count) + " codes");
        // What LVGL would never find, or find as its reserved glyph 0.
        const auto lie = [&](const char* field, const std::string& why) {
            return refused(cmaps->name + ": " + InWords(cmap.Place(field)) + ": " + field + " " +
                           std::to_string(number(field)) + " " + why);
        };
        if (start < 0 || start > kLastCodePoint) return lie("range_start", "is no code point");
        if (length < 1) return lie("range_length", "holds no code");
        if (start + length - 1 > kLastCodePoint)
            return lie("range_length",
                       "runs past U+10FFFF from " + CodePointName(static_cast<int>(start)));
        if (firstId < 1) return lie("glyph_id_start", "is LVGL's reserved glyph");
        // Each listed code is an offset from range_start, so it must lie from 0 to length - 1, and
        // the list must rise strictly; -1 stands before the first. The loop ends with the shorter
        // of count and list, and a list that is too short is refused when the map is walked.
        for (long long i = 0;
             sparse && i < count && i < static_cast<long long>(codes->numbers.size()); ++i) {
            const long long offset = codes->numbers[i], before = i ? codes->numbers[i - 1] : -1;
            const std::string value = codes->name + ": value " + std::to_string(i + 1) + " (" +
                                      std::to_string(offset) + ")";
            if (offset < 0 || offset >= length)
                return refused(value + " lies beyond the map's range_length " +
                               std::to_string(length));
            if (offset <= before)
                return refused(value + " does not follow " + std::to_string(before) +
                               " upwards, as LVGL's search of the list needs");
        }
        // A range is walked only where it meets the codes asked for.
        const long long from = sparse ? 0 : std::max(0LL, lowest - start);
        const long long to = sparse ? count : std::min(count, highest - start + 1);
        // A map wholly outside the codes asked for has to before from and adds nothing.
        walked += std::max(0LL, to - from);
        if (walked > kLastCodePoint + 1)
            return refused("its character maps list more than " +
                           std::to_string(kLastCodePoint + 1) + " codes in all");
        for (long long i = from; i < to; ++i) {
            if ((sparse && i >= static_cast<long long>(codes->numbers.size())) ||
                (full && i >= static_cast<long long>(offsets->numbers.size())))
                return refused("a character map's list is shorter than its length");
            // A sparse map from 0xA0 with the list 0, 9 and glyph_id_start 96 gives, at i = 1,
            // code 0xA9 and id 97. With a list of id offsets, the entry at i replaces i in the id.
            const long long code = start + (sparse ? codes->numbers[i] : i);
            const long long id = firstId + (full ? offsets->numbers[i] : i);
            // In a full map of a plain range, offset 0 after the first entry marks a code without
            // a glyph; the first entry may rightly be 0.
            if (full && !sparse && i > 0 && offsets->numbers[i] == 0) continue;  // no glyph
            if (code >= lowest && code <= highest) ids.emplace(static_cast<int>(code), id);
        }
    }
    const auto records = Records(*glyphs, "bitmap_index");
    // Only the glyphs of codes asked for are examined, so a bad record elsewhere does not stop the
    // reading.
    for (const auto& [code, id] : ids) {
        if (id == 0)
            return refused("code " + std::to_string(code) +
                           " maps to glyph 0, LVGL's reserved one");
        if (id < 0 || id >= static_cast<long long>(records.size()))
            return refused("code " + std::to_string(code) + " maps to glyph " + std::to_string(id) +
                           ", which " + glyphs->name + " does not hold");
        const auto& record = records[id];
        const auto number = [&](const char* field) { return record.Number(field); };
        const long long width = number("box_w"), height = number("box_h");
        // The limit on both sides comes before they are multiplied and before dots are made from
        // them.
        if (width < 0 || height < 0 || width > kLargestGlyphSide || height > kLargestGlyphSide)
            return refused("the glyph of code " + std::to_string(code) + " is larger than " +
                           std::to_string(kLargestGlyphSide) + " x " +
                           std::to_string(kLargestGlyphSide));
        const long long offset = number("bitmap_index");
        const long long bits = width * height * depth;
        const std::string pastTheEnd =
            "the glyph of code " + std::to_string(code) + " runs past the end of " + bitmap->name;
        // A plain bitmap's length follows from its size and is tested here. A compressed one shows
        // its length only as it is expanded, so the expansion reports the end below; a negative
        // place is refused for both before it becomes unsigned.
        if (offset < 0 ||
            (format == LvglBitmapFormat::Plain &&
             offset + (bits + 7) / 8 > static_cast<long long>(bitmap->numbers.size())))
            return refused(pastTheEnd);
        PlacedGlyph g;
        g.code = code;
        g.width = static_cast<int>(width);
        g.height = static_cast<int>(height);
        g.x = static_cast<int>(number("ofs_x"));
        // The reverse of LvglBoxOffsets: ofs_y -2 and height 10 give top -(-2 + 10 - 1) = -7.
        g.top = -static_cast<int>(number("ofs_y") + height - 1);
        g.advance = WholeDots(static_cast<int>(number("adv_w")));
        // The sixteenths are kept beside the whole dots only when there is a fraction: 128 is just
        // 8 dots, while 136 is 8.5 and is kept.
        if (number("adv_w") % kAdvanceParts != 0) g.fineAdvance = static_cast<int>(number("adv_w"));
        if (format == LvglBitmapFormat::Plain) {
            g.dots = PackedLevels(bitmap->numbers, static_cast<std::size_t>(offset),
                                  static_cast<std::size_t>(width * height), depth);
        } else {
            auto levels =
                LvglRleExpanded(bitmap->numbers.Bytes(), static_cast<std::size_t>(offset), g.width,
                                g.height, depth, format == LvglBitmapFormat::Compressed);
            if (!levels) return refused(pastTheEnd);
            g.dots = std::move(*levels);
        }
        if (const std::string why = read.font.SetGlyph(std::move(g)); !why.empty())
            return refused(why);
    }

    // LVGL 9 passes the kerning over in a font that turns it off.
    const auto kerning = Field(*lvFont, "kerning");
    const bool kerningOff = kerning && (kerning->word == "LV_FONT_KERNING_NONE" ||
                                        (kerning->word.empty() && kerning->number != 0));
    // Reads kerning after the glyphs because it needs ids to turn glyph ids back into codes. The
    // record count includes the reserved glyph 0.
    if (const std::string why =
            kerningOff ? ""
                       : ReadLvglKerning(found, *dsc, ids, static_cast<long long>(records.size()),
                                         read.font.kerning);
        !why.empty())
        return refused(why);

    // The cell: as a comment states it, else the line's height and base line.
    std::string lie;
    read.cell = FindStatedCell(CommentsOf(source, {bitmap, glyphs, cmaps, dsc, lvFont}), lie);
    if (!lie.empty()) return refused(lie);
    const auto line = Field(*lvFont, "line_height");
    const long long base = Field(*lvFont, "base_line") ? Field(*lvFont, "base_line")->number : 0;
    // A line height and base line that do not fit together are no error; the font is then read
    // without a cell.
    if (!read.cell && line && line->number > 0 && line->number <= kLargestGlyphSide && base >= 0 &&
        base < line->number) {
        // The cell is as wide as the widest advance, and at least 1 dot.
        int width = 1;
        for (const auto& [code, g] : read.font.Glyphs()) width = std::max(width, g.advance);
        // base_line counts the rows below the baseline: a line of 16 with 3 below has its baseline
        // in row 16 - 1 - 3 = 12, counted from 0.
        read.cell = StatedCell{width, static_cast<int>(line->number),
                               static_cast<int>(line->number - 1 - base)};
    }
    SetLine(read);
    return read;
}

}  // namespace dotsmith
