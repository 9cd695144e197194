// Any bytes as a TFT_eSPI smooth font: read or refused, a refused file
// holding nothing; an import into an image map reads nothing grey and
// leaves the font as it was; what is read is written, and what is written
// reads back to the same bytes again.
#include <memory>
#include <string>

#include "fontimport/FontImport.h"
#include "formats/vlw/VlwFont.h"
#include "formats/vlw/VlwReader.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const VlwRead read = ReadVlw(bytes);
    fuzz::Require(read.error.empty() || read.font.Size() == 0, "a refused file holds nothing");
    fuzz::Require(!read.error.empty() || IsVlw(bytes), "only a .vlw's header is read");

    *font = FontMap();
    font->SetDefaults();
    *before = *font;
    ImportOptions options;
    options.first = 0;
    options.last = 255;
    fuzz::CheckReadOrUnchanged(ImportFontData(bytes, options, *font).error, *font, *before);

    if (!read.error.empty()) return 0;
    std::string error;
    const std::string written = WriteVlw(read.font, error);
    fuzz::Require(error.empty(), "what was read is written");
    const VlwRead again = ReadVlw(written);
    fuzz::Require(again.error.empty(), "a .vlw written reads back");
    fuzz::Require(WriteVlw(again.font, error) == written, "a .vlw read back writes the same");
    return 0;
}
