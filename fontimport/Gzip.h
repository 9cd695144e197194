// gzip, inflated here rather than by FreeType: FreeType's gzip stream
// starts again from the beginning for every backward seek, so a compressed
// PCF whose glyphs lie far into its tables takes hours. Bounded like every
// font file.
#pragma once

#include <string_view>

#include "fontimport/FontFile.h"

namespace dotsmith {

bool IsGzip(std::string_view data);

// The bytes the gzip stream (or streams, one after another) hold, at most
// kLargestFontFile of them; an error names a damaged or larger stream.
FontBytes Gunzip(std::string_view data);

}  // namespace dotsmith
