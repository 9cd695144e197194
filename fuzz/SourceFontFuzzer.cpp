// Any text as firmware source holding a font, read once: the C-array reader
// (with a layout taken from the first bytes, and without one) and the GFX
// reader. A refusal must say why and change nothing; a font read must be
// sound. Inputs up to 1 MB, with a time and memory limit, make a quadratic
// path or a balloon a finding.
#include <cstring>
#include <memory>
#include <string>

#include "formats/c/CArray.h"
#include "formats/gfx/GfxReader.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

namespace {

constexpr std::size_t kLayoutBytes = 4;

void Check(const SourceRead& read, const FontMap& font, const FontMap& before) {
    if (!read.error.empty()) {
        fuzz::Require(std::memcmp(&font, &before, sizeof font) == 0, "a refusal changes nothing");
        return;
    }
    fuzz::CheckInvariants(font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    std::uint8_t settings[kLayoutBytes] = {};
    std::memcpy(settings, data, std::min(size, kLayoutBytes));
    const std::size_t offset = std::min(size, kLayoutBytes);
    const CSource source =
        ReadCSource(std::string_view(reinterpret_cast<const char*>(data) + offset, size - offset));

    ByteLayout layout;
    layout.width = 1 + settings[0] % kMaxColumns;
    layout.height = 1 + settings[1] % kMaxRows;
    layout.layout = static_cast<Layout>(settings[2] % 3);
    layout.order = settings[2] & 4 ? BitOrder::Lsb : BitOrder::Msb;
    layout.first = settings[3];

    for (int reader = 0; reader < 3; ++reader) {
        *font = FontMap();
        font->SetDefaults();
        *before = *font;
        // Each format's one reader, then the image map's fit, as import reads them.
        const SourceFont asIs = reader == 0   ? ReadCArrayFont(source, layout, "", kMaxCode)
                                : reader == 1 ? ReadCArrayFont(source, std::nullopt, "")
                                              : ReadGfxSourceFont(source, "");
        Check(FitSourceFont(asIs, kMinCode, kMaxCode, *font), *font, *before);
    }
    return 0;
}
