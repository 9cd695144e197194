#include "CSource.h"

#include <cstdio>

namespace dotsmith {

std::string Hex2(unsigned value) {
    static const char* const digits = "0123456789ABCDEF";
    return {digits[value >> 4 & 0xF], digits[value & 0xF]};
}

const char* const kProgmemPreamble =
    "#ifdef __AVR__\n#include <avr/pgmspace.h>\n#endif\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";

}  // namespace dotsmith
