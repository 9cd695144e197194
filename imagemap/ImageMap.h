// The image map file: a header comment "' W, H, FIRST, LAST" and one DATA line
// of "$"-hex bytes per code of the range. The caller opens and closes the
// stream (in binary mode: the writer puts CR LF itself).
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Writes the settings and the range's characters; changes nothing in the font.
void WriteImageMap(std::ostream& out, const FontMap& font);

// The longest label a DATA line takes: a PBASIC name's limit.
constexpr std::size_t kLongestLabel = 32;

// The range's characters alone, one DATA line each, the first under label
// (cut to kLongestLabel characters).
void WriteDataLines(std::ostream& out, const FontMap& font, std::string_view label);

enum class ReadStatus {
    Ok,
    NoHeader,        // no first line, or one holding no number at all
    SizeOutOfRange,  // width or height outside 1..32
    CodeOutOfRange,  // first or last code outside 0..255
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;  // for the user, empty when Ok
    // A file that ends before the range does: how many codes of the range
    // it gives no whole line (read as empty), and the last code it does.
    int codesCutOff = 0;
    int lastWholeCode = -1;
    // Of those, the code whose line the file ends inside, after some of its
    // bytes (the rest read as 0), and how many of bytesPerCode it lacks; -1
    // when the file ends at a line's end.
    int codeReadInPart = -1;
    int bytesLacking = 0;
    int bytesPerCode = 0;
    bool ok() const { return status == ReadStatus::Ok; }
};

// "the file ends early: its last whole character is code 86, and 41 codes
// of the range 32 to 127 are missing", naming the code read in part and the
// bytes it lacks, for a file that ends early; else empty.
std::string CutOffMessage(const ReadResult& result, int first, int last);

// Replaces the settings the header gives and the in-use cells of every code
// of the range. A refused file changes nothing at all. CurChar is left to the
// caller.
ReadResult ReadImageMap(std::istream& in, FontMap& font);

}  // namespace dotsmith
