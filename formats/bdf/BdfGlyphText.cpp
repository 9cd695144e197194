/*
 * Turns a placed glyph into BDF lines appended to the caller's string, and takes a font's ascent
 * and descent back out of a parsed header.
 */
#include "BdfGlyphText.h"

#include <algorithm>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

FontLine BdfFontLine(const BdfHeader& header) {
    const auto within = [](long long rows) {
        return static_cast<int>(std::clamp<long long>(rows, 0, kFarthestLineReach));
    };
    FontLine line;
    // The box is only the fallback. One 16 high at y -2 reaches 14 rows up and 2 down; clamping at
    // 0 keeps a box wholly above the baseline from giving a negative descent.
    if (header.box) {
        line.ascent = within(static_cast<long long>(header.box->height) + header.box->y);
        line.descent = within(-static_cast<long long>(header.box->y));
    }
    line.ascent = header.ascent.value_or(line.ascent);
    line.descent = header.descent.value_or(line.descent);
    return line;
}

std::string BdfBoxLine(const PlacedGlyph& g) {
    // Rows count downward in a glyph but upward in BBX, hence the minus: top -13 and height 16 end
    // at row 2, written -2.
    return "BBX " + std::to_string(g.width) + " " + std::to_string(g.height) + " " +
           std::to_string(g.x) + " " + std::to_string(-(g.top + g.height - 1));
}

void AppendBdfRows(std::string& text, const PlacedGlyph& g, int depth, std::string_view lineEnd,
                   bool lowerCase) {
    const char* const digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    const int perByte = 8 / depth;
    for (int y = 0; y < g.height; ++y) {
        for (int byte = 0; byte < (g.width + perByte - 1) / perByte; ++byte) {
            int value = 0;
            for (int slot = 0; slot < perByte; ++slot) {
                const int x = byte * perByte + slot;
                // Dots past the right edge become zeros: at depth 1, width 10 takes two bytes, the
                // last six bits padding.
                const int level = x < g.width ? g.dots[y * g.width + x] & TopLevel(depth) : 0;
                value = value << depth | level;
            }
            text += digits[value >> 4];
            text += digits[value & 0xF];
        }
        text += lineEnd;
    }
}

void AppendBdfGlyph(std::string& text, const PlacedGlyph& g, int depth, long long swidth,
                    std::string_view lineEnd) {
    const auto line = [&](const std::string& content) {
        text += content;
        text += lineEnd;
    };
    line("STARTCHAR " + CodePointName(g.code));
    line("ENCODING " + std::to_string(g.code));
    line("SWIDTH " + std::to_string(swidth) + " 0");
    line("DWIDTH " + std::to_string(g.advance) + " 0");
    line(BdfBoxLine(g));
    line("BITMAP");
    AppendBdfRows(text, g, depth, lineEnd);
    line("ENDCHAR");
}

}  // namespace dotsmith
