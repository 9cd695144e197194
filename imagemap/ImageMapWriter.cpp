#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "ColumnCode.h"
#include "ImageMap.h"
#include "ImageMapLayout.h"
#include "LineReader.h"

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

static_assert(kLongestDataLine - 2 <= kLineCapacity,
              "the reader must take the writer's longest line whole");

}  // namespace

void WriteImageMap(std::ostream& out, const FontMap& font) {
    const std::string header =
        "' " + std::to_string(font.CharWidth()) + ", " + std::to_string(font.CharHeight()) + ", " +
        std::to_string(font.FirstChar()) + ", " + std::to_string(font.LastChar()) + "\r\n";
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    WriteDataLines(out, font, kFirstLabel);
}

void WriteDataLines(std::ostream& out, const FontMap& font, std::string_view label) {
    const int width = font.CharWidth();
    const int bytes = BytesPerColumn(font.CharHeight());
    // The label stands alone in its field, which is at least kLabelWidth wide.
    const std::size_t field = std::max(kLabelWidth, std::min(label.size(), kLongestLabel) + 1);
    const std::string first = std::string(label.substr(0, kLongestLabel)) +
                              std::string(field - std::min(label.size(), kLongestLabel), ' ') +
                              kDataKeyword;
    const std::string next = std::string(field, ' ') + kDataKeyword;
    std::array<char, kLongestLabel + 1 + kLongestDataLine> line;
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code) {
        char* p = line.data();
        const std::string& start = code == font.FirstChar() ? first : next;
        std::memcpy(p, start.data(), start.size());
        p += start.size();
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
