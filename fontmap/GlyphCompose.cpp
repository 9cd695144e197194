#include "GlyphCompose.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "fontmap/GlyphShorten.h"
#include "fontmap/ImageMapLine.h"

namespace dotsmith {

namespace {

// The rows and columns of a glyph's dots, from its origin.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left: none
    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
};

InkBox InkOf(const PlacedGlyph& g) {
    InkBox ink{0, 0, -1, -1};
    bool any = false;
    for (int row = 0; row < g.height; ++row)
        for (int column = 0; column < g.width; ++column) {
            if (!g.Dot(column, row)) continue;
            const int x = g.x + column, y = g.top + row;
            if (!any) ink = {x, y, x, y};
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                   std::max(ink.bottom, y)};
            any = true;
        }
    return ink;
}

// The columns, from the origin, of the one run of dots on the glyph's row y
// (from the cursor's row); nothing where the row holds more than one.
std::pair<std::optional<int>, std::optional<int>> NearestStroke(const PlacedGlyph& g, int y) {
    std::optional<int> from, to;
    const int row = y - g.top;
    for (int column = 0; column < g.width; ++column) {
        if (!g.Dot(column, row)) continue;
        if (to && *to != g.x + column - 1) return {};
        if (!from) from = g.x + column;
        to = g.x + column;
    }
    return {from, to};
}

}  // namespace

std::optional<PlacedGlyph> ComposeGlyph(const UnicodeFont& font, int codePoint,
                                        const PlacedGlyph& base, const PlacedGlyph& accent,
                                        MarkPlace place, std::string& why,
                                        const AccentHabit& habit) {
    const InkBox baseInk = InkOf(base), accentInk = InkOf(accent);
    if (baseInk.Empty() || accentInk.Empty()) {
        why = "the glyph of " + CodePointName(baseInk.Empty() ? base.code : accent.code) +
              " has no dots";
        return std::nullopt;
    }
    // Where the accent's dots go, and how many rows the base gives up for it.
    int dy = 0, dropped = 0;
    if (place == MarkPlace::Above) {
        const int height = accentInk.bottom - accentInk.top + 1;
        const int baseHeight = baseInk.bottom - baseInk.top + 1;
        // Past the ascent only where the font's own letters stand higher.
        const int lineTop = -BaselineRowOfLine(font.ascent);
        const int highest = std::min(lineTop, habit.highestRow.value_or(lineTop));
        const int habitTop = std::max(highest, habit.topRow.value_or(highest));
        // A letter of two rows keeps them both.
        const int mostDropped = std::max(0, std::min(baseHeight / 2, baseHeight - 2));
        int gap = std::max(0, habit.gap.value_or(1));
        const auto over = [&](int top) { return top - (baseInk.top + dropped - gap - height); };
        // A clear row the font's own letters keep is kept before the letter is
        // shortened much; one assumed for want of them closes first.
        if (habit.gap && over(habitTop) > 0) dropped = std::min(over(habitTop), mostDropped / 2);
        if (over(habitTop) > 0) gap = 0;
        if (over(highest) > 0) dropped = std::min(dropped + over(highest), mostDropped);
        if (over(highest) > 0) {
            why = "the line has no room above " + CodePointName(base.code) + " for " +
                  CodePointName(accent.code) + " within the font's ascent of " +
                  std::to_string(font.ascent);
            return std::nullopt;
        }
        dy = baseInk.top + dropped - gap - height - accentInk.top;
    } else {
        // Below, the row between closes where the line's descent has no room.
        const int height = accentInk.bottom - accentInk.top + 1;
        const int gap = baseInk.bottom + 1 + height > font.descent ? 0 : 1;
        dy = baseInk.bottom + 1 + gap - accentInk.top;
    }
    const PlacedGlyph shortened = ShortenedGlyph(base, dropped);
    const InkBox shortInk = InkOf(shortened);
    // The accent's dots centred over the base's; where that leaves half a dot,
    // the way that brings its stroke's end (its row nearest the letter, where
    // that is one run of dots) nearer the middle, else to the right.
    const auto [from, to] =
        NearestStroke(accent, place == MarkPlace::Above ? accentInk.bottom : accentInk.top);
    const int middle = shortInk.left + shortInk.right;  // in half dots
    const int spare = middle - accentInk.left - accentInk.right;
    int dx = spare >= 0 ? (spare + 1) / 2 : -(-spare / 2);
    if (spare % 2 != 0 && from &&
        std::abs(*from + *to + 2 * (dx - 1) - middle) < std::abs(*from + *to + 2 * dx - middle))
        --dx;
    // The box around both, and every dot of each in it.
    const int left = std::min(shortInk.left, accentInk.left + dx);
    const int right = std::max(shortInk.right, accentInk.right + dx);
    const int top = std::min(shortInk.top, accentInk.top + dy);
    const int bottom = std::max(shortInk.bottom, accentInk.bottom + dy);
    PlacedGlyph glyph;
    glyph.code = codePoint;
    glyph.x = left;
    glyph.top = top;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    glyph.advance = base.advance;
    glyph.dots.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    const auto stamp = [&](const PlacedGlyph& part, int shiftX, int shiftY) {
        for (int row = 0; row < part.height; ++row)
            for (int column = 0; column < part.width; ++column)
                if (part.Dot(column, row)) {
                    const int x = part.x + column + shiftX - left;
                    const int y = part.top + row + shiftY - top;
                    // Where the two overlap, the darker level.
                    std::uint8_t& dot = glyph.dots[static_cast<std::size_t>(y) * glyph.width + x];
                    dot = std::max(dot,
                                   part.dots[static_cast<std::size_t>(row) * part.width + column]);
                }
    };
    stamp(shortened, 0, 0);
    stamp(accent, dx, dy);
    if (glyph.width > kLargestGlyphSide || glyph.height > kLargestGlyphSide) {
        why = "the built glyph would be larger than " + std::to_string(kLargestGlyphSide) + " x " +
              std::to_string(kLargestGlyphSide);
        return std::nullopt;
    }
    // A box placed farther than a reader takes would be written, then refused.
    const int bottomUp = -(glyph.top + glyph.height - 1);
    for (const int offset : {glyph.x, bottomUp})
        if (offset < -kFarthestGlyphOffset || offset > kFarthestGlyphOffset) {
            why = "the built glyph would lie " + std::to_string(offset) +
                  " dots from its origin, more than " + std::to_string(kFarthestGlyphOffset);
            return std::nullopt;
        }
    return glyph;
}

}  // namespace dotsmith
