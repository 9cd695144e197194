/*
 * Moves a font's dots to another number of levels, and words the messages about a --threshold that
 * does not fit. Thresholded and AtDepth each hand a level mapping to WithLevels, which applies it
 * to the dots of a copy.
 */
#include "FontDepth.h"

#include <utility>

namespace dotsmith {
namespace {

template <typename LevelOf>
UnicodeFont WithLevels(const UnicodeFont& font, int depth, LevelOf levelOf) {
    UnicodeFont moved = font;
    moved.depth = depth;
    // Walks the source font, not the copy, so SetGlyph never alters the container being iterated.
    for (const auto& [code, glyph] : font.Glyphs()) {
        PlacedGlyph changed = glyph;
        for (std::uint8_t& dot : changed.dots) dot = static_cast<std::uint8_t>(levelOf(dot));
        // The glyph was in the font, so its box and dots fit again.
        moved.SetGlyph(std::move(changed));
    }
    return moved;
}

}  // namespace

std::string ThresholdRefused(int threshold, int depth) {
    // The range test comes first; depth 1 merely changes the wording of a refusal.
    if (threshold >= 1 && threshold <= TopLevel(depth)) return "";
    if (depth == 1)
        return "--threshold " + std::to_string(threshold) +
               " does not apply: the font has 1 bit a dot, ink or paper";
    return "--threshold " + std::to_string(threshold) + " is beyond the font's levels, 1 to " +
           std::to_string(TopLevel(depth));
}

std::string ThresholdWayOut(int depth) {
    return "; give --threshold N (1 to " + std::to_string(TopLevel(depth)) +
           ") to make a dot ink where its level is N or more";
}

std::string ThresholdBesideDepth(int depth) {
    if (depth == 1) return "";
    return "--threshold makes one bit a dot, and --bpp " + std::to_string(depth) +
           " keeps levels: give one of them";
}

UnicodeFont Thresholded(const UnicodeFont& font, int threshold) {
    // With threshold 2, levels 0, 1, 2, 3 become 0, 0, 1, 1. The threshold is not checked here;
    // ThresholdRefused does that.
    return WithLevels(font, 1, [threshold](int level) { return level >= threshold ? 1 : 0; });
}

UnicodeFont AtDepth(const UnicodeFont& font, int depth) {
    if (depth == font.depth) return font;
    const int from = font.depth;
    return WithLevels(font, depth,
                      [from, depth](int level) { return LevelAtDepth(level, from, depth); });
}

}  // namespace dotsmith
