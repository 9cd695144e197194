#include <string>

#include "ColumnCode.h"
#include "ImageMap.h"

namespace dotsmith {

namespace {

void AppendDecimal(std::string& line, int value) { line += std::to_string(value); }

void AppendByte(std::string& line, std::uint32_t byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char text[4] = {' ', '$', kHex[(byte >> 4) & 0xF], kHex[byte & 0xF]};
    line.append(text, sizeof text);
}

}  // namespace

void WriteImageMap(std::ostream& out, const FontMap& font) {
    std::string line;
    line.reserve(1024);

    line = "' ";
    AppendDecimal(line, font.CharWidth());
    line += ", ";
    AppendDecimal(line, font.CharHeight());
    line += ", ";
    AppendDecimal(line, font.FirstChar());
    line += ", ";
    AppendDecimal(line, font.LastChar());
    line += "\r\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));

    const int bytes = BytesPerColumn(font.CharHeight());
    const int lastColumn = font.CharWidth() - 1;
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code) {
        line.assign(code == font.FirstChar() ? "FONT  DATA " : "      DATA ");
        for (int column = 0; column <= lastColumn; ++column) {
            const std::uint32_t value = PackColumn(font, code, column);
            for (int i = bytes - 1; i >= 0; --i) {
                AppendByte(line, (value >> (8 * i)) & 0xFF);
                if (i != 0 || column != lastColumn) line += ',';
            }
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

}  // namespace dotsmith
