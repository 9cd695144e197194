#include "PlacedGlyph.h"

#include <algorithm>

#include "GlyphInk.h"

namespace dotsmith {

PlacedGlyph CropGlyph(const FontMap& font, int code, int baselineRow) {
    const Ink ink = InkOf(font, code);
    PlacedGlyph glyph;
    glyph.code = code;
    glyph.advance = font.CharWidth();
    if (ink.Empty()) return glyph;
    glyph.x = ink.left;
    glyph.top = ink.top - baselineRow;
    glyph.width = ink.Width();
    glyph.height = ink.Height();
    for (int row = ink.top; row <= ink.bottom; ++row)
        for (int column = ink.left; column <= ink.right; ++column)
            glyph.dots.push_back(font.Cell(code, column, row) ? 1 : 0);
    return glyph;
}

PlacedGlyph CroppedToInk(const PlacedGlyph& glyph) {
    int left = glyph.width, top = glyph.height, right = -1, bottom = -1;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.Dot(column, row)) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    if (right >= 0 && left == 0 && top == 0 && right == glyph.width - 1 &&
        bottom == glyph.height - 1)
        return glyph;
    // Everything but the box (the code, the advances) stays as it was.
    PlacedGlyph cropped = glyph;
    cropped.dots.clear();
    if (right < 0) {
        cropped.x = cropped.top = cropped.width = cropped.height = 0;
        return cropped;
    }
    cropped.x = glyph.x + left;
    cropped.top = glyph.top + top;
    cropped.width = right - left + 1;
    cropped.height = bottom - top + 1;
    cropped.dots.reserve(static_cast<std::size_t>(cropped.width) * cropped.height);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            cropped.dots.push_back(glyph.dots[row * glyph.width + column]);  // its level
    return cropped;
}

FittedFont FitGlyphs(const std::vector<PlacedGlyph>& glyphs,
                     const std::optional<StatedCell>& stated, const std::string& what,
                     FontMap& font) {
    if (glyphs.empty()) {
        const std::string none = what + ": it holds no glyph";
        return {none, -1, Misfit::NoGlyph, none};
    }
    // Where each glyph's box starts: the column the file states for it, else its x.
    const auto column = [&](const PlacedGlyph& g) {
        if (!stated) return g.x;
        const auto at = stated->left.find(g.code);
        return at == stated->left.end() ? g.x : at->second;
    };
    long long top = 0, bottom = 0, left = 0, right = 0;
    long long inkRight = 0;  // without the advances
    bool any = false;
    int first = kMaxCode, last = kMinCode;
    for (const PlacedGlyph& g : glyphs) {
        first = std::min(first, g.code);
        last = std::max(last, g.code);
        right = std::max<long long>(right, g.advance);
        if (g.width > 0 && g.height > 0) {
            // In long long: a source may state a glyph's place anywhere an int reaches.
            const long long glyphBottom = static_cast<long long>(g.top) + g.height;
            top = any ? std::min<long long>(top, g.top) : g.top;
            bottom = any ? std::max(bottom, glyphBottom) : glyphBottom;
            const long long x = column(g);
            left = std::min(left, x);
            right = std::max(right, x + g.width);
            inkRight = std::max(inkRight, x + g.width);
            any = true;
        }
    }
    // A font this program wrote keeps the cell it states; its advances may
    // pass the cell (a proportional glyph's ink and one column).
    if (stated) {
        const long long row = stated->baselineRow;
        if (left >= 0 && inkRight <= stated->width && (!any || top >= -row) &&
            (!any || bottom <= stated->height - row)) {
            left = 0;
            right = stated->width;
            top = -row;
            bottom = stated->height - row;
            any = true;
        }
    }
    if (!any) bottom = top + 1;
    if (stated && stated->firstCode >= kMinCode && stated->firstCode <= first &&
        stated->lastCode >= last && stated->lastCode <= kMaxCode) {
        first = stated->firstCode;
        last = stated->lastCode;
    }
    // The cursor's row is a row of the cell, so that a font whose glyphs all
    // stand above it (or hang below it) is drawn where the library drew it
    // when written again: the cell grows to hold it, while the cell fits.
    if (std::max(bottom, 1LL) - std::min(top, 0LL) <= kMaxRows) {
        bottom = std::max(bottom, 1LL);
        top = std::min(top, 0LL);
    }
    const long long width = std::max(1LL, right - left);
    const long long height = std::max(1LL, bottom - top);
    if (!FitsImageMap(width, height)) {
        const std::string large = what + ": its glyphs need a cell of " + std::to_string(width) +
                                  " x " + std::to_string(height) + ", more than " + ImageMapBox();
        return {large, -1, Misfit::TooLarge, large};
    }
    // Nothing can fail from here on, so the font is filled in place, with no
    // copy of all 256 codes (BM_ReadFormat).
    font.ApplySettings(static_cast<int>(width), static_cast<int>(height), first, last,
                       font.OutType());
    for (int code = first; code <= last; ++code) font.ClearCode(code);
    for (const PlacedGlyph& g : glyphs) {
        const long long from = column(g) - left;
        // The dots in their order, row by row: an index worked out at every
        // dot was a tenth of reading a font (BM_ReadFormat).
        const std::uint8_t* dot = g.dots.data();
        for (int row = 0; row < g.height; ++row)
            for (int x = 0; x < g.width; ++x, ++dot)
                if (*dot)
                    font.SetCell(g.code, static_cast<int>(from + x),
                                 static_cast<int>(g.top + row - top), 1);
    }
    return {"", static_cast<int>(-top), Misfit::None, ""};
}

}  // namespace dotsmith
