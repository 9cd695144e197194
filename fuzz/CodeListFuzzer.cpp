// Any text as a list of codes ("32-126,0xA0-0xFF,176"): either the codes, in
// increasing order, each once and each a code of the font, or a refusal that
// says why.
#include <string>
#include <string_view>

#include "fuzz/FuzzChecks.h"
#include "imagemap/CodeList.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto codes =
        ParseCodeList(std::string_view(reinterpret_cast<const char*>(data), size), error);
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
