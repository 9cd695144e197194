#include "ImageMapHeader.h"

#include <algorithm>
#include "fontmap/AsciiText.h"

namespace dotsmith {

namespace {

// Numbers this large are refused anyway; the cap keeps the arithmetic defined.
constexpr long long kHeaderNumberCap = 1'000'000'000'000LL;

}  // namespace

HeaderNumbers ParseHeaderNumbers(std::string_view line) {
    HeaderNumbers header;
    std::size_t pos = 1;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= line.size() || line[pos] != ',') break;
            ++pos;
        }
        while (pos < line.size() && IsAsciiSpace(line[pos])) ++pos;
        const std::size_t begin = pos;
        bool negative = false;
        if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) {
            negative = line[pos] == '-';
            ++pos;
        }
        if (pos >= line.size() || !IsAsciiDigit(line[pos])) break;
        long long value = 0;
        for (; pos < line.size() && IsAsciiDigit(line[pos]); ++pos)
            value = std::min(value * 10 + (line[pos] - '0'), kHeaderNumberCap);
        header.values[i] = negative ? -value : value;
        header.begin[i] = begin;
        header.end[i] = pos;
        header.count = i + 1;
    }
    return header;
}

}  // namespace dotsmith
