// A check of an image map against the exact form the writer gives, reporting
// every departure with its line and column (both from 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dotsmith {

struct Problem {
    int line;
    int column;
    std::string message;
    // What the editor reads the same but does not write (lower-case hex
    // digits, LF line ends): a warning unless the check is strict.
    bool warning = false;
};

std::vector<Problem> CheckImageMap(std::string_view text);

}  // namespace dotsmith
