/*
 * Draws dot fonts into greyscale pictures in memory and encodes them as PNG. Each kind of picture
 * has a size function and a render function that calls it again for its blank picture, so the two
 * agree as long as both get the same arguments. The render functions do not test the size:
 * WriteSheet asks fits() first and refuses, and another caller has to do the same. All drawing
 * comes down to Fill, which clips to the picture. WriteSheet takes one of two paths, fixed cells
 * from an image map or placed glyphs from the font, and adds a layout record to a plain image map
 * sheet.
 */
#include "SheetPicture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "formats/sheet/SheetReader.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

constexpr int kPadding = 4;
constexpr int kLabelScale = 2;  // each dot of the label font is 2 x 2 pixels
// Five dot rows take 10 pixels and 4 are to spare; labels are drawn 2 below the top of this strip,
// which leaves 2 clear under them.
constexpr int kLabelHeight = 5 * kLabelScale + 4;
// Three dots of character and one of space, 8 pixels.
constexpr int kLabelAdvance = 4 * kLabelScale;
// 64 pixels, the least a labelled tile is wide inside its padding, however narrow the glyph.
constexpr int kLabelWidth = 8 * kLabelAdvance;  // "255 0xFF"

// The labels' own 3 x 5 font: the characters of "255 0xFF". Bit 2 of a row is
// its left dot.
struct LabelGlyph {
    char c;
    std::array<std::uint8_t, 5> rows;
};
// Rows run from the top: 'F' starts with 7, all three dots, then 4, the left one alone. A
// character missing here is drawn as nothing, which is how the space works. 'U' and '+' serve the
// code point labels of font sheets.
constexpr LabelGlyph kLabelFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'x', {0, 5, 2, 5, 0}}, {'U', {5, 5, 5, 5, 7}}, {'+', {0, 2, 7, 2, 0}},
};

// Narrows both sides from long long to int, so the size has to be one that fits().
Picture Blank(const PictureSize& size) {
    Picture picture;
    picture.width = static_cast<int>(size.width);
    picture.height = static_cast<int>(size.height);
    picture.grey.assign(static_cast<std::size_t>(picture.width) * picture.height, kPaper);
    return picture;
}

// Clips the rectangle to the picture, so a dot that overhangs an edge is cut off instead of
// written outside grey.
void Fill(Picture& picture, int x, int y, int width, int height, std::uint8_t grey) {
    for (int row = std::max(0, y); row < std::min(picture.height, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(picture.width, x + width); ++column)
            picture.grey[static_cast<std::size_t>(row) * picture.width + column] = grey;
}

// origin is the top left of the cell. Empty dots are not painted, so whatever is beneath them
// stays.
void DrawGlyph(Picture& picture, const FontMap& font, int code, Point origin, int scale) {
    for (int column = 0; column < font.CharWidth(); ++column)
        for (int row = 0; row < font.CharHeight(); ++row)
            if (font.Cell(code, column, row))
                Fill(picture, origin.x + column * scale, origin.y + row * scale, scale, scale,
                     kInk);
}

// The position comes from the character's index in text, so one the label font lacks still takes
// its 8 pixels.
void DrawLabel(Picture& picture, const char* text, Point origin) {
    for (int i = 0; text[i]; ++i)
        for (const LabelGlyph& glyph : kLabelFont) {
            if (glyph.c != text[i]) continue;
            for (int row = 0; row < 5; ++row)
                for (int dot = 0; dot < 3; ++dot)
                    if (glyph.rows[row] >> (2 - dot) & 1)
                        Fill(picture, origin.x + i * kLabelAdvance + dot * kLabelScale,
                             origin.y + row * kLabelScale, kLabelScale, kLabelScale, kLabelInk);
        }
}

// An 8 x 8 font at scale 2 gives a plain tile of 16 x 16 and a labelled one of 72 x 38: the
// label's 64 beats the glyph's 16 across, plus 8 of padding, and 16 + 14 + 8 down.
Point TileSize(const FontMap& font, int scale, bool plain) {
    if (plain) return {font.CharWidth() * scale, font.CharHeight() * scale};
    return {std::max(font.CharWidth() * scale, kLabelWidth) + 2 * kPadding,
            font.CharHeight() * scale + kLabelHeight + 2 * kPadding};
}

// The columns a line of text takes, from the leftmost dot (or the first
// origin) to the furthest advance or dot, one past it.
struct TextSpan {
    // Starting right at 1 makes a text without glyphs one column wide, so its picture still has
    // room for something.
    long long left = 0;
    long long right = 1;
};

// Walks the pen over the text as RenderFontText does. A single glyph with x -1, width 5 and
// advance 6 gives left -1 and right 6, seven columns.
TextSpan SpanOf(const UnicodeFont& font, const std::vector<int>& codePoints) {
    TextSpan span;
    long long pen = 0;
    for (const int codePoint : codePoints) {
        const PlacedGlyph* g = font.Glyph(codePoint);
        if (!g) continue;
        // A glyph without columns has no left dot, so its offset must not widen the span.
        if (g->width) span.left = std::min(span.left, pen + g->x);
        span.right = std::max({span.right, pen + g->advance, pen + g->x + g->width});
        pen += g->advance;
    }
    return span;
}

// The glyph with its origin (the cursor on the baseline row) at origin,
// each dot's level the grey between paper and ink that it is of the depth's top.
void DrawPlaced(Picture& picture, const PlacedGlyph& g, int depth, Point origin, int scale) {
    // Levels above top are cut to it, and level 0 paints nothing. Adding half of top before
    // dividing rounds to the nearest grey: with a top of 3, level 1 gives 255 - (255 + 1) / 3 =
    // 170 and level 3 gives 0.
    const int top = TopLevel(depth);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (const int level = std::min<int>(g.dots[y * g.width + x], top))
                Fill(picture, origin.x + (g.x + x) * scale, origin.y + (g.top + y) * scale, scale,
                     scale,
                     static_cast<std::uint8_t>(kPaper - ((kPaper - kInk) * level + top / 2) / top));
}

// right is taken as one past the last column but bottom as the last row itself, hence the + 1 on
// the height alone.
Point FontTile(const GlyphReach& e, int scale) {
    return {std::max((e.right - e.left) * scale, kLabelWidth) + 2 * kPadding,
            (e.bottom - e.top + 1) * scale + kLabelHeight + 2 * kPadding};
}

}  // namespace

PictureSize FontSheetSize(const UnicodeFont& font, int scale, const std::vector<int>& codePoints) {
    const Point tile = FontTile(ReachOf(font, codePoints), scale);
    const auto count = static_cast<long long>(codePoints.size());
    // Rounds up, so 17 code points take 2 rows; an empty list still takes one.
    const long long rows = std::max(1LL, (count + kSheetColumns - 1) / kSheetColumns);
    return {tile.x * std::min(std::max(count, 1LL), static_cast<long long>(kSheetColumns)),
            tile.y * rows};
}

Picture RenderFontSheet(const UnicodeFont& font, int scale, const std::vector<int>& codePoints) {
    Picture picture = Blank(FontSheetSize(font, scale, codePoints));
    // One reach for all the glyphs gives the tiles a common size and puts the baselines of a row
    // level.
    const GlyphReach e = ReachOf(font, codePoints);
    const Point tile = FontTile(e, scale);
    for (std::size_t n = 0; n < codePoints.size(); ++n) {
        const Point corner{static_cast<int>(n % kSheetColumns) * tile.x + kPadding,
                           static_cast<int>(n / kSheetColumns) * tile.y + kPadding};
        DrawLabel(picture, CodePointName(codePoints[n]).c_str(), {corner.x, corner.y + 2});
        // A code point the font lacks keeps its label over an empty tile. Taking off the reach's
        // left and top brings its outermost dots to the corner under the label: a left of -2 at
        // scale 3 moves the origin 6 pixels right.
        if (const PlacedGlyph* g = font.Glyph(codePoints[n]))
            DrawPlaced(picture, *g, font.depth,
                       {corner.x - e.left * scale, corner.y + kLabelHeight - e.top * scale}, scale);
    }
    return picture;
}

PictureSize FontTextSize(const UnicodeFont& font, const std::vector<int>& codePoints, int scale) {
    const GlyphReach e = ReachOf(font, codePoints);
    const TextSpan span = SpanOf(font, codePoints);
    return {(span.right - span.left) * scale + 2 * kPadding,
            static_cast<long long>(e.bottom - e.top + 1) * scale + 2 * kPadding};
}

Picture RenderFontText(const UnicodeFont& font, const std::vector<int>& codePoints, int scale) {
    Picture picture = Blank(FontTextSize(font, codePoints, scale));
    const GlyphReach e = ReachOf(font, codePoints);
    // The pen below has to move just as in SpanOf, or the glyphs would not fit the width measured
    // there.
    const long long left = SpanOf(font, codePoints).left;
    long long pen = 0;
    for (const int codePoint : codePoints)
        if (const PlacedGlyph* g = font.Glyph(codePoint)) {
            DrawPlaced(
                picture, *g, font.depth,
                {kPadding + static_cast<int>((pen - left) * scale), kPadding - e.top * scale},
                scale);
            pen += g->advance;
        }
    return picture;
}

PictureSize SheetSize(const FontMap& font, int scale, const std::vector<int>& codes, bool plain) {
    const int count = static_cast<int>(codes.size());
    const Point tile = TileSize(font, scale, plain);
    const long long rows = std::max(1, (count + kSheetColumns - 1) / kSheetColumns);
    return {static_cast<long long>(tile.x) * std::min(std::max(count, 1), kSheetColumns),
            static_cast<long long>(tile.y) * rows};
}

// For the 8 x 8 font at scale 2, n = 17 is column 1 of row 1: (72 + 4, 38 + 4 + 14) = (76, 56) on
// a labelled sheet, (16, 16) on a plain one.
Point SheetGlyphOrigin(const FontMap& font, int scale, int n, bool plain) {
    const Point tile = TileSize(font, scale, plain);
    const int margin = plain ? 0 : kPadding;
    return {(n % kSheetColumns) * tile.x + margin,
            (n / kSheetColumns) * tile.y + margin + (plain ? 0 : kLabelHeight)};
}

Picture RenderSheet(const FontMap& font, int scale, const std::vector<int>& codes, bool plain) {
    Picture picture = Blank(SheetSize(font, scale, codes, plain));
    for (int n = 0; n < static_cast<int>(codes.size()); ++n) {
        const int code = codes[n];
        const Point origin = SheetGlyphOrigin(font, scale, n, plain);
        if (!plain) {
            char label[16];
            std::snprintf(label, sizeof label, "%d 0x%02X", code, code);
            // origin is the glyph's corner below the label strip, so the label is placed by going
            // back up from it.
            DrawLabel(picture, label, {origin.x, origin.y - kLabelHeight + 2});
        }
        DrawGlyph(picture, font, code, origin, scale);
    }
    return picture;
}

PictureSize TextSize(const FontMap& font, const std::vector<int>& codes, int scale) {
    const long long advance = static_cast<long long>(font.CharWidth()) * scale;
    // An empty text still gets one pixel between its paddings.
    return {std::max(1LL, static_cast<long long>(codes.size()) * advance) + 2 * kPadding,
            static_cast<long long>(font.CharHeight()) * scale + 2 * kPadding};
}

Picture RenderText(const FontMap& font, const std::vector<int>& codes, int scale) {
    Picture picture = Blank(TextSize(font, codes, scale));
    int x = kPadding;
    for (const int code : codes) {
        if (font.InRange(code)) DrawGlyph(picture, font, code, {x, kPadding}, scale);
        // Moves on for a skipped code too, since TextSize counts it.
        x += font.CharWidth() * scale;
    }
    return picture;
}

std::optional<std::string> EncodePng(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // A first run without a buffer finds the size to allocate. The row stride of 0 tells libpng
    // that the rows follow one another without padding, as they do in grey.
    if (!png_image_write_get_memory_size(image, size, 0, picture.grey.data(), 0, nullptr))
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.grey.data(), 0, nullptr))
        return std::nullopt;
    // libpng has set size to the bytes it really wrote.
    bytes.resize(size);
    return bytes;
}

std::string WriteSheet(const UnicodeFont& font, const FontMap* imageMap,
                       const std::vector<int>& codes, int scale, bool plain, std::string& error) {
    // Without an image map the codes passed in are not used, and plain changes nothing.
    std::vector<int> drawn = codes;
    if (!imageMap) {
        drawn.clear();
        for (const auto& [codePoint, glyph] : font.Glyphs()) drawn.push_back(codePoint);
    } else if (plain && !drawn.empty()) {
        // A plain sheet's cells stand for the codes from the first on, none left out.
        drawn = CodeSpan(drawn.front(), drawn.back());
    }
    // Measured before rendering, because Blank allocates the whole picture.
    const PictureSize size =
        imageMap ? SheetSize(*imageMap, scale, drawn, plain) : FontSheetSize(font, scale, drawn);
    if (!size.fits()) {
        error = "the picture would be " + std::to_string(size.width) + " x " +
                std::to_string(size.height) + " pixels, more than " +
                std::to_string(kMaxPictureSide) + " a side";
        return {};
    }
    auto png = EncodePng(imageMap ? RenderSheet(*imageMap, scale, drawn, plain)
                                  : RenderFontSheet(font, scale, drawn));
    if (!png) {
        error = "cannot make the PNG";
        return {};
    }
    if (!imageMap || !plain) return *png;
    // A plain sheet says how it is laid out, so that import reads it back untold.
    SheetLayout layout;
    layout.cellWidth = imageMap->CharWidth();
    layout.cellHeight = imageMap->CharHeight();
    layout.scale = scale;
    // The cells are consecutive codes, so the first one's code is enough to number the rest.
    layout.first = drawn.front();
    return WithSheetRecord(*png, layout);
}

}  // namespace dotsmith
