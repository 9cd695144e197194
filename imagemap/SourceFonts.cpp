/*
 * Turns firmware source or raw bytes into the cells of a FontMap. The C array path picks one
 * initializer, settles the byte layout from the caller or else from the source's comment, and
 * hands the bytes to ReadByteFont, which sizes the font and places each glyph. The GFX path
 * follows the two table names in a GFXfont structure, unpacks the wanted glyphs' bits and leaves
 * cell and placement to FitGlyphs. The checks made here come before the first change to the font,
 * so a refusal from them leaves it as it was.
 */
#include "SourceFonts.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "fontmap/PlacedGlyph.h"
#include "imagemap/CodeList.h"
#include "imagemap/StatedFont.h"

namespace dotsmith {

namespace {

SourceRead Refused(std::string why) {
    return {std::move(why), -1};
}

bool HasLayoutFor(const ByteLayout& layout) {
    return InSizeRange(layout.width) && InSizeRange(layout.height) && InCodeRange(layout.first);
}

// Arrays of numbers; the tables of GFX and LVGL fonts are structures.
bool IsByteArray(const CInitializer& initializer) {
    const std::string& type = initializer.type;
    // rfind from position 0 can match only at the start, so these are prefix tests: a type of
    // GFXglyph is turned away, uint8_t is not.
    return initializer.array && initializer.text.empty() && type.rfind("GFX", 0) != 0 &&
           type.rfind("lv_", 0) != 0;
}

bool IsGfxFont(const CInitializer& initializer) {
    return !initializer.array && initializer.type == "GFXfont";
}

// "line 1, column 25: value 2 (256) is not a byte"
std::string NotAByte(const CInitializer& initializer) {
    // firstNonByte is a zero-based index and is SIZE_MAX when there is none, so callers test for
    // that first. The message counts from 1: index 1 is reported as value 2.
    return InWords(initializer.firstNonBytePlace) + ": value " +
           std::to_string(initializer.firstNonByte + 1) + " (" +
           std::to_string(initializer.numbers[initializer.firstNonByte]) + ") is not a byte";
}

}  // namespace

// Gathers the candidates first, so that none, one and several can be told apart. An empty name
// matches whatever fits; two initializers that share the given name still count as several. The
// result points into found, which must outlive it.
const CInitializer* ChooseInitializer(const std::vector<CInitializer>& found,
                                      const std::string& name, bool (*fits)(const CInitializer&),
                                      const std::string& what, std::string& error) {
    std::vector<const CInitializer*> candidates;
    for (const CInitializer& initializer : found)
        if (fits(initializer) && (name.empty() || initializer.name == name))
            candidates.push_back(&initializer);
    if (candidates.size() == 1) return candidates.front();
    if (candidates.empty()) {
        error = name.empty() ? "no " + what + " found" : "no " + what + " called " + name;
        return nullptr;
    }
    error = "several " + what + "s (";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        error += (i ? ", " : "") + candidates[i]->name;
    error += "); --name chooses one";
    return nullptr;
}

const CInitializer* FindInitializer(const std::vector<CInitializer>& found,
                                    const std::string& name) {
    for (const CInitializer& initializer : found)
        if (initializer.name == name) return &initializer;
    return nullptr;
}

SourceRead ReadByteFont(const std::vector<std::uint8_t>& bytes, const ByteLayout& layout,
                        FontMap& font) {
    // Has to come before the division below, whose divisor is worked out from this cell size. The
    // first code is checked even when codes is filled.
    if (!HasLayoutFor(layout)) return Refused("no cell of 1 to 32 dots a side, or no first code");
    const std::size_t each =
        static_cast<std::size_t>(BytesPerGlyph(layout.width, layout.height, layout.layout));
    const std::size_t count = bytes.size() / each;
    const std::size_t over = bytes.size() % each;
    // Empty input leaves no remainder, so the count is tested as well. With 8 bytes a glyph, 20
    // bytes make 2 glyphs and 4 over, and are refused.
    if (count == 0 || over != 0)
        return Refused(std::to_string(bytes.size()) + " bytes are " + std::to_string(count) +
                       " glyphs of " + std::to_string(each) + " bytes and " + std::to_string(over) +
                       " bytes over");
    std::vector<int> codes = layout.codes;
    if (codes.empty()) {
        // Summed as long long before count is narrowed to int below, so a very long input cannot
        // wrap round and pass. 95 glyphs from code 32 end at 32 + 95 - 1 = 126.
        if (layout.first + static_cast<long long>(count) - 1 > kMaxCode)
            return Refused(std::to_string(count) + " glyphs from code " +
                           std::to_string(layout.first) + " run past code " +
                           std::to_string(kMaxCode));
        codes = CodeSpan(layout.first, layout.first + static_cast<int>(count) - 1);
    } else if (codes.size() != count) {
        return Refused(std::to_string(count) + " glyphs for the " + std::to_string(codes.size()) +
                       " codes its comment names");
    }
    // The font changes from here on, so a refusal has to come earlier. Taking the range from the
    // first and last entries relies on codes being in ascending order. The output type is kept.
    font.ApplySettings(layout.width, layout.height, codes.front(), codes.back(), font.OutType());
    // Clears the whole range, not just the listed codes: for 65, 66 and 70, the characters 67 to
    // 69 end up blank.
    for (int code = codes.front(); code <= codes.back(); ++code) font.ClearCode(code);
    const auto places = DotPlaces(layout.width, layout.height, layout.layout, layout.order);
    for (std::size_t i = 0; i < count; ++i)
        PlaceGlyphBytes(font, codes[i], bytes.data() + i * each, places);
    return {};
}

SourceRead ReadCArrayFont(const CSource& source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font) {
    if (!source.error.empty()) return Refused(source.error);
    std::string error;
    const CInitializer* array =
        ChooseInitializer(source.initializers, name, IsByteArray, "array of bytes", error);
    if (!array) return Refused(error);
    if (!array->error.empty()) return Refused(array->name + ": " + array->error);
    // A name, such as a macro's, has no value here, and passing over it would shift the bytes
    // after it.
    if (!array->names.empty())
        return Refused(array->name + ": " + InWords(array->firstNamePlace) + ": '" +
                       array->names.front() + "' is a name, not a number");
    if (array->firstNonByte != SIZE_MAX) return Refused(array->name + ": " + NotAByte(*array));
    std::optional<ByteLayout> stated = layout;
    if (!stated) {
        const std::optional<StatedFont> comment = FindStatedFont(source.comments);
        if (comment && comment->layout) {
            stated = ByteLayout{comment->width, comment->height,        *comment->layout,
                                comment->order, comment->codes.front(), {}};
            // A single stated code is only a starting point, so codes stays empty and ReadByteFont
            // counts on from it: 3 glyphs from code 65 become 65 to 67. With two or more, their
            // number must equal the glyph count.
            if (comment->codes.size() > 1) stated->codes = comment->codes;
        }
    }
    if (!stated)
        return Refused(array->name +
                       ": its comment gives no size and layout; give --cell, --layout and --first");
    SourceRead result = ReadByteFont(array->numbers.Bytes(), *stated, font);
    if (!result.error.empty()) result.error = array->name + ": " + result.error;
    return result;
}

SourceRead ReadCArrayFont(std::string_view source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font) {
    return ReadCArrayFont(ReadCSource(source), layout, name, font);
}

bool HoldsGfxFont(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsGfxFont);
}

bool HoldsByteArray(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsByteArray);
}

SourceRead ReadGfxFont(std::string_view source, const std::string& name, FontMap& font) {
    return ReadGfxFont(ReadCSource(source), name, font);
}

SourceRead ReadGfxFont(const CSource& source, const std::string& name, FontMap& font, int lowest,
                       int highest) {
    if (!source.error.empty()) return Refused(source.error);
    const std::vector<CInitializer>& found = source.initializers;
    std::string error;
    const CInitializer* gfx = ChooseInitializer(found, name, IsGfxFont, "GFXfont", error);
    if (!gfx) return Refused(error);
    if (!gfx->error.empty()) return Refused(gfx->name + ": " + gfx->error);
    // {(uint8_t *)Bitmaps, (GFXglyph *)Glyphs, first, last, yAdvance}
    if (gfx->names.size() < 2 || gfx->numbers.size() < 3)
        return Refused(gfx->name + ": not of the form {bitmap, glyphs, first, last, yAdvance}");
    // Names and numbers sit in separate lists: the tables are names 0 and 1, while first, last and
    // yAdvance are numbers 0 to 2. yAdvance must be present but is not read.
    const CInitializer* bitmap = FindInitializer(found, gfx->names[0]);
    const CInitializer* glyphs = FindInitializer(found, gfx->names[1]);
    if (!bitmap || !glyphs)
        return Refused(gfx->name + ": its table " + (bitmap ? gfx->names[1] : gfx->names[0]) +
                       " is not in the file");
    for (const CInitializer* table : {bitmap, glyphs})
        if (!table->error.empty()) return Refused(table->name + ": " + table->error);
    if (bitmap->firstNonByte != SIZE_MAX) return Refused(bitmap->name + ": " + NotAByte(*bitmap));
    const long long first = gfx->numbers[0];
    const long long last = gfx->numbers[1];
    if (!InCodeRange(first) || !InCodeRange(last) || last < first)
        return Refused(gfx->name + ": codes " + std::to_string(first) + " to " +
                       std::to_string(last) + " are not a range of 0 to 255");
    const std::size_t count = static_cast<std::size_t>(last - first + 1);
    // The table must cover the font's whole range, even when only some of its codes are asked for.
    if (glyphs->numbers.size() < count * 6)
        return Refused(gfx->name + ": " + glyphs->name + " holds fewer than " +
                       std::to_string(count) + " glyphs");
    // Only the glyphs of the codes asked for are read.
    const long long from = std::max<long long>(first, lowest);
    const long long to = std::min<long long>(last, highest);
    if (from > to)
        return Refused(gfx->name + ": its codes " + std::to_string(first) + " to " +
                       std::to_string(last) + " hold none of " + std::to_string(lowest) + " to " +
                       std::to_string(highest));

    std::vector<PlacedGlyph> placed;
    // i counts from first, as the glyph table does, not from lowest: with first 32 and lowest 65
    // the loop starts at i = 33, whose record is numbers 198 to 203.
    for (auto i = static_cast<std::size_t>(from - first); i <= static_cast<std::size_t>(to - first);
         ++i) {
        // A record is six numbers: bitmap offset, width, height, xAdvance, xOffset and yOffset.
        const auto n = [&](std::size_t field) { return glyphs->numbers[i * 6 + field]; };
        const long long offset = n(0), width = n(1), height = n(2);
        const int code = static_cast<int>(first) + static_cast<int>(i);
        if (width < 0 || height < 0 || width > kMaxColumns || height > kMaxRows)
            return Refused(gfx->name + ": the glyph of code " + std::to_string(code) +
                           " is larger than " + std::to_string(kMaxColumns) + " x " +
                           std::to_string(kMaxRows));
        // A glyph of width or height 0, such as a space, has no bits and gets no dots, but is
        // still passed on with its advance.
        const long long bits = width * height;
        // Rows follow one another without padding, so only the glyph's end is rounded up to a
        // byte: 5 x 7 dots are 35 bits, and (35 + 7) / 8 = 5 bytes. The loop below indexes the
        // bitmap relying on this test.
        if (offset < 0 || offset + (bits + 7) / 8 > static_cast<long long>(bitmap->numbers.size()))
            return Refused(gfx->name + ": the glyph of code " + std::to_string(code) +
                           " runs past the end of " + bitmap->name);
        PlacedGlyph g;
        g.code = code;
        g.width = static_cast<int>(width);
        g.height = static_cast<int>(height);
        g.advance = n(3);
        g.x = n(4);
        g.top = n(5);
        // The highest bit of a byte comes first: bit 10 is in byte offset + 1, shifted right by 7
        // - 2 = 5.
        for (long long bit = 0; bit < bits; ++bit)
            g.dots.push_back((bitmap->numbers[offset + bit / 8] >> (7 - bit % 8)) & 1);
        placed.push_back(std::move(g));
    }
    // A font the GFX export wrote says its cell and baseline row in its comment.
    std::optional<StatedCell> cell;
    if (const auto stated = FindStatedFont(source.comments); stated && stated->baselineRow)
        cell = StatedCell{stated->width, stated->height, *stated->baselineRow};
    const FittedFont fitted = FitGlyphs(placed, cell, gfx->name, font);
    return {fitted.error, fitted.baselineRow};
}

}  // namespace dotsmith
