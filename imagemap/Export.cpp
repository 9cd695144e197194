/*
 * Turns characters into packed bytes and wraps those bytes as raw data, C source or BDF text.
 * PlaceOfDot alone decides which byte and bit a cell takes: GlyphBytes writes through it, and
 * DotPlaces tabulates it so that PlaceGlyphBytes can read glyphs back. The raw, C and BDF writers
 * all take their bytes from GlyphBytes and follow the codes in the order given. ExportC and
 * ExportCHeader agree only when called with the same font, name, layout, codes and options.
 */
#include "Export.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <utility>

#include "CSource.h"
#include "CodeList.h"
#include "ColumnCode.h"
#include "StatedFont.h"
#include "fontmap/GlyphInk.h"

namespace dotsmith {

namespace {

// "65 to 66", or the codes one by one when they are not one span.
std::string CodesInWords(const std::vector<int>& codes) {
    // Answered first, as front() and back() below need at least one code.
    if (codes.empty()) return "none";
    // Counts on increasing codes, each once: 65, 66, 67 spans 3 codes and holds 3, so it is named
    // by its ends, while 65, 67 spans 3 but holds 2 and is listed.
    if (codes.back() - codes.front() + 1 == static_cast<int>(codes.size()))
        return std::to_string(codes.front()) + " to " + std::to_string(codes.back());
    std::string words;
    for (const int code : codes) words += (words.empty() ? "" : ", ") + std::to_string(code);
    return words;
}

std::string Upper(std::string text) {
    // toupper takes only unsigned char values or EOF, so a negative char has to be cast first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

DotPlace PlaceOfDot(int width, int height, Layout layout, BitOrder order, int column, int row) {
    switch (layout) {
        case Layout::Pages:
            // Each band of 8 rows takes width bytes: at width 6, row 10 of column 3 lies in byte 1
            // * 6 + 3 = 9, bit 2.
            return {row / 8 * width + column, row % 8};
        case Layout::Rows:
            // A row starts on a fresh byte: at width 10 it takes 2, so column 9 of row 1 lies in
            // byte 2 + 1 = 3, in bit 6 for Msb or bit 1 for Lsb.
            return {row * ((width + 7) / 8) + column / 8,
                    order == BitOrder::Msb ? 7 - column % 8 : column % 8};
        case Layout::Columns:
            break;
    }
    const int perColumn = BytesPerColumn(height);
    // Counted from the top, so at a height such as 12 the unused bits are the high ones of the
    // column's last byte.
    if (order == BitOrder::Lsb) return {column * perColumn + row / 8, row % 8};
    // Bit 0 of the column code is the bottom row, its most significant byte first.
    const int fromBottom = height - 1 - row;
    // Counted from the bottom, so the unused bits are the high ones of the first byte. At height
    // 12, row 0 is 11 from the bottom and goes to the column's byte 0, bit 3; row 11 goes to byte
    // 1, bit 0.
    return {column * perColumn + (perColumn - 1 - fromBottom / 8), fromBottom % 8};
}

std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order) {
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    // Zeroed because the loop sets only the dots; clear cells and padding bits keep this 0.
    std::vector<std::uint8_t> bytes(BytesPerGlyph(width, height, layout), 0);
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
            if (font.Cell(code, column, row)) {
                const DotPlace place = PlaceOfDot(width, height, layout, order, column, row);
                // Or-ed in, since up to 8 cells share a byte and a plain store would lose the dots
                // set before.
                bytes[place.byte] |= static_cast<std::uint8_t>(1 << place.bit);
            }
    return bytes;
}

int BytesPerGlyph(int width, int height, Layout layout) {
    switch (layout) {
        case Layout::Pages:
            // Rounds up to whole bands before multiplying: height 12 and width 5 give 2 * 5 = 10
            // bytes, where 60 dots would otherwise fit in 8.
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
    // PlaceGlyphBytes walks the table in this same order without looking at column or row, so the
    // two loops must change together.
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
            places.push_back(PlaceOfDot(width, height, layout, order, column, row));
    return places;
}

// The places must come from DotPlaces for this font's width and height, and for the layout and bit
// order the bytes were written in; none of this is checked.
void PlaceGlyphBytes(FontMap& font, int code, const std::uint8_t* bytes,
                     const std::vector<DotPlace>& places) {
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    // Moves on once per cell, so the cell at column and row finds its place at index column *
    // height + row.
    const DotPlace* place = places.data();
    // Writes clear cells as well as dots, so nothing of the glyph's former picture is left in the
    // rows and columns in use.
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
    // Holds bytes, not text: zeros are common in it, so its length is size() and not the first
    // zero.
    std::string bytes;
    for (const int code : codes)
        for (std::uint8_t byte : GlyphBytes(font, code, layout, order))
            bytes += static_cast<char>(byte);
    return bytes;
}

int InkExtent(const FontMap& font, int code) {
    // Turns the last inked column's index into a count: a last dot in column 4 gives 5. The 0 for
    // an empty glyph needs InkOf to report -1 as its right edge.
    return InkOf(font, code).right + 1;
}

std::string ExportC(const FontMap& font, const std::string& name, Layout layout, BitOrder order,
                    const std::vector<int>& codes, const CExportOptions& options) {
    const int bytesEach = BytesPerGlyph(font.CharWidth(), font.CharHeight(), layout);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    // The name goes unchanged into the comment and the declarations, so it has to be a valid C
    // identifier already.
    std::string text = "/* " + name + ": " + std::to_string(font.CharWidth()) + " x " +
                       std::to_string(font.CharHeight()) + " dots, codes " + CodesInWords(codes) +
                       " (" + CharacterCount(codes.size()) + "), " + std::to_string(bytesEach) +
                       " bytes each.\n * Layout: " + LayoutInWords(font, layout, order) + ".\n * " +
                       StatedLine(font.CharWidth(), font.CharHeight(), codes, layout, order) +
                       "\n */\n";
    // ExportCHeader's text brings stdint.h and the PROGMEM preamble itself, so they are written
    // here only when no header is included.
    if (!options.header.empty())
        text += "#include \"" + options.header + "\"\n";
    else
        text += std::string("#include <stdint.h>\n") + (options.progmem ? kProgmemPreamble : "");
    text += "\nconst uint8_t " + name + "[]" + memory + " = {\n";
    // Glyphs follow one another without gaps. For codes 65, 66, 70 the bytes of 70 start at 2 *
    // bytesEach, so code minus first code finds a glyph only when the codes are one span.
    for (const int code : codes) {
        text += "    /* " + std::to_string(code) + " 0x" + Hex2(code);
        // Shows the character for codes 33 to 126, except slash and star, the two that comment
        // marks are made of.
        if (code > 32 && code < 127 && code != '/' && code != '*')
            text += std::string(" '") + char(code) + "'";
        text += " */";
        for (std::uint8_t byte : GlyphBytes(font, code, layout, order))
            text += " 0x" + Hex2(byte) + ",";
        text += "\n";
    }
    text += "};\n";
    if (options.widths) {
        text +=
            "\n/* The columns of each character up to its last dot, in the order above. */\n"
            "const uint8_t " +
            name + "_widths[]" + memory + " = {";
        // Walks the codes as the glyph loop does, so one index serves both arrays.
        for (const int code : codes) text += " " + std::to_string(InkExtent(font, code)) + ",";
        text += " };\n";
    }
    return text;
}

std::string ExportCHeader(const FontMap& font, const std::string& name, Layout layout,
                          const std::vector<int>& codes, const CExportOptions& options) {
    // Prefixes the include guard and the defines: font5x7 gives FONT5X7_H and FONT5X7_WIDTH.
    const std::string macro = Upper(name);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text = "/* " + name + ": the declarations of its C file. */\n#ifndef " + macro +
                       "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n" +
                       (options.progmem ? kProgmemPreamble : "") + "\n";
    // FIRST and LAST are the ends of the list and say nothing of gaps between them. With no codes
    // both are 0, since front() and back() need an element.
    const std::pair<const char*, int> defines[] = {
        {"WIDTH", font.CharWidth()},
        {"HEIGHT", font.CharHeight()},
        {"FIRST", codes.empty() ? 0 : codes.front()},
        {"LAST", codes.empty() ? 0 : codes.back()},
        {"BYTES_PER_CHAR", BytesPerGlyph(font.CharWidth(), font.CharHeight(), layout)},
    };
    for (const auto& [what, value] : defines)
        text += "#define " + macro + "_" + what + " " + std::to_string(value) + "\n";
    text += "\nextern const uint8_t " + name + "[]" + memory + ";\n";
    if (options.widths) text += "extern const uint8_t " + name + "_widths[]" + memory + ";\n";
    return text + "\n#endif\n";
}

std::string ExportBdf(const FontMap& font, const std::string& name, int baselineRow,
                      const std::vector<int>& codes) {
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    // Rows count from 0 at the top and the baseline row belongs to the ascent: at height 8,
    // baseline row 6 gives ascent 7 and descent 1, and row 7 gives 8 and 0.
    const int ascent = baselineRow + 1;
    const int descent = height - ascent;
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    // Every glyph gets the whole cell as its box. The last number is where the box's bottom lies
    // against the baseline, so a descent of 1 is written as -1.
    const std::string box = w + " " + h + " 0 " + std::to_string(-descent);
    // At 72 dots an inch a point is a pixel, so every size below is the height.
    const std::string properties[] = {
        "FOUNDRY \"dotsmith\"",
        "FAMILY_NAME \"" + name + "\"",
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "SETWIDTH_NAME \"Normal\"",
        "PIXEL_SIZE " + h,
        "POINT_SIZE " + std::to_string(height * 10),
        "RESOLUTION_X 72",
        "RESOLUTION_Y 72",
        "SPACING \"C\"",
        "AVERAGE_WIDTH " + std::to_string(width * 10),
        "CHARSET_REGISTRY \"ISO8859\"",
        "CHARSET_ENCODING \"1\"",
        "FONT_ASCENT " + std::to_string(ascent),
        "FONT_DESCENT " + std::to_string(descent),
    };
    // The property count is taken from the array, so a property added there is counted without a
    // change here.
    std::string text = "STARTFONT 2.1\nFONT -dotsmith-" + name + "-Medium-R-Normal--" + h + "-" +
                       std::to_string(height * 10) + "-72-72-C-" + std::to_string(width * 10) +
                       "-ISO8859-1\nSIZE " + h + " 72 72\nFONTBOUNDINGBOX " + box +
                       "\nSTARTPROPERTIES " + std::to_string(std::size(properties)) + "\n";
    for (const std::string& property : properties) text += property + "\n";
    text += "ENDPROPERTIES\nCHARS " + std::to_string(codes.size()) + "\n";
    // Scalable width in thousandths of the point size, which is the height.
    const std::string scalableWidth = std::to_string(width * 1000 / height);
    for (const int code : codes) {
        text += "STARTCHAR C" + Hex2(code >> 8) + Hex2(code) + "\nENCODING " +
                std::to_string(code) + "\nSWIDTH " + scalableWidth + " 0\nDWIDTH " + w +
                " 0\nBBX " + box + "\nBITMAP\n";
        // BDF's bitmap is the rows layout, a line a row.
        const auto bytes = GlyphBytes(font, code, Layout::Rows, BitOrder::Msb);
        // Has to equal the rows layout's bytes per row, or lines would break inside a row. Width
        // 10 gives 2 bytes, 4 hex digits a line, with the 6 padding bits at the right.
        const std::size_t perRow = (width + 7) / 8;
        for (std::size_t at = 0; at < bytes.size(); at += perRow) {
            for (std::size_t i = at; i < at + perRow; ++i) text += Hex2(bytes[i]);
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

}  // namespace dotsmith
