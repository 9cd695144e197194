// Any bytes as an LVGL binary font: read as LVGL's loaders read it, table
// after table, or refused with the font left empty; what is read is a sound
// font, and written again it reads back the same, each glyph cropped to its
// dots, its kerning too.
#include <string>

#include "fontmap/GlyphInk.h"
#include "formats/lvgl/LvglBinary.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SourceFont read =
        ReadLvglBinaryFont(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.error.empty()) {
        fuzz::Require(read.font.Size() == 0, "a refused binary font leaves no glyph");
        return 0;
    }
    fuzz::Require(IsDepth(read.font.depth), "a binary font's depth is 1, 2, 4 or 8");
    for (const auto& [codePoint, glyph] : read.font.Glyphs())
        for (const std::uint8_t level : glyph.dots)
            fuzz::Require(level <= TopLevel(read.font.depth), "levels within the depth");

    std::string error;
    const std::string written = WriteLvglBinary(read.font, LvglPlainCoding(), error);
    if (!error.empty()) return 0;
    const SourceFont again = ReadLvglBinaryFont(written);
    fuzz::Require(again.error.empty(), "a binary font written reads back");
    UnicodeFont cropped = read.font;
    for (const auto& [codePoint, glyph] : read.font.Glyphs()) cropped.SetGlyph(CroppedToInk(glyph));
    fuzz::CheckSameGlyphs(cropped, again.font);
    fuzz::Require(again.font.kerning == read.font.kerning, "a binary font's kerning reads back");
    return 0;
}
