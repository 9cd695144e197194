#include "GfxReader.h"

#include <algorithm>
#include <optional>

#include "fontmap/PlacedGlyph.h"
#include "formats/gfx/GfxExport.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// The byte fields of a GFXglyph {bitmapOffset, width, height, xAdvance,
// xOffset, yOffset}: their place in the entry, name and range.
struct GlyphField {
    std::size_t field;
    const char* name;
    const char* type;
    int low, high;
};
constexpr GlyphField kGlyphFields[] = {{0, "bitmapOffset", "a uint16_t", 0, 65535},
                                       {3, "xAdvance", "a uint8_t", 0, 255},
                                       {4, "xOffset", "an int8_t", -128, 127},
                                       {5, "yOffset", "an int8_t", -128, 127}};

// GFXfont's first and last are uint16_t: a file may hold codes the library
// never draws (it reads them as bytes, kGfxLastCode), and they are read as held.
constexpr long long kGfxCodeField = 0xFFFF;

bool IsGfxFont(const CInitializer& initializer) {
    return !initializer.array && initializer.type == "GFXfont";
}

// Whether every glyph with dots starts at them and advances its width and
// one column, as the proportional export writes them: their place in a cell
// is not in the glyph table.
bool Proportional(const UnicodeFont& font) {
    bool any = false;
    for (const auto& [code, glyph] : font.Glyphs()) {
        if (glyph.Empty()) continue;
        if (glyph.x != 0 || glyph.advance != glyph.width + 1) return false;
        any = true;
    }
    return any;
}

}  // namespace

bool HoldsGfxFont(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsGfxFont);
}

SourceFont ReadGfxSourceFont(const CSource& source, const std::string& name, int lowest,
                             int highest) {
    SourceFont read;
    const auto refused = [&](std::string why) {
        read.error = std::move(why);
        return read;
    };
    if (!source.error.empty()) return refused(source.error);
    const std::vector<CInitializer>& found = source.initializers;
    std::string error;
    const CInitializer* gfx = ChooseInitializer(found, name, IsGfxFont, "GFXfont", error);
    if (!gfx) return refused(error);
    read.name = gfx->name;
    if (!gfx->error.empty()) return refused(gfx->name + ": " + gfx->error);
    // {(uint8_t *)Bitmaps, (GFXglyph *)Glyphs, first, last, yAdvance}
    if (gfx->names.size() < 2 || gfx->numbers.size() < 3)
        return refused(gfx->name + ": not of the form {bitmap, glyphs, first, last, yAdvance}");
    const CInitializer* bitmap = FindInitializer(found, gfx->names[0]);
    const CInitializer* glyphs = FindInitializer(found, gfx->names[1]);
    if (!bitmap || !glyphs)
        return refused(gfx->name + ": its table " + (bitmap ? gfx->names[1] : gfx->names[0]) +
                       " is not in the file");
    for (const CInitializer* table : {bitmap, glyphs})
        if (!table->error.empty()) return refused(table->name + ": " + table->error);
    if (bitmap->firstNonByte != SIZE_MAX) return refused(bitmap->name + ": " + NotAByte(*bitmap));
    const long long first = gfx->numbers[0];
    const long long last = gfx->numbers[1];
    if (first < 0 || last > kGfxCodeField || last < first)
        return refused(gfx->name + ": codes " + std::to_string(first) + " to " +
                       std::to_string(last) + " are not a range of 0 to " +
                       std::to_string(kGfxCodeField));
    const auto count = static_cast<std::size_t>(last - first + 1);
    if (glyphs->numbers.size() < count * 6)
        return refused(gfx->name + ": " + glyphs->name + " holds fewer than " +
                       std::to_string(count) + " glyphs");
    // Only the glyphs of the codes asked for are read.
    const long long from = std::max<long long>(first, lowest);
    const long long to = std::min<long long>(last, highest);
    if (from > to)
        return refused(gfx->name + ": its codes " + std::to_string(first) + " to " +
                       std::to_string(last) + " hold none of " + std::to_string(lowest) + " to " +
                       std::to_string(highest));

    for (auto i = static_cast<std::size_t>(from - first); i <= static_cast<std::size_t>(to - first);
         ++i) {
        const auto n = [&](std::size_t field) { return glyphs->numbers[i * 6 + field]; };
        const long long offset = n(0), width = n(1), height = n(2);
        const int code = static_cast<int>(first) + static_cast<int>(i);
        if (width < 0 || height < 0 || width > kLargestGlyphSide || height > kLargestGlyphSide)
            return refused(gfx->name + ": the glyph of code " + std::to_string(code) +
                           " is larger than " + std::to_string(kLargestGlyphSide) + " x " +
                           std::to_string(kLargestGlyphSide));
        const long long bits = width * height;
        if (offset < 0 || offset + (bits + 7) / 8 > static_cast<long long>(bitmap->numbers.size()))
            return refused(gfx->name + ": the glyph of code " + std::to_string(code) +
                           " runs past the end of " + bitmap->name);
        // GFXglyph's fields are bytes: a value beyond its type is a lie
        // that the library would read as another number.
        for (const auto& [field, fieldName, type, low, high] : kGlyphFields)
            if (n(field) < low || n(field) > high)
                return refused(gfx->name + ": " + glyphs->name + ", entry " +
                               std::to_string(i + 1) + " (code " + std::to_string(code) + "): " +
                               fieldName + " " + std::to_string(n(field)) + " is not " + type +
                               " (" + std::to_string(low) + " to " + std::to_string(high) + ")");
        // An entry of no box that does not advance stands for a code the
        // font does not hold, between two it does.
        if (bits == 0 && n(3) == 0) continue;
        PlacedGlyph g;
        g.code = code;
        g.width = static_cast<int>(width);
        g.height = static_cast<int>(height);
        g.advance = static_cast<int>(n(3));
        g.x = static_cast<int>(n(4));
        g.top = static_cast<int>(n(5));
        g.dots = PackedDots(bitmap->numbers, static_cast<std::size_t>(offset),
                            static_cast<std::size_t>(bits));
        if (std::string why = read.font.SetGlyph(std::move(g)); !why.empty())
            return refused(gfx->name + ": " + why);
    }
    // A font the GFX export wrote says its cell and baseline row in its comment.
    std::string lie;
    read.cell = FindStatedCell(CommentsOf(source, {bitmap, glyphs, gfx}), lie);
    if (!lie.empty()) return refused(gfx->name + ": " + lie);
    read.line = FindStatedLine(CommentsOf(source, {bitmap, glyphs, gfx}));
    if (read.cell && read.cell->left.empty() && Proportional(read.font))
        read.fitWarnings.push_back(
            "its comment states the cell but not each glyph's column in it: each glyph "
            "starts at the cell's left edge");
    SetLine(read);
    return read;
}

}  // namespace dotsmith
