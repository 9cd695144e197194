// Any bytes as GNU Unifont's .hex: read or refused with its line, never
// beyond the bound of the run; what is read is written and read back the
// same, and an import into an image map reads or leaves the font as it was.
#include <memory>
#include <string>

#include "fontimport/FontImport.h"
#include "formats/hex/UnifontHex.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const HexRead read = ReadUnifontHex(text);
    fuzz::Require(read.error.empty() || read.font.Size() == 0, "a refused file holds nothing");
    // Only the glyphs wanted are held, and the same faults are found.
    const HexRead some = ReadUnifontHex(text, [](int codePoint) { return codePoint < 128; });
    fuzz::Require(some.error == read.error, "the same faults, whatever is wanted");

    *font = FontMap();
    font->SetDefaults();
    *before = *font;
    ImportOptions options;
    options.first = 0;
    options.last = 255;
    fuzz::CheckReadOrUnchanged(ImportFontData(text, options, *font).error, *font, *before);

    if (!read.error.empty()) return 0;
    std::string error;
    const std::string written = WriteUnifontHex(read.font, error);
    fuzz::Require(error.empty(), "what was read is written");
    const HexRead again = ReadUnifontHex(written);
    fuzz::Require(again.error.empty(), "a .hex written reads back");
    fuzz::CheckSameGlyphs(read.font, again.font);
    return 0;
}
