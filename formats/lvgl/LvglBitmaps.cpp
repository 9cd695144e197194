/*
 * Crops a font's glyphs to their ink, then turns the cropped dots into bytes, plain or compressed,
 * each step keeping the order of the one before.
 */
#include "LvglBitmaps.h"

namespace dotsmith {

std::size_t LvglBitmaps::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& glyph : glyphs) bytes += glyph.size();
    return bytes;
}

std::vector<std::uint8_t> LvglPackedRows(const PlacedGlyph& glyph, int depth) {
    const std::size_t bits = glyph.dots.size() * static_cast<std::size_t>(depth);
    // Rounded up to whole bytes and zeroed, since the levels are ORed in: 15 dots at depth 1 take
    // 2 bytes.
    std::vector<std::uint8_t> bytes((bits + 7) / 8, 0);
    for (std::size_t i = 0; i < glyph.dots.size(); ++i) {
        const std::size_t bit = i * static_cast<std::size_t>(depth);
        const int level = glyph.dots[i] & TopLevel(depth);
        // The depth must divide 8, so that no dot straddles two bytes. At depth 2, dot 5 starts at
        // bit 10: byte 1, shifted left by 4.
        bytes[bit / 8] |= static_cast<std::uint8_t>(level << (8 - depth - bit % 8));
    }
    return bytes;
}

std::vector<PlacedGlyph> LvglInkedGlyphs(const UnicodeFont& font) {
    std::vector<PlacedGlyph> inked;
    inked.reserve(font.Size());
    for (const auto& [code, glyph] : font.Glyphs()) inked.push_back(CroppedToInk(glyph));
    return inked;
}

LvglBitmaps LvglBitmapsOf(const std::vector<PlacedGlyph>& inked, int depth, bool compress) {
    LvglBitmaps plain;
    LvglBitmaps rows{LvglBitmapFormat::Compressed, {}};
    LvglBitmaps flat{LvglBitmapFormat::CompressedNoPrefilter, {}};
    for (const PlacedGlyph& ink : inked) {
        if (!compress) {
            plain.glyphs.push_back(LvglPackedRows(ink, depth));
            continue;
        }
        rows.glyphs.push_back(LvglRleCompressed(ink.dots, ink.width, depth, true));
        flat.glyphs.push_back(LvglRleCompressed(ink.dots, ink.width, depth, false));
    }
    if (!compress) return plain;
    // Equal totals, as for no glyphs at all, keep the prefiltered rows.
    return flat.Bytes() < rows.Bytes() ? flat : rows;
}

}  // namespace dotsmith
