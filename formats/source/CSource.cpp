/*
 * Builds the hexadecimal text and PROGMEM preamble for generated C source.
 */
#include "CSource.h"

#include <cstdio>

namespace dotsmith {

std::string Hex2(unsigned value) {
    static const char* const digits = "0123456789ABCDEF";
    // Bits above the low eight are dropped: 0x14F gives "4F".
    return {digits[value >> 4 & 0xF], digits[value & 0xF]};
}

std::string ShortHex(unsigned value) {
    static const char* const digits = "0123456789abcdef";
    std::string text;
    // The body runs once even for 0, giving "0x0"; digits come lowest first, hence inserted in
    // front.
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

// The #ifndef keeps a PROGMEM that is already defined.
const char* const kProgmemPreamble =
    "#ifdef __AVR__\n#include <avr/pgmspace.h>\n#endif\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";

}  // namespace dotsmith
