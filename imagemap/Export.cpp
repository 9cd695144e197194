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
    if (codes.empty()) return "none";
    if (codes.back() - codes.front() + 1 == static_cast<int>(codes.size()))
        return std::to_string(codes.front()) + " to " + std::to_string(codes.back());
    std::string words;
    for (const int code : codes) words += (words.empty() ? "" : ", ") + std::to_string(code);
    return words;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The characters of a row, left to right, as bytes with the leftmost dot in bit 7 or bit 0.
std::vector<std::uint8_t> RowBytes(const FontMap& font, int code, int row, BitOrder order) {
    std::vector<std::uint8_t> bytes((font.CharWidth() + 7) / 8, 0);
    for (int column = 0; column < font.CharWidth(); ++column)
        if (font.Cell(code, column, row))
            bytes[column / 8] |= order == BitOrder::Msb ? 0x80 >> (column % 8) : 1 << (column % 8);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order) {
    std::vector<std::uint8_t> bytes;
    const int height = font.CharHeight();
    if (layout == Layout::Pages) {
        for (int band = 0; band < (height + 7) / 8; ++band)
            for (int column = 0; column < font.CharWidth(); ++column) {
                std::uint8_t byte = 0;
                for (int bit = 0; bit < 8 && band * 8 + bit < height; ++bit)
                    byte |= font.Cell(code, column, band * 8 + bit) << bit;
                bytes.push_back(byte);
            }
        return bytes;
    }
    if (layout == Layout::Rows) {
        for (int row = 0; row < height; ++row) {
            const auto rowBytes = RowBytes(font, code, row, order);
            bytes.insert(bytes.end(), rowBytes.begin(), rowBytes.end());
        }
        return bytes;
    }
    const int perColumn = BytesPerColumn(height);
    for (int column = 0; column < font.CharWidth(); ++column) {
        if (order == BitOrder::Msb) {
            const std::uint32_t value = PackColumn(font, code, column);
            for (int i = perColumn - 1; i >= 0; --i) bytes.push_back((value >> (8 * i)) & 0xFF);
        } else {
            for (int i = 0; i < perColumn; ++i) {
                std::uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (font.Cell(code, column, i * 8 + bit) && i * 8 + bit < height)
                        byte |= 1 << bit;
                bytes.push_back(byte);
            }
        }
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

void PlaceGlyphBytes(FontMap& font, int code, const std::uint8_t* bytes, Layout layout,
                     BitOrder order) {
    // Every cell asks GlyphBytes' question backwards: which byte and bit hold it.
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    const int perColumn = BytesPerColumn(height);
    const int perRow = (width + 7) / 8;
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row) {
            int byte = 0;
            int bit = 0;
            if (layout == Layout::Pages) {
                byte = row / 8 * width + column;
                bit = row % 8;
            } else if (layout == Layout::Rows) {
                byte = row * perRow + column / 8;
                bit = order == BitOrder::Msb ? 7 - column % 8 : column % 8;
            } else if (order == BitOrder::Msb) {
                const int fromBottom =
                    height - 1 - row;  // bit 0 of the column code is the bottom row
                byte = column * perColumn + (perColumn - 1 - fromBottom / 8);
                bit = fromBottom % 8;
            } else {
                byte = column * perColumn + row / 8;
                bit = row % 8;
            }
            font.SetCell(code, column, row, (bytes[byte] >> bit) & 1);
        }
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

int InkExtent(const FontMap& font, int code) {
    return InkOf(font, code).right + 1;
}

std::string ExportC(const FontMap& font, const std::string& name, Layout layout, BitOrder order,
                    const std::vector<int>& codes, const CExportOptions& options) {
    const int bytesEach =
        static_cast<int>(GlyphBytes(font, font.FirstChar(), layout, order).size());
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text = "/* " + name + ": " + std::to_string(font.CharWidth()) + " x " +
                       std::to_string(font.CharHeight()) + " dots, codes " + CodesInWords(codes) +
                       " (" + CharacterCount(codes.size()) + "), " + std::to_string(bytesEach) +
                       " bytes each.\n * Layout: " + LayoutInWords(font, layout, order) + ".\n * " +
                       StatedLine(font.CharWidth(), font.CharHeight(), codes, layout, order) +
                       "\n */\n";
    if (!options.header.empty())
        text += "#include \"" + options.header + "\"\n";
    else
        text += std::string("#include <stdint.h>\n") + (options.progmem ? kProgmemPreamble : "");
    text += "\nconst uint8_t " + name + "[]" + memory + " = {\n";
    for (const int code : codes) {
        text += "    /* " + std::to_string(code) + " 0x" + Hex2(code);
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
        for (const int code : codes) text += " " + std::to_string(InkExtent(font, code)) + ",";
        text += " };\n";
    }
    return text;
}

std::string ExportCHeader(const FontMap& font, const std::string& name, Layout layout,
                          BitOrder order, const std::vector<int>& codes,
                          const CExportOptions& options) {
    const std::string macro = Upper(name);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text = "/* " + name + ": the declarations of its C file. */\n#ifndef " + macro +
                       "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n" +
                       (options.progmem ? kProgmemPreamble : "") + "\n";
    const std::pair<const char*, int> defines[] = {
        {"WIDTH", font.CharWidth()},
        {"HEIGHT", font.CharHeight()},
        {"FIRST", codes.empty() ? 0 : codes.front()},
        {"LAST", codes.empty() ? 0 : codes.back()},
        {"BYTES_PER_CHAR",
         static_cast<int>(GlyphBytes(font, font.FirstChar(), layout, order).size())},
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
    const int ascent = baselineRow + 1;
    const int descent = height - ascent;
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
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
        for (int row = 0; row < height; ++row) {
            for (std::uint8_t byte : RowBytes(font, code, row, BitOrder::Msb)) text += Hex2(byte);
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

}  // namespace dotsmith
