// Any text as an LVGL font kept as C source: read as LVGL reads it, through
// the descriptor, its character maps and its glyph table, or refused with
// the font left as it was; what is read is a sound font, and read as it is,
// it is written and read back the same, each glyph cropped to its dots, its
// kerning too, and compressed where its depth allows.
#include <memory>
#include <string>

#include "fontmap/PlacedGlyph.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/lvgl/LvglRle.h"
#include "formats/source/CSourceReader.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    const CSource source = ReadCSource(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!HoldsLvglFont(source)) return 0;
    *font = FontMap();
    font->SetDefaults();
    *before = *font;
    // Read as it is, every code it maps, then into the image map's box.
    const SourceFont asIs = ReadLvglSourceFont(source, "");
    const SourceRead read = FitSourceFont(asIs, kMinCode, kMaxCode, *font);
    fuzz::CheckReadOrUnchanged(read.error, *font, *before);

    // Written again, it reads the same.
    if (!asIs.error.empty()) return 0;
    std::string error;
    const std::string written = ExportLvgl(asIs.font, "f", "fuzzed", error);
    if (!error.empty()) return 0;
    const SourceFont again = ReadLvglSourceFont(ReadCSource(written), "");
    fuzz::Require(again.error.empty(), "an LVGL font written reads back");
    UnicodeFont cropped = asIs.font;
    for (const auto& [codePoint, glyph] : asIs.font.Glyphs()) cropped.SetGlyph(CroppedToInk(glyph));
    fuzz::CheckSameGlyphs(cropped, again.font);
    fuzz::Require(again.font.kerning == asIs.font.kerning, "an LVGL font's kerning reads back");

    // Compressed, where LVGL decompresses its depth, it reads the same too.
    if (!LvglCompressRefused(asIs.font.depth).empty()) return 0;
    const std::string compressed = ExportLvgl(asIs.font, "f", "fuzzed", error, true);
    fuzz::Require(error.empty(), "a font written plain is written compressed");
    const SourceFont unpacked = ReadLvglSourceFont(ReadCSource(compressed), "");
    fuzz::Require(unpacked.error.empty(), "a compressed LVGL font written reads back");
    fuzz::CheckSameGlyphs(cropped, unpacked.font);
    return 0;
}
