#include "U8x8Font.h"

#include <algorithm>

#include "formats/u8g2/U8g2Source.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

constexpr int kTile = 8;
constexpr std::size_t kHeaderSize = 4;
// A tile count is a byte; the length of the bytes tells a font from other text.
constexpr int kMostTiles = 255;

struct TileFont {
    int first = 0, last = 0, across = 0, down = 0;
    std::size_t GlyphBytes() const { return static_cast<std::size_t>(across * down * kTile); }
};

// The font the bytes describe when their length is exactly its length (the
// string's own NUL may stand for a last byte of 0).
bool Describes(const std::string& bytes, TileFont& tiles) {
    if (bytes.size() < kHeaderSize) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    tiles = {byte(0), byte(1), byte(2), byte(3)};
    if (tiles.first > tiles.last || tiles.across < 1 || tiles.across > kMostTiles ||
        tiles.down < 1 || tiles.down > kMostTiles)
        return false;
    const std::size_t size =
        kHeaderSize + static_cast<std::size_t>(tiles.last - tiles.first + 1) * tiles.GlyphBytes();
    return bytes.size() == size || (bytes.size() + 1 == size);
}

bool IsU8x8Font(const CInitializer& initializer) {
    TileFont tiles;
    return initializer.array && initializer.error.empty() && Describes(initializer.text, tiles);
}

}  // namespace

std::string U8x8Refusal(const FontMap& font) {
    if (font.CharWidth() % kTile == 0 && font.CharHeight() % kTile == 0) return "";
    return "u8x8 draws tiles of 8 x 8 dots, and a cell of " + std::to_string(font.CharWidth()) +
           " x " + std::to_string(font.CharHeight()) + " is no whole number of them";
}

std::vector<std::uint8_t> EncodeU8x8(const FontMap& font, const std::vector<int>& codes) {
    const int across = font.CharWidth() / kTile;
    const int down = font.CharHeight() / kTile;
    const int first = codes.empty() ? 0 : codes.front();
    const int last = codes.empty() ? 0 : codes.back();
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last),
        static_cast<std::uint8_t>(across), static_cast<std::uint8_t>(down)};
    for (int code = first; code <= last && !codes.empty(); ++code) {
        const bool listed = std::binary_search(codes.begin(), codes.end(), code);
        for (int tileRow = 0; tileRow < down; ++tileRow)
            for (int tileColumn = 0; tileColumn < across; ++tileColumn)
                for (int column = 0; column < kTile; ++column) {
                    std::uint8_t byte = 0;
                    for (int bit = 0; bit < kTile && listed; ++bit)
                        if (font.Cell(code, tileColumn * kTile + column, tileRow * kTile + bit))
                            byte |= static_cast<std::uint8_t>(1 << bit);
                    bytes.push_back(byte);
                }
    }
    return bytes;
}

std::string ExportU8x8(const FontMap& font, const std::string& name, const std::vector<int>& codes,
                       std::string& error) {
    error = U8x8Refusal(font);
    if (!error.empty()) return "";
    const std::string comment = "  " + name + ": " + std::to_string(font.CharWidth()) + " x " +
                                std::to_string(font.CharHeight()) + " dots, " +
                                CharacterCount(codes.size()) +
                                ", u8x8 tiles.\n  Include it after u8x8.h or U8x8lib.h.\n";
    return U8g2CSource(name, "U8X8_FONT_SECTION", EncodeU8x8(font, codes), comment);
}

bool HoldsU8x8Font(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsU8x8Font);
}

SourceRead ReadU8x8Font(const CSource& source, const std::string& name, FontMap& font, int lowest,
                        int highest) {
    std::string error;
    const CInitializer* found =
        ChooseInitializer(source.initializers, name, IsU8x8Font, "u8x8 font", error);
    if (!found) return {error, -1};
    TileFont tiles;
    Describes(found->text, tiles);
    if (tiles.across * kTile > kMaxColumns || tiles.down * kTile > kMaxRows)
        return {found->name + ": its glyphs need a cell of " +
                    std::to_string(tiles.across * kTile) + " x " +
                    std::to_string(tiles.down * kTile) + ", more than " +
                    std::to_string(kMaxColumns) + " x " + std::to_string(kMaxRows),
                -1};
    std::string bytes = found->text;
    bytes.resize(kHeaderSize + (tiles.last - tiles.first + 1) * tiles.GlyphBytes(), '\0');
    const int from = std::max(tiles.first, lowest);
    const int to = std::min(tiles.last, highest);
    if (from > to)
        return {found->name + ": its codes " + std::to_string(tiles.first) + " to " +
                    std::to_string(tiles.last) + " hold none of " + std::to_string(lowest) +
                    " to " + std::to_string(highest),
                -1};
    // Nothing can fail from here on.
    font.ApplySettings(tiles.across * kTile, tiles.down * kTile, from, to, font.OutType());
    for (int code = from; code <= to; ++code) {
        font.ClearCode(code);
        std::size_t at = kHeaderSize + (code - tiles.first) * tiles.GlyphBytes();
        for (int tileRow = 0; tileRow < tiles.down; ++tileRow)
            for (int tileColumn = 0; tileColumn < tiles.across; ++tileColumn)
                for (int column = 0; column < kTile; ++column, ++at)
                    for (int bit = 0; bit < kTile; ++bit)
                        if ((static_cast<unsigned char>(bytes[at]) >> bit) & 1)
                            font.SetCell(code, tileColumn * kTile + column, tileRow * kTile + bit,
                                         1);
    }
    return {"", -1};
}

}  // namespace dotsmith
