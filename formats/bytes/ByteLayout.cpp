/*
 * Turns glyphs into packed one-bit bytes and back, for pages, rows or columns of bytes. PlaceOfDot
 * alone decides which byte and bit a dot takes: writing asks it dot by dot, and reading goes
 * through a table that DotPlaces makes from it once for a whole run. For writing, either kind of
 * font is first seen as Cells, one fixed cell size with a function that answers for a dot, so the
 * packing code needs no knowledge of fonts. For reading, the layout's size is checked first, then
 * the bytes are cut into glyphs with their codes, and each becomes a glyph as large as the cell.
 */
#include "ByteLayout.h"

#include <algorithm>

#include "fontmap/ImageMapLine.h"
#include "imagemap/CodeList.h"
#include "imagemap/ColumnCode.h"

namespace dotsmith {

// Column and row count from the cell's top left and must lie inside it, as nothing is checked
// here. BytesPerGlyph and LayoutInWords follow the same three layouts and have to change along
// with this.
DotPlace PlaceOfDot(int width, int height, Layout layout, BitOrder order, int column, int row) {
    switch (layout) {
        case Layout::Pages:
            // A page is width bytes, one a column: at width 10, column 3 of row 12 is byte 1 * 10
            // + 3 = 13, bit 4. The bit order plays no part in this layout.
            return {row / 8 * width + column, row % 8};
        case Layout::Rows:
            // Each row starts on a new byte: at width 12 a row takes 2 bytes, so column 9 of row 2
            // is byte 2 * 2 + 1 = 5, bit 6 for Msb and bit 1 for Lsb.
            return {row * ((width + 7) / 8) + column / 8,
                    order == BitOrder::Msb ? 7 - column % 8 : column % 8};
        case Layout::Columns:
            break;
    }
    const int perColumn = BytesPerColumn(height);
    if (order == BitOrder::Lsb) return {column * perColumn + row / 8, row % 8};
    // Bit 0 of the column code is the bottom row, its most significant byte first.
    const int fromBottom = height - 1 - row;
    // With height 12 and 2 bytes a column, the top row is 11 from the bottom, so it falls in the
    // column's first byte, bit 3; the bottom row is bit 0 of the second. Unused bits are thus the
    // high ones of the first byte.
    return {column * perColumn + (perColumn - 1 - fromBottom / 8), fromBottom % 8};
}

// The dot function holds a reference to the font, so the font must outlive the Cells.
Cells CellsOf(const FontMap& font) {
    std::string why;
    return {font.CharWidth(), font.CharHeight(), DefaultBaselineRow(font, why),
            [&font](int code, int column, int row) { return font.Cell(code, column, row) != 0; }};
}

// Sets error but still returns cells, and never clears it: pass an empty string and look at it
// before using the result.
Cells CellsOf(const UnicodeFont& font, std::string& error) {
    int left = 0, top = 0;
    Cells cells;
    if (font.cell) {
        // The font's own cell, margins and all: each glyph stands where it does in it.
        cells = {font.cell->width, font.cell->height, font.cell->baselineRow, nullptr};
        // Rows count down from the baseline, so the cell's first row is -baselineRow. With
        // baselineRow 12, a glyph whose top is -10 starts at row 2 of the cell.
        top = -font.cell->baselineRow;
        for (const auto& [code, g] : font.Glyphs())
            if (!g.Empty() && (g.x < 0 || g.top < top || g.x + g.width > cells.width ||
                               g.top + g.height > top + cells.height)) {
                error = "the glyph of " + CodePointName(code) + " reaches outside the font's " +
                        std::to_string(cells.width) + " x " + std::to_string(cells.height) +
                        " cell";
                break;
            }
    } else {
        const GlyphReach reach = ReachOf(font);
        left = reach.left;
        top = reach.top;
        // The reach's right is one past the last column, its bottom the last row itself, hence the
        // + 1 for the height only. A reach of left -1, right 7, top -9, bottom 2 gives 8 x 12 with
        // the baseline at row 9.
        cells = {reach.right - left, reach.bottom - top + 1, -top, nullptr};
    }
    if (cells.width > kLargestGlyphSide || cells.height > kLargestGlyphSide)
        error = "the glyphs need a cell of " + std::to_string(cells.width) + " x " +
                std::to_string(cells.height) + " dots, more than " +
                std::to_string(kLargestGlyphSide) + " x " + std::to_string(kLargestGlyphSide) +
                ": choose the characters with --chars or --range";
    // Asked dot after dot of one glyph: its lookup is kept for the next dot.
    cells.dot = [&font, left, top, last = -1, g = static_cast<const PlacedGlyph*>(nullptr)](
                    int code, int column, int row) mutable {
        // The glyph's pointer is reused while the code stays the same, so the font must not change
        // while these cells are in use.
        if (code != last) g = font.Glyph(last = code);
        if (!g) return false;
        // From the cell's place to the glyph's own box; the bounds are tested before Dot is asked,
        // and a code without a glyph reads as blank.
        const int x = column + left - g->x, y = row + top - g->top;
        return x >= 0 && y >= 0 && x < g->width && y < g->height && g->Dot(x, y);
    };
    return cells;
}

std::vector<int> GlyphCodes(const UnicodeFont& font) {
    std::vector<int> codes;
    codes.reserve(font.Size());
    for (const auto& [code, glyph] : font.Glyphs()) codes.push_back(code);
    return codes;
}

// Bytes start at 0 and bits are only set, so the padding bits that no dot falls on stay 0.
std::vector<std::uint8_t> GlyphBytes(const Cells& cells, int code, Layout layout, BitOrder order) {
    std::vector<std::uint8_t> bytes(BytesPerGlyph(cells.width, cells.height, layout), 0);
    for (int column = 0; column < cells.width; ++column)
        for (int row = 0; row < cells.height; ++row)
            if (cells.dot(code, column, row)) {
                const DotPlace place =
                    PlaceOfDot(cells.width, cells.height, layout, order, column, row);
                bytes[place.byte] |= static_cast<std::uint8_t>(1 << place.bit);
            }
    return bytes;
}

std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order) {
    return GlyphBytes(CellsOf(font), code, layout, order);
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

// The dot at column, row is entry column * height + row. Whoever walks the table must loop over
// columns outside and rows inside.
std::vector<DotPlace> DotPlaces(int width, int height, Layout layout, BitOrder order) {
    std::vector<DotPlace> places;
    places.reserve(static_cast<std::size_t>(width) * height);
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
            places.push_back(PlaceOfDot(width, height, layout, order, column, row));
    return places;
}

// The places must have been made for this font's cell size, and bytes must hold a whole glyph.
// Clear bits are written too, so the glyph's earlier dots are replaced.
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
    return LayoutInWords(font.CharWidth(), font.CharHeight(), layout, order);
}

std::string LayoutInWords(int width, int height, Layout layout, BitOrder order) {
    if (layout == Layout::Pages)
        return "pages of 8 rows from the top; in each page every column's byte, left to right, "
               "bit 0 the page's top row (" +
               std::to_string((height + 7) / 8) + " page(s))";
    if (layout == Layout::Rows) {
        return "rows top to bottom; each row " + std::to_string((width + 7) / 8) +
               " byte(s), the leftmost dot in bit " + (order == BitOrder::Msb ? "7" : "0") +
               " of the first byte";
    }
    const std::string perColumn = std::to_string(BytesPerColumn(height));
    if (order == BitOrder::Msb)
        return "columns left to right; each column " + perColumn +
               " byte(s), most significant first; bit 0 of a column is its bottom row "
               "(the image map's own layout)";
    return "columns left to right; each column " + perColumn +
           " byte(s), top rows first; bit 0 of a column's first byte is its top row";
}

std::string ExportRaw(const UnicodeFont& font, Layout layout, BitOrder order, std::string& error) {
    const Cells cells = CellsOf(font, error);
    // Without this, a glyph reaching outside its cell would be written cut off.
    if (!error.empty()) return "";
    return ExportRaw(cells, layout, order, GlyphCodes(font));
}

// Glyphs follow one another with no header or separator, so a reader must know the cell, the
// layout and the order of codes.
std::string ExportRaw(const Cells& cells, Layout layout, BitOrder order,
                      const std::vector<int>& codes) {
    std::string bytes;
    for (const int code : codes)
        for (std::uint8_t byte : GlyphBytes(cells, code, layout, order))
            bytes += static_cast<char>(byte);
    return bytes;
}

std::string ImageMapLayoutRefusal(const ByteLayout& layout) {
    if (InSizeRange(layout.width) && InSizeRange(layout.height) && InCodeRange(layout.first))
        return "";
    return "no cell of 1 to " + std::to_string(kMaxColumns) + " dots a side, or no first code";
}

namespace {

// The glyphs' codes, each glyph BytesPerGlyph bytes; codes run on from the
// first up to lastCode when the layout lists none.
struct GlyphRun {
    std::string error;
    std::vector<int> codes;
    std::size_t each = 0;
};

// Width and height must be at least 1, or the division by each is a division by zero; ReadByteFont
// checks them first.
GlyphRun RunOfGlyphs(std::size_t size, const ByteLayout& layout, int lastCode) {
    GlyphRun run;
    run.each = static_cast<std::size_t>(BytesPerGlyph(layout.width, layout.height, layout.layout));
    const std::size_t count = size / run.each;
    const std::size_t over = size % run.each;
    // 100 bytes at 8 bytes a glyph are 12 glyphs and 4 bytes over, which is refused; so is an
    // empty run.
    if (count == 0 || over != 0) {
        run.error = std::to_string(size) + " bytes are " + std::to_string(count) + " glyphs of " +
                    std::to_string(run.each) + " bytes and " + std::to_string(over) + " bytes over";
        return run;
    }
    run.codes = layout.codes;
    if (run.codes.empty()) {
        // Summed as long long, so a high first code with many glyphs can't overflow. From code 32,
        // 96 glyphs end at 127.
        if (layout.first + static_cast<long long>(count) - 1 > lastCode) {
            run.error = std::to_string(count) + " glyphs from code " +
                        std::to_string(layout.first) + " run past code " + std::to_string(lastCode);
            return run;
        }
        run.codes = CodeSpan(layout.first, layout.first + static_cast<int>(count) - 1);
    } else if (run.codes.size() != count) {
        run.error = std::to_string(count) + " glyphs for the " + std::to_string(run.codes.size()) +
                    " codes its comment names";
    }
    return run;
}

}  // namespace

SourceFont ReadByteFont(const std::vector<std::uint8_t>& bytes, const ByteLayout& layout,
                        std::optional<int> baselineRow, int lastCode) {
    SourceFont read;
    read.wholeRun = true;
    read.statesBaseline = baselineRow.has_value();
    if (layout.width < 1 || layout.height < 1 || layout.width > kLargestGlyphSide ||
        layout.height > kLargestGlyphSide || layout.first < 0 || layout.first > lastCode) {
        read.error = "no cell of 1 to " + std::to_string(kLargestGlyphSide) +
                     " dots a side, or no first code";
        return read;
    }
    // Without a stated baseline the cell's bottom row is taken: at height 8 that is row 7, and the
    // glyphs' top is -7.
    const int baseline = baselineRow.value_or(layout.height - 1);
    const GlyphRun run = RunOfGlyphs(bytes.size(), layout, lastCode);
    if (!run.error.empty()) {
        read.error = run.error;
        return read;
    }
    const auto places = DotPlaces(layout.width, layout.height, layout.layout, layout.order);
    for (std::size_t i = 0; i < run.codes.size(); ++i) {
        PlacedGlyph g;
        g.code = run.codes[i];
        // The box is the whole cell, blank margins included, so the cell's size is kept for blank
        // glyphs too.
        g.width = layout.width;
        g.height = layout.height;
        g.top = -baseline;
        g.advance = layout.width;
        g.dots.resize(static_cast<std::size_t>(g.width) * g.height);
        const std::uint8_t* glyph = bytes.data() + i * run.each;
        // The places run column by column, and down each column.
        std::size_t n = 0;
        // Dots are stored row by row but the places run by column, so n steps along the places
        // while the index into dots is worked out anew.
        for (int column = 0; column < g.width; ++column)
            for (int row = 0; row < g.height; ++row, ++n)
                g.dots[static_cast<std::size_t>(row) * g.width + column] =
                    (glyph[places[n].byte] >> places[n].bit) & 1;
        read.error = read.font.SetGlyph(std::move(g));
        // Stops at the first glyph refused; those set before it stay in read.font, so error must
        // be looked at first.
        if (!read.error.empty()) return read;
    }
    read.cell = StatedCell{layout.width, layout.height, baseline};
    // There is at least one code here, since RunOfGlyphs refuses a run of none.
    read.cell->firstCode = run.codes.front();
    read.cell->lastCode = run.codes.back();
    // With this set, CellsOf uses the same cell again instead of measuring the glyphs.
    read.font.cell = read.cell;  // a font of one cell
    SetLine(read);
    return read;
}

}  // namespace dotsmith
