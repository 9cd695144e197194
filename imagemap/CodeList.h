// A list of character codes as people write it: codes and spans parted by
// commas, each decimal or 0x hexadecimal, such as "32-126,0xA0-0xFF,176".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

// The codes in increasing order, each once; or nothing, with error naming the
// part that is not a code of 0..255 or a span that runs backwards.
std::optional<std::vector<int>> ParseCodeList(std::string_view text, std::string& error);
// The same for Unicode's characters, 0 to 0x10FFFF, also written U+0410.
std::optional<std::vector<int>> ParseCodePointList(std::string_view text, std::string& error);

// Every code from first to last.
std::vector<int> CodeSpan(int first, int last);

// "32-126,160": increasing codes as ParseCodeList reads them back, runs as spans.
std::string WriteCodeList(const std::vector<int>& codes);

// "1 character", "95 characters".
std::string CharacterCount(std::size_t count);

// "65, 66, 200": the codes as messages name them.
std::string ListCodes(const std::vector<int>& codes);
// "code 7 is" or "codes 7, 9 are", for sentences about them.
std::string CodesAre(const std::vector<int>& codes);

// The codes of the font's range.
std::vector<int> RangeCodes(const FontMap& font);

}  // namespace dotsmith
