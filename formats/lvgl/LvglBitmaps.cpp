#include "LvglBitmaps.h"

namespace dotsmith {

std::size_t LvglBitmaps::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& glyph : glyphs) bytes += glyph.size();
    return bytes;
}

std::vector<std::uint8_t> LvglPackedRows(const PlacedGlyph& glyph, int depth) {
    const std::size_t bits = glyph.dots.size() * static_cast<std::size_t>(depth);
    std::vector<std::uint8_t> bytes((bits + 7) / 8, 0);
    for (std::size_t i = 0; i < glyph.dots.size(); ++i) {
        const std::size_t bit = i * static_cast<std::size_t>(depth);
        const int level = glyph.dots[i] & TopLevel(depth);
        bytes[bit / 8] |= static_cast<std::uint8_t>(level << (8 - depth - bit % 8));
    }
    return bytes;
}

LvglBitmaps LvglBitmapsOf(const UnicodeFont& font, bool compress) {
    LvglBitmaps plain;
    LvglBitmaps rows{LvglBitmapFormat::Compressed, {}};
    LvglBitmaps flat{LvglBitmapFormat::CompressedNoPrefilter, {}};
    for (const auto& [code, glyph] : font.Glyphs()) {
        PlacedGlyph ink = CroppedToInk(glyph);
        if (!compress) {
            plain.glyphs.push_back(LvglPackedRows(ink, font.depth));
            continue;
        }
        for (auto& level : ink.dots) level &= TopLevel(font.depth);
        rows.glyphs.push_back(LvglRleCompressed(ink.dots, ink.width, font.depth, true));
        flat.glyphs.push_back(LvglRleCompressed(ink.dots, ink.width, font.depth, false));
    }
    if (!compress) return plain;
    return flat.Bytes() < rows.Bytes() ? flat : rows;
}

}  // namespace dotsmith
