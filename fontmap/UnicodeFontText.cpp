#include "UnicodeFontText.h"

#include <algorithm>

namespace dotsmith {

namespace {

// The glyph's rows from the font's top (or its own, if higher) to the
// font's bottom (or its own), from its origin (or its leftmost dot) to its
// advance (or its rightmost dot). A glyph the font lacks has no rows.
std::vector<std::string> GlyphRows(const UnicodeFont& font, const PlacedGlyph* g) {
    if (!g) return {};
    const bool ink = g->width > 0 && g->height > 0;
    const int top = std::min(-(font.ascent - 1), ink ? g->top : 0);
    const int bottom = std::max(font.descent, ink ? g->top + g->height - 1 : 0);
    const int left = std::min(0, ink ? g->x : 0);
    const int right = std::max(g->advance, ink ? g->x + g->width : 0);
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        std::string text;
        for (int column = left; column < right; ++column) {
            const int x = column - g->x, y = row - g->top;
            text += ink && x >= 0 && y >= 0 && x < g->width && y < g->height && g->Dot(x, y) ? '#'
                                                                                             : '.';
        }
        if (row == 0) text += "  <- baseline";
        rows.push_back(text);
    }
    return rows;
}

std::string Title(const PlacedGlyph* g, int codePoint) {
    return CodePointName(codePoint) + (g ? " advance " + std::to_string(g->advance) : "");
}

}  // namespace

std::string ShowGlyphs(const UnicodeFont& font, const std::vector<int>& codePoints) {
    std::string text;
    for (const int codePoint : codePoints) {
        const PlacedGlyph* g = font.Glyph(codePoint);
        if (!g) continue;
        if (!text.empty()) text += "\n";
        text += Title(g, codePoint) + "\n";
        for (const std::string& row : GlyphRows(font, g)) text += row + "\n";
    }
    return text;
}

std::string DescribeFont(const UnicodeFont& font) {
    const auto& glyphs = font.Glyphs();
    std::string text = std::to_string(glyphs.size()) + (glyphs.size() == 1 ? " glyph" : " glyphs");
    if (glyphs.empty()) return text;
    int width = 0, height = 0;
    int fewest = glyphs.begin()->second.advance, most = fewest;
    for (const auto& [codePoint, g] : glyphs) {
        width = std::max(width, g.width);
        height = std::max(height, g.height);
        fewest = std::min(fewest, g.advance);
        most = std::max(most, g.advance);
    }
    text += ", " + CodePointName(glyphs.begin()->first) + " to " +
            CodePointName(glyphs.rbegin()->first) + "; line " +
            std::to_string(font.ascent + font.descent) + " (" + std::to_string(font.ascent) +
            " above the baseline, " + std::to_string(font.descent) + " below); glyphs up to " +
            std::to_string(width) + " x " + std::to_string(height) + " dots; " +
            (fewest == most ? "every glyph advances " + std::to_string(most)
                            : "advances " + std::to_string(fewest) + " to " + std::to_string(most));
    return text;
}

std::string DiffGlyphs(const UnicodeFont& a, const UnicodeFont& b) {
    std::string text;
    for (const auto& [what, values] : {std::pair{"ascent", std::pair{a.ascent, b.ascent}},
                                       std::pair{"descent", std::pair{a.descent, b.descent}}})
        if (values.first != values.second)
            text += std::string(what) + ": " + std::to_string(values.first) + " | " +
                    std::to_string(values.second) + "\n";
    // Both fonts' code points, in order, each once.
    std::vector<int> codePoints;
    for (const auto& [codePoint, g] : a.Glyphs()) codePoints.push_back(codePoint);
    for (const auto& [codePoint, g] : b.Glyphs()) codePoints.push_back(codePoint);
    std::sort(codePoints.begin(), codePoints.end());
    codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
    for (const int codePoint : codePoints) {
        const PlacedGlyph* left = a.Glyph(codePoint);
        const PlacedGlyph* right = b.Glyph(codePoint);
        if (left && right && *left == *right) continue;
        text += std::string(text.empty() ? "" : "\n") + Title(left, codePoint) + " | " +
                Title(right, codePoint) + (left ? "" : " (only in the second)") +
                (right ? "" : " (only in the first)") + "\n";
        const auto leftRows = GlyphRows(a, left);
        const auto rightRows = GlyphRows(b, right);
        std::size_t width = 0;
        for (const std::string& row : leftRows) width = std::max(width, row.size());
        for (std::size_t row = 0; row < std::max(leftRows.size(), rightRows.size()); ++row) {
            std::string line = row < leftRows.size() ? leftRows[row] : "";
            line.resize(width, ' ');
            line += " | ";
            if (row < rightRows.size()) line += rightRows[row];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            text += line + "\n";
        }
    }
    return text;
}

}  // namespace dotsmith
