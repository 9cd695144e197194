// What an image map's DATA lines take in a BASIC Stamp 2's EEPROM, where the
// program grows down from the top and DATA up from the bottom.
#pragma once

#include "fontmap/FontMap.h"

namespace dotsmith {

constexpr int kBs2Eeprom = 2048;  // bytes
// The smallest program, END alone, takes this much of the EEPROM's top.
constexpr int kBs2SmallestProgram = 4;

// Bytes one character takes: every column in use, (height + 7) / 8 bytes each.
int BytesPerCharacter(const FontMap& font);
// The DATA bytes of the whole range.
int DataBytes(const FontMap& font);

}  // namespace dotsmith
