// Any text as a list of codes ("32-126,0xA0-0xFF,176"): either the codes, in
// increasing order, each once and each a code of the font, or a refusal that
// says why. As a list of characters: spans increasing and apart, each of
// Unicode's characters and none a surrogate.
#include <string>
#include <string_view>

#include "fontmap/UnicodeFont.h"
#include "fuzz/FuzzChecks.h"
#include "imagemap/CodeList.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto spans = ParseCodePointList(text, why)) {
        fuzz::Require(!spans->Empty(), "a list holds a character");
        const auto& all = spans->Spans();
        for (std::size_t i = 0; i < all.size(); ++i) {
            fuzz::Require(all[i].first <= all[i].last, "a span runs forwards");
            fuzz::Require(all[i].first >= 0 && all[i].last <= kLastCodePoint, "within Unicode");
            fuzz::Require(!spans->Contains(kFirstSurrogate) && !spans->Contains(kLastSurrogate) &&
                              (all[i].first > kLastSurrogate || all[i].last < kFirstSurrogate),
                          "no surrogate");
            if (i > 0) fuzz::Require(all[i - 1].last + 1 < all[i].first, "increasing and apart");
        }
    } else {
        fuzz::Require(!why.empty(), "a refusal says why");
    }
    std::string error;
    const auto codes = ParseCodeList(text, error);
    if (!codes) {
        fuzz::Require(!error.empty(), "a refusal says why");
        return 0;
    }
    fuzz::Require(!codes->empty(), "a list holds a code");
    for (std::size_t i = 0; i < codes->size(); ++i) {
        fuzz::Require(InCodeRange((*codes)[i]), "every code is a code of the font");
        if (i > 0) fuzz::Require((*codes)[i - 1] < (*codes)[i], "increasing, each once");
    }
    return 0;
}
