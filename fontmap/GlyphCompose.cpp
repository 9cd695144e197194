#include "GlyphCompose.h"

#include <algorithm>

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

}  // namespace

std::optional<PlacedGlyph> ComposeGlyph(const UnicodeFont& font, int codePoint,
                                        const PlacedGlyph& base, const PlacedGlyph& accent,
                                        MarkPlace place, std::string& why) {
    const InkBox baseInk = InkOf(base), accentInk = InkOf(accent);
    if (baseInk.Empty() || accentInk.Empty()) {
        why = "the glyph of " + CodePointName(baseInk.Empty() ? base.code : accent.code) +
              " has no dots";
        return std::nullopt;
    }
    // Where the accent's dots go, and how far down the base's go.
    const int dx = baseInk.left + (baseInk.Width() - accentInk.Width()) / 2 - accentInk.left;
    int dy = 0, baseDown = 0;
    if (place == MarkPlace::Above) {
        const int lineTop = -BaselineRowOfLine(font.ascent);
        const int height = accentInk.bottom - accentInk.top + 1;
        int gap = 1;
        if (baseInk.top - gap - height < lineTop) gap = 0;
        const int accentTop = baseInk.top - gap - height;
        if (accentTop < lineTop) baseDown = lineTop - accentTop;
        dy = accentTop + baseDown - accentInk.top;
    } else {
        // Below, the row between closes where the line's descent has no room.
        const int height = accentInk.bottom - accentInk.top + 1;
        const int gap = baseInk.bottom + 1 + height > font.descent ? 0 : 1;
        dy = baseInk.bottom + 1 + gap - accentInk.top;
    }
    // The box around both, and every dot of each in it.
    const int left = std::min(baseInk.left, accentInk.left + dx);
    const int right = std::max(baseInk.right, accentInk.right + dx);
    const int top = std::min(baseInk.top + baseDown, accentInk.top + dy);
    const int bottom = std::max(baseInk.bottom + baseDown, accentInk.bottom + dy);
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
                    glyph.dots[static_cast<std::size_t>(y) * glyph.width + x] = 1;
                }
    };
    stamp(base, 0, baseDown);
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
