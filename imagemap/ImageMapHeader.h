// The one parser of an image map's header line, "' W, H, FIRST, LAST". The
// reader takes what it finds; the check also holds it to the exact form.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dotsmith {

// The numbers in order (width, height, first, last), each with where it
// starts (its sign, if any) and ends. Parsing starts after the first
// character (the apostrophe, never looked at), skips white space after each
// comma, and stops at the first thing that does not fit "N, N, N, N".
struct HeaderNumbers {
    std::array<long long, 4> values{};  // capped far beyond any limit
    std::array<std::size_t, 4> begin{};
    std::array<std::size_t, 4> end{};
    int count = 0;
};

HeaderNumbers ParseHeaderNumbers(std::string_view line);

}  // namespace dotsmith
