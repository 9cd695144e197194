// The exact layout the writer gives an image map, and the sizes that follow
// from the font's limits. The writer, the check and the reader's line length
// all take them from here; raising a limit fails to compile where it would
// break something, never corrupts memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "fontmap/FontMap.h"
#include "imagemap/ColumnCode.h"

namespace dotsmith {

// A character line: a label padded to kLabelWidth, "DATA ", then every byte
// as " $HH" with a comma after all but the last.
constexpr const char* kFirstLabel = "FONT";
constexpr std::size_t kLabelWidth = 6;  // "FONT  " and "      "
constexpr const char* kDataKeyword = "DATA ";
constexpr std::size_t kLabelLength = kLabelWidth + 5;  // "FONT  DATA "
constexpr std::size_t kFirstByte = kLabelLength + 1;   // the first '$'
constexpr std::size_t kByteStep = 5;                   // "$HH, "

// The most bytes a character takes: every column of the tallest height.
constexpr int kMostBytesPerCharacter = kMaxColumns * BytesPerColumn(kMaxRows);
// The longest line the writer gives, line end included.
constexpr std::size_t kLongestDataLine =
    kLabelLength + kByteStep * static_cast<std::size_t>(kMostBytesPerCharacter) - 1 + 2;
// The longest header: "' 32, 32, 255, 255" and its line end, with room to spare.
constexpr std::size_t kLongestHeader = 32;
// The largest image map the writer can give.
constexpr std::size_t kLargestImageMap =
    kLongestHeader + static_cast<std::size_t>(kCodeCount) * kLongestDataLine;

// A column is packed into one unsigned number of the column code.
static_assert(kMaxRows <= std::numeric_limits<std::uint32_t>::digits,
              "a column of kMaxRows cells no longer fits the 32-bit column code");

}  // namespace dotsmith
