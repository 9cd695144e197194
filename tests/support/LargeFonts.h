// Fonts as large as the readers take (16 MB): many small glyphs, or few of
// the largest. Each is written line by line into a test's own folder, so the
// test process stays small for the programs it starts and measures.
#pragma once

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace dotsmith::testing {

// Just under the readers' 16 MB.
constexpr std::size_t kLargeFontBytes = (16u << 20) - 256;

struct LargeFont {
    std::string path;
    long long glyphs = 0;
    int dotsEach = 0;  // each glyph's box, width x height
};

// What the font model holds a glyph, as glibc's allocator rounds its
// blocks: the map's node of 88 bytes, and the dots, a byte each.
inline long long HeldBytes(const LargeFont& font) {
    constexpr long long kNode = 96, kBlockHeader = 8, kBlockAlign = 16;
    const long long dots =
        font.dotsEach ? (font.dotsEach + kBlockHeader + kBlockAlign - 1) / kBlockAlign * kBlockAlign
                      : 0;
    return font.glyphs * (kNode + dots);
}

inline bool IsSurrogate(int codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// A .hex font of 8 x 16 glyphs from U+0000 on (430,000 and more), each a
// pattern of its own code point; those in filled are every dot set.
inline LargeFont WriteLargeHex(const std::string& path, const std::set<int>& filled = {}) {
    std::ofstream out(path, std::ios::binary);
    std::size_t size = 0;
    LargeFont font{path, 0, 8 * 16};
    for (int codePoint = 0;; ++codePoint) {
        if (IsSurrogate(codePoint)) continue;
        char line[64];
        int length = std::snprintf(line, sizeof line, "%04X:", static_cast<unsigned>(codePoint));
        for (int row = 0; row < 16; ++row)
            length +=
                std::snprintf(line + length, sizeof line - length, "%02X",
                              filled.count(codePoint) ? 0xFF : (codePoint * 7 + row * 13) & 0xFF);
        line[length++] = '\n';
        if (size + length > kLargeFontBytes) break;
        out.write(line, length);
        size += length;
        ++font.glyphs;
    }
    return font;
}

// A BDF of count glyphs, each of width x height dots (every row the byte
// given again), from code point first on, and what the header says.
inline void WriteBdfGlyphs(std::ofstream& out, long long count, int width, int height, int first,
                           const std::string& row) {
    out << "STARTFONT 2.1\nFONT large\nSIZE 16 75 75\nFONTBOUNDINGBOX " << width << " " << height
        << " 0 0\nCHARS " << count << "\n";
    int codePoint = first;
    for (long long i = 0; i < count; ++i, ++codePoint) {
        if (IsSurrogate(codePoint)) codePoint = 0xE000;
        out << "STARTCHAR g\nENCODING " << codePoint << "\nSWIDTH 500 0\nDWIDTH " << width
            << " 0\nBBX " << width << " " << height << " 0 0\nBITMAP\n";
        std::string rows;
        for (int y = 0; y < height; ++y) rows += row + "\n";
        out << rows << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
}

// Empty glyphs (no dots), as many as 16 MB holds: 209,000 and more.
inline LargeFont WriteEmptyGlyphsBdf(const std::string& path) {
    // "STARTCHAR g" to "ENDCHAR", a code of six digits: 79 bytes a glyph.
    constexpr long long kGlyphBytes = 80;
    const LargeFont font{path, static_cast<long long>(kLargeFontBytes) / kGlyphBytes, 0};
    std::ofstream out(path, std::ios::binary);
    WriteBdfGlyphs(out, font.glyphs, 0, 0, 100000, "");
    return font;
}

// Glyphs of the largest box, 255 x 255 dots, as many as 16 MB holds: 1,007.
inline LargeFont WriteLargestGlyphsBdf(const std::string& path) {
    const LargeFont font{path, 1007, 255 * 255};
    std::ofstream out(path, std::ios::binary);
    std::string row;
    for (int byte = 0; byte < 31; ++byte) row += "A5";
    row += "A4";  // the 256th bit pads the row
    WriteBdfGlyphs(out, font.glyphs, 255, 255, 0x100, row);
    return font;
}

}  // namespace dotsmith::testing
