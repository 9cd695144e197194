#include <array>
#include <cstring>
#include <string>

#include "ColumnCode.h"
#include "ImageMap.h"

namespace dotsmith {

namespace {

// " $XX," for every byte value; the comma is left off after the last byte.
constexpr std::array<std::array<char, 5>, 256> MakeByteTexts() {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::array<std::array<char, 5>, 256> texts{};
    for (int byte = 0; byte < 256; ++byte)
        texts[byte] = {' ', '$', kHex[byte >> 4], kHex[byte & 15], ','};
    return texts;
}
constexpr auto kByteTexts = MakeByteTexts();

constexpr std::size_t kLabelLength = 11;  // "FONT  DATA " or "      DATA "

}  // namespace

void WriteImageMap(std::ostream& out, const FontMap& font) {
    const std::string header =
        "' " + std::to_string(font.CharWidth()) + ", " + std::to_string(font.CharHeight()) + ", " +
        std::to_string(font.FirstChar()) + ", " + std::to_string(font.LastChar()) + "\r\n";
    out.write(header.data(), static_cast<std::streamsize>(header.size()));

    const int width = font.CharWidth();
    const int bytes = BytesPerColumn(font.CharHeight());
    // The longest line: 32 columns of 4 bytes, 5 characters each.
    std::array<char, kLabelLength + 5 * kMaxColumns * 4 + 1> line;
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code) {
        char* p = line.data();
        std::memcpy(p, code == font.FirstChar() ? "FONT  DATA " : "      DATA ", kLabelLength);
        p += kLabelLength;
        for (int column = 0; column < width; ++column) {
            const std::uint32_t value = PackColumn(font, code, column);
            for (int i = bytes - 1; i >= 0; --i) {
                std::memcpy(p, kByteTexts[(value >> (8 * i)) & 0xFF].data(), 5);
                p += 5;
            }
        }
        // The last byte's comma becomes the CR of the line end.
        p[-1] = '\r';
        *p++ = '\n';
        out.write(line.data(), p - line.data());
    }
}

}  // namespace dotsmith
