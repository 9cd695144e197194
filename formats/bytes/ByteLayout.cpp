#include "ByteLayout.h"

#include "imagemap/CodeList.h"
#include "imagemap/ColumnCode.h"

namespace dotsmith {

DotPlace PlaceOfDot(int width, int height, Layout layout, BitOrder order, int column, int row) {
    switch (layout) {
        case Layout::Pages:
            return {row / 8 * width + column, row % 8};
        case Layout::Rows:
            return {row * ((width + 7) / 8) + column / 8,
                    order == BitOrder::Msb ? 7 - column % 8 : column % 8};
        case Layout::Columns:
            break;
    }
    const int perColumn = BytesPerColumn(height);
    if (order == BitOrder::Lsb) return {column * perColumn + row / 8, row % 8};
    // Bit 0 of the column code is the bottom row, its most significant byte first.
    const int fromBottom = height - 1 - row;
    return {column * perColumn + (perColumn - 1 - fromBottom / 8), fromBottom % 8};
}

std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order) {
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    std::vector<std::uint8_t> bytes(BytesPerGlyph(width, height, layout), 0);
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
            if (font.Cell(code, column, row)) {
                const DotPlace place = PlaceOfDot(width, height, layout, order, column, row);
                bytes[place.byte] |= static_cast<std::uint8_t>(1 << place.bit);
            }
    return bytes;
}

int BytesPerGlyph(int width, int height, Layout layout) {
    switch (layout) {
        case Layout::Pages:
            return (height + 7) / 8 * width;
        case Layout::Rows:
            return (width + 7) / 8 * height;
        case Layout::Columns:
            break;
    }
    return BytesPerColumn(height) * width;
}

std::vector<DotPlace> DotPlaces(int width, int height, Layout layout, BitOrder order) {
    std::vector<DotPlace> places;
    places.reserve(static_cast<std::size_t>(width) * height);
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
            places.push_back(PlaceOfDot(width, height, layout, order, column, row));
    return places;
}

void PlaceGlyphBytes(FontMap& font, int code, const std::uint8_t* bytes,
                     const std::vector<DotPlace>& places) {
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    const DotPlace* place = places.data();
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row, ++place)
            font.SetCell(code, column, row, (bytes[place->byte] >> place->bit) & 1);
}

std::string LayoutInWords(const FontMap& font, Layout layout, BitOrder order) {
    if (layout == Layout::Pages)
        return "pages of 8 rows from the top; in each page every column's byte, left to right, "
               "bit 0 the page's top row (" +
               std::to_string((font.CharHeight() + 7) / 8) + " page(s))";
    if (layout == Layout::Rows) {
        return "rows top to bottom; each row " + std::to_string((font.CharWidth() + 7) / 8) +
               " byte(s), the leftmost dot in bit " + (order == BitOrder::Msb ? "7" : "0") +
               " of the first byte";
    }
    const std::string perColumn = std::to_string(BytesPerColumn(font.CharHeight()));
    if (order == BitOrder::Msb)
        return "columns left to right; each column " + perColumn +
               " byte(s), most significant first; bit 0 of a column is its bottom row "
               "(the image map's own layout)";
    return "columns left to right; each column " + perColumn +
           " byte(s), top rows first; bit 0 of a column's first byte is its top row";
}

std::string ExportRaw(const FontMap& font, Layout layout, BitOrder order,
                      const std::vector<int>& codes) {
    std::string bytes;
    for (const int code : codes)
        for (std::uint8_t byte : GlyphBytes(font, code, layout, order))
            bytes += static_cast<char>(byte);
    return bytes;
}

namespace {

SourceRead Refused(std::string why) {
    return {std::move(why), -1};
}

bool HasLayoutFor(const ByteLayout& layout) {
    return InSizeRange(layout.width) && InSizeRange(layout.height) && InCodeRange(layout.first);
}

}  // namespace

SourceRead ReadByteFont(const std::vector<std::uint8_t>& bytes, const ByteLayout& layout,
                        FontMap& font) {
    if (!HasLayoutFor(layout)) return Refused("no cell of 1 to 32 dots a side, or no first code");
    const std::size_t each =
        static_cast<std::size_t>(BytesPerGlyph(layout.width, layout.height, layout.layout));
    const std::size_t count = bytes.size() / each;
    const std::size_t over = bytes.size() % each;
    if (count == 0 || over != 0)
        return Refused(std::to_string(bytes.size()) + " bytes are " + std::to_string(count) +
                       " glyphs of " + std::to_string(each) + " bytes and " + std::to_string(over) +
                       " bytes over");
    std::vector<int> codes = layout.codes;
    if (codes.empty()) {
        if (layout.first + static_cast<long long>(count) - 1 > kMaxCode)
            return Refused(std::to_string(count) + " glyphs from code " +
                           std::to_string(layout.first) + " run past code " +
                           std::to_string(kMaxCode));
        codes = CodeSpan(layout.first, layout.first + static_cast<int>(count) - 1);
    } else if (codes.size() != count) {
        return Refused(std::to_string(count) + " glyphs for the " + std::to_string(codes.size()) +
                       " codes its comment names");
    }
    font.ApplySettings(layout.width, layout.height, codes.front(), codes.back(), font.OutType());
    for (int code = codes.front(); code <= codes.back(); ++code) font.ClearCode(code);
    const auto places = DotPlaces(layout.width, layout.height, layout.layout, layout.order);
    for (std::size_t i = 0; i < count; ++i)
        PlaceGlyphBytes(font, codes[i], bytes.data() + i * each, places);
    return {};
}

}  // namespace dotsmith
