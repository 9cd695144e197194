#include "CSource.h"

#include <cstdio>

namespace dotsmith {

std::string Hex2(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

const char* const kProgmemPreamble =
    "#ifdef __AVR__\n#include <avr/pgmspace.h>\n#endif\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";

}  // namespace dotsmith
