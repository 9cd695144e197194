// Any bytes as an image map, read into a font in some earlier state. A
// refused file must change nothing; an accepted one must leave a sound font
// that writes and reads back to itself.
#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

namespace {

constexpr std::size_t kStateBytes = 8;

bool SameFont(const FontMap& a, const FontMap& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto before = std::make_unique<FontMap>();
    static auto scratch = std::make_unique<FontMap>();

    // The earlier state: settings, current code and a pattern of cells.
    std::uint8_t state[kStateBytes] = {};
    std::memcpy(state, data, std::min(size, kStateBytes));
    *font = FontMap();
    font->SetDefaults();
    font->ApplySettings(state[0] % 40, state[1] % 40, state[2], state[3], state[4]);
    font->SelectChar(state[5]);
    for (int code = 0; code < kCodeCount; code += 1 + state[6] % 16)
        for (int column = 0; column < kMaxColumns; ++column)
            font->SetCell(code, column, (code + column * state[7]) % kMaxRows, 1);

    const std::size_t offset = std::min(size, kStateBytes);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + offset, size - offset));
    *before = *font;
    const ReadResult result = ReadImageMap(in, *font);
    if (!result.ok()) {
        fuzz::Require(!result.reason.empty(), "a refusal says why");
        fuzz::Require(SameFont(*font, *before), "a refused file changes nothing");
        return 0;
    }
    fuzz::CheckInvariants(*font);
    fuzz::CheckRoundTrip(*font, *scratch);
    return 0;
}
