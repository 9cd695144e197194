// What the C exports share: byte values in hexadecimal and the lines that
// put arrays in AVR program memory.
#pragma once

#include <string>

namespace dotsmith {

// Two upper-case hexadecimal digits: "4F".
std::string Hex2(unsigned value);
// "0x" and the fewest lower-case digits, as LVGL's fonts have them: "0x1f".
std::string ShortHex(unsigned value);

// PROGMEM from <avr/pgmspace.h> on AVR; elsewhere PROGMEM as the platform's
// own headers define it (a flash section on the ESP8266), or nothing.
extern const char* const kProgmemPreamble;

}  // namespace dotsmith
