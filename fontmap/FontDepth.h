// A font moved to another depth: to one bit by a threshold, or to a smaller
// or larger depth by rounding. Explicit steps only: no writer flattens grey
// levels by itself.
#pragma once

#include <string>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// The level at toDepth nearest level at fromDepth: level * top' / top,
// rounded half up, so paper stays paper and full ink stays full ink.
constexpr int LevelAtDepth(int level, int fromDepth, int toDepth) {
    const int from = TopLevel(fromDepth);
    const int to = TopLevel(toDepth);
    return (level * to + from / 2) / from;
}

// "--threshold 9 is beyond the font's levels, 1 to 7": why a threshold does
// not apply to a font of that depth; empty when it does.
std::string ThresholdRefused(int threshold, int depth);

// "; give --threshold N (1 to 15) ...": the way out of a refusal to hold a
// font of depth in one bit, said after the refusal.
std::string ThresholdWayOut(int depth);

// Why --threshold (which makes one bit a dot) and --bpp depth do not go
// together; empty for a depth of 1.
std::string ThresholdBesideDepth(int depth);

// The font at one bit: a dot is ink where its level is threshold or more.
// The threshold must apply (ThresholdRefused is empty).
UnicodeFont Thresholded(const UnicodeFont& font, int threshold);

// The font at depth (IsDepth), each level rounded as LevelAtDepth does.
UnicodeFont AtDepth(const UnicodeFont& font, int depth);

}  // namespace dotsmith
