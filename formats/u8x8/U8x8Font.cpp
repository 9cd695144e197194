/*
 * Packs a font's glyphs into equal cells of 8 x 8 tiles, writes them as C source, and unpacks such
 * source into glyphs again. EncodeU8x8 settles one cell for the whole font, refuses what does not
 * fit and lays out the bytes; ExportU8x8 adds the comment and borrows U8g2CSource for the text.
 * The format has no signature, so reading recognizes a font by its length alone, through
 * Describes. The reader walks tiles, columns and bits in the encoder's order, and the two loops
 * have to change together.
 */
#include "U8x8Font.h"

#include <algorithm>

#include "fontmap/ImageMapLine.h"
#include "formats/u8g2/U8g2Source.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

constexpr int kTile = 8;
constexpr std::size_t kU8x8HeaderSize = 4;
// A tile count is a byte; the length of the bytes tells a font from other text.
constexpr int kMostTiles = 255;

struct TileFont {
    int first = 0, last = 0, across = 0, down = 0;
    // The bytes of one code's cell, a byte for each column of each tile: 2 across and 3 down take
    // 48.
    std::size_t GlyphBytes() const { return static_cast<std::size_t>(across * down * kTile); }
};

// The font the bytes describe when their length is exactly its length (the
// string's own NUL may stand for a last byte of 0).
bool Describes(const std::string& bytes, TileFont& tiles) {
    if (bytes.size() < kU8x8HeaderSize) return false;
    // char may be signed, and a code such as 200 would then come out negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // tiles is filled in before the checks, so its values count only when the result is true.
    tiles = {byte(0), byte(1), byte(2), byte(3)};
    if (tiles.first > tiles.last || tiles.across < 1 || tiles.across > kMostTiles ||
        tiles.down < 1 || tiles.down > kMostTiles)
        return false;
    // Codes 32 to 126 in single tiles make 4 + 95 * 8 = 764 bytes; a text of 763 is accepted too,
    // its last 0 being the string's NUL.
    const std::size_t size =
        kU8x8HeaderSize + static_cast<std::size_t>(tiles.last - tiles.first + 1) * tiles.GlyphBytes();
    return bytes.size() == size || (bytes.size() + 1 == size);
}

bool IsU8x8Font(const CInitializer& initializer) {
    TileFont tiles;
    return initializer.array && initializer.error.empty() && Describes(initializer.text, tiles);
}

}  // namespace

std::string U8x8Refusal(int width, int height) {
    // 0 divides evenly by 8, so the sides are also tested for being above 0. The most a side can
    // have is 255 * 8 = 2040 dots.
    if (width % kTile == 0 && height % kTile == 0 && width > 0 && height > 0 &&
        width / kTile <= kMostTiles && height / kTile <= kMostTiles)
        return "";
    return "u8x8 draws tiles of 8 x 8 dots, and a cell of " + std::to_string(width) + " x " +
           std::to_string(height) + " is no whole number of them";
}

std::string U8x8Refusal(const FontMap& font) {
    return U8x8Refusal(font.CharWidth(), font.CharHeight());
}

U8x8Bytes EncodeU8x8(const UnicodeFont& font) {
    U8x8Bytes out;
    const auto& glyphs = font.Glyphs();
    const int first = glyphs.empty() ? 0 : glyphs.begin()->first;
    const int last = glyphs.empty() ? 0 : glyphs.rbegin()->first;
    // Testing the last code is enough because the glyphs are ordered by code. It also has to
    // precede the header, where the cast to a byte would cut a larger code short.
    if (last > kMaxCode) {
        out.error = "u8x8 holds codes up to 255, not " + std::to_string(last) +
                    ": choose the characters with --chars or --range, or an --encoding";
        return out;
    }
    // The cell: the font's own (an image map's), else the font's line, and
    // the widest of the glyphs' reach and advance.
    int height = font.ascent + font.descent, width = 0,
        baselineRow = BaselineRowOfLine(font.ascent);
    if (font.cell) {
        height = font.cell->height;
        width = font.cell->width;
        baselineRow = font.cell->baselineRow;
    } else {
        // The width is not rounded up to a tile: an advance of 6 beside a glyph at x 1 and 7 wide
        // gives 8, which fits, while a widest reach of 7 is refused below.
        for (const auto& [code, g] : glyphs) width = std::max({width, g.advance, g.x + g.width});
    }
    out.error = U8x8Refusal(width, height);
    if (!out.error.empty()) return out;
    const int across = width / kTile, down = height / kTile;
    std::vector<std::uint8_t>& bytes = out.bytes;
    bytes = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last),
             static_cast<std::uint8_t>(across), static_cast<std::uint8_t>(down)};
    // Goes through every code of the range, not just the glyphs held, because a reader finds a
    // glyph by its distance from first. A gap must still take up its tiles.
    for (int code = first; code <= last && !glyphs.empty(); ++code) {
        const PlacedGlyph* g = font.Glyph(code);
        // Maps a place in the cell to the glyph's own box. With the baseline on row 6 and a top of
        // -6, row 0 of the cell is row 0 of the box. A missing glyph, or a place outside the box,
        // is blank, and the bounds are tested before Dot is asked.
        const auto dot = [&](int column, int row) {
            if (!g) return false;
            const int x = column - g->x, y = row - baselineRow - g->top;
            return x >= 0 && y >= 0 && x < g->width && y < g->height && g->Dot(x, y);
        };
        for (int tileRow = 0; tileRow < down; ++tileRow)
            for (int tileColumn = 0; tileColumn < across; ++tileColumn)
                for (int column = 0; column < kTile; ++column) {
                    // One byte is one column of a tile, bit 0 at the top. In a cell two tiles
                    // wide, the dot at column 10, row 3 falls in the second tile, column 2, and
                    // sets bit 3 (value 8) in the glyph's byte 10.
                    std::uint8_t byte = 0;
                    for (int bit = 0; bit < kTile; ++bit)
                        if (dot(tileColumn * kTile + column, tileRow * kTile + bit))
                            byte |= static_cast<std::uint8_t>(1 << bit);
                    bytes.push_back(byte);
                }
    }
    // The loop above asks only about places inside the cell, so dots beyond it would vanish
    // without a word; this turns them into an error. With the baseline on row 6, a top of -7 lies
    // one row too high. Glyphs of no width, such as an empty space, have nothing to lose. bytes is
    // already filled here, so callers test error first.
    for (const auto& [code, g] : glyphs)
        if (g.width && (g.x < 0 || -g.top > baselineRow ||
                        g.top + g.height + baselineRow > height || g.x + g.width > width)) {
            out.error = "the glyph of code " + std::to_string(code) + " reaches outside its cell";
            return out;
        }
    return out;
}

std::string ExportU8x8(const UnicodeFont& font, const std::string& name, std::string& error) {
    // An image map's refusal names its cell before its codes.
    if (font.cell) error = U8x8Refusal(font.cell->width, font.cell->height);
    // error has to be empty on entry: a font without a cell has not touched it yet, and text left
    // in it ends the export here.
    if (!error.empty()) return "";
    const U8x8Bytes encoded = EncodeU8x8(font);
    error = encoded.error;
    if (!error.empty()) return "";
    const std::string count = CharacterCount(font.Size());
    const std::string description = font.cell
                                        ? std::to_string(font.cell->width) + " x " +
                                              std::to_string(font.cell->height) + " dots, " + count
                                        : count;
    const std::string comment = "  " + name + ": " + description +
                                ", u8x8 tiles.\n  Include it after u8x8.h or U8x8lib.h.\n";
    return U8g2CSource(name, "U8X8_FONT_SECTION", encoded.bytes, comment);
}

bool HoldsU8x8Font(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsU8x8Font);
}

SourceFont ReadU8x8SourceFont(const CSource& source, const std::string& name, int lowest,
                              int highest) {
    SourceFont read;
    read.statesBaseline = false;  // tiles say nothing of a baseline
    const CInitializer* found =
        ChooseInitializer(source.initializers, name, IsU8x8Font, "u8x8 font", read.error);
    if (!found) return read;
    read.name = found->name;
    TileFont tiles;
    // The result needs no test, since ChooseInitializer picked the array with the same check; the
    // call is for filling in tiles.
    Describes(found->text, tiles);
    const int width = tiles.across * kTile, height = tiles.down * kTile;
    if (width > kLargestGlyphSide || height > kLargestGlyphSide) {
        read.error = found->name + ": its tiles make glyphs of " + std::to_string(width) + " x " +
                     std::to_string(height) + " dots, more than " +
                     std::to_string(kLargestGlyphSide) + " x " + std::to_string(kLargestGlyphSide);
        return read;
    }
    std::string bytes = found->text;
    // Puts back the last 0 when the string's NUL stood for it, so that the loop below can read the
    // last glyph's final byte.
    bytes.resize(kU8x8HeaderSize + (tiles.last - tiles.first + 1) * tiles.GlyphBytes(), '\0');
    // Keeps the codes both in the font and asked for: 32 to 126 with 48 to 57 asked gives 48 to
    // 57.
    const int from = std::max(tiles.first, lowest);
    const int to = std::min(tiles.last, highest);
    if (from > to) {
        read.error = found->name + ": its codes " + std::to_string(tiles.first) + " to " +
                     std::to_string(tiles.last) + " hold none of " + std::to_string(lowest) +
                     " to " + std::to_string(highest);
        return read;
    }
    // Each glyph is its whole cell, standing on the cell's bottom row.
    read.cell = StatedCell{width, height, height - 1};
    for (int code = from; code <= to; ++code) {
        PlacedGlyph g;
        g.code = code;
        g.width = width;
        g.height = height;
        // Rows count down from the baseline at 0: in a cell 8 high the top row is -7 and the
        // bottom row 0, which matches the baseline row of 7 stated above.
        g.top = -(height - 1);
        g.advance = width;
        g.dots.assign(static_cast<std::size_t>(width) * height, 0);
        // Counted from the font's first code, not from the first one asked for: code 48 in a font
        // of single tiles from 32 starts at 4 + 16 * 8 = 132.
        std::size_t at = kU8x8HeaderSize + (code - tiles.first) * tiles.GlyphBytes();
        for (int tileRow = 0; tileRow < tiles.down; ++tileRow)
            for (int tileColumn = 0; tileColumn < tiles.across; ++tileColumn)
                for (int column = 0; column < kTile; ++column, ++at)
                    for (int bit = 0; bit < kTile; ++bit)
                        if ((static_cast<unsigned char>(bytes[at]) >> bit) & 1)
                            g.dots[static_cast<std::size_t>(tileRow * kTile + bit) * width +
                                   tileColumn * kTile + column] = 1;
        // A refused glyph ends the reading; those set before it stay in read.font beside the
        // error.
        if (std::string why = read.font.SetGlyph(std::move(g)); !why.empty()) {
            read.error = found->name + ": " + why;
            return read;
        }
    }
    SetLine(read);
    return read;
}

}  // namespace dotsmith
