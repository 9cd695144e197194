// Character tests of the plain-ASCII text every font format is written in,
// independent of the C locale.
#pragma once

#include <string>
#include <string_view>

namespace dotsmith {

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A space, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// 0..15 for a hexadecimal digit of either case, else -1.
constexpr int HexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace dotsmith
