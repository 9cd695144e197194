// Reads the initialized variables of C and C++ source the way firmware keeps
// fonts: "const uint8_t font[] PROGMEM = { 0x00, 0x1F, ... };" and
// "const GFXfont Font PROGMEM = {(uint8_t *)FontBitmaps, ...};". Comments,
// strings, preprocessor lines, casts, PROGMEM and other qualifiers are passed
// over; numbers are hexadecimal, decimal, octal or binary, with any suffix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dotsmith {

struct CInitializer {
    std::string type;  // the type's last word: uint8_t, char, GFXglyph, GFXfont
    std::string name;
    bool array = false;  // declared with []
    int line = 0;        // where the name stands, from 1
    // Every number between the braces, in order, nested braces flattened; a
    // minus sign before one makes it negative.
    std::vector<long long> numbers;
    // The words between the braces that are neither numbers nor inside
    // parentheses (a cast): the names a struct refers to.
    std::vector<std::string> names;
};

struct CSource {
    // Every "NAME ... = { ... }" of the source. A number too large for any
    // font is capped far above every limit.
    std::vector<CInitializer> initializers;
    // The text of every comment, in order, without its markers.
    std::vector<std::string> comments;
};

CSource ReadCSource(std::string_view source);

}  // namespace dotsmith
