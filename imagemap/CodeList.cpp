#include "CodeList.h"

#include <algorithm>
#include <cctype>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

namespace {

// A decimal or 0x hexadecimal number (U+ hexadecimal too, for characters)
// and nothing else, within 0..most.
std::optional<int> ParseCode(std::string_view text, long most = kMaxCode) {
    int base = 10;
    const bool character = most > kMaxCode;
    if (text.size() > 2 && ((text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ||
                            (character && (text[0] == 'U' || text[0] == 'u') && text[1] == '+'))) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 8) return std::nullopt;
    long value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
    }
    if (value < 0 || value > most) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

namespace {

std::optional<std::vector<int>> ParseList(std::string_view text, long most, const std::string& what,
                                          std::string& error) {
    std::vector<int> codes;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const std::size_t dash = part.find('-', 1);
        const auto first = ParseCode(part.substr(0, dash), most);
        const auto last =
            dash == std::string_view::npos ? first : ParseCode(part.substr(dash + 1), most);
        if (!first || !last) {
            error = "'" + std::string(part) + "' is not " + what;
            return std::nullopt;
        }
        if (*last < *first) {
            error = "the span '" + std::string(part) + "' runs backwards";
            return std::nullopt;
        }
        for (int code = *first; code <= *last; ++code) codes.push_back(code);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

}  // namespace

std::optional<std::vector<int>> ParseCodeList(std::string_view text, std::string& error) {
    return ParseList(text, kMaxCode,
                     "a code or span of codes from " + std::to_string(kMinCode) + " to " +
                         std::to_string(kMaxCode),
                     error);
}

std::optional<std::vector<int>> ParseCodePointList(std::string_view text, std::string& error) {
    return ParseList(text, kLastCodePoint,
                     "a character or span of characters from U+0000 to U+10FFFF (as U+0410, "
                     "0x410 or 1040)",
                     error);
}

std::vector<int> CodeSpan(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

std::vector<int> RangeCodes(const FontMap& font) {
    return CodeSpan(font.FirstChar(), font.LastChar());
}

std::string WriteCodeList(const std::vector<int>& codes) {
    std::string text;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t end = i;
        while (end + 1 < codes.size() && codes[end + 1] == codes[end] + 1) ++end;
        text += (text.empty() ? "" : ",") + std::to_string(codes[i]);
        if (end > i) text += "-" + std::to_string(codes[end]);
        i = end + 1;
    }
    return text;
}

std::string CharacterCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " character" : " characters");
}

std::string ListCodes(const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes) text += (text.empty() ? "" : ", ") + std::to_string(code);
    return text;
}

std::string CodesAre(const std::vector<int>& codes) {
    return (codes.size() == 1 ? "code " : "codes ") + ListCodes(codes) +
           (codes.size() == 1 ? " is" : " are");
}

}  // namespace dotsmith
