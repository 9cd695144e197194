// Any bytes as a PNG sheet of glyphs, with a layout taken from the first
// bytes: a refusal must say why and change nothing, and a font read must be
// sound. libpng's own checks stand before the reader's bounds on the size.
#include <cstring>
#include <memory>
#include <string>

#include "formats/sheet/SheetReader.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

namespace {

constexpr std::size_t kLayoutBytes = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    std::uint8_t settings[kLayoutBytes] = {};
    std::memcpy(settings, data, std::min(size, kLayoutBytes));
    const std::size_t offset = std::min(size, kLayoutBytes);
    SheetLayout layout;
    layout.cellWidth = 1 + settings[0] % kMaxColumns;
    layout.cellHeight = 1 + settings[1] % kMaxRows;
    layout.scale = 1 + settings[2] % 4;
    layout.gap = settings[2] / 64;
    layout.first = settings[3];
    layout.threshold = 1 + settings[4] % 255;
    *font = FontMap();
    font->SetDefaults();
    *before = *font;
    const SourceRead read =
        ReadSheet(std::string(reinterpret_cast<const char*>(data) + offset, size - offset), layout,
                  {}, *font);
    fuzz::CheckReadOrUnchanged(read.error, *font, *before);
    return 0;
}
