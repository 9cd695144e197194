// Any bytes as gzip data: inflated within the bound of every font file, or
// refused with a reason and nothing kept; never more, however the data
// expands.
#include <string>

#include "fontimport/Gzip.h"
#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FontBytes inflated = Gunzip(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Require(inflated.data.size() <= kLargestFontFile, "within the bound");
    if (!inflated.error.empty()) fuzz::Require(inflated.data.empty(), "a refusal keeps nothing");
    return 0;
}
