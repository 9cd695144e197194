#include "GlyphShorten.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <vector>

namespace dotsmith {

namespace {

using Row = std::vector<std::uint8_t>;

int Differing(const Row& a, const Row& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    return differing;
}

int Inked(const Row& row) {
    int dots = 0;
    for (const std::uint8_t dot : row) dots += dot != 0;
    return dots;
}

// The row to drop: the index of the best candidate among the middle rows.
std::size_t RowToDrop(const std::vector<Row>& rows) {
    const int count = static_cast<int>(rows.size());
    // Smaller is better: how unlike its nearest neighbour, how short its run
    // of equal rows (negated), how far from the middle (in half rows).
    std::tuple<int, int, int> best{std::numeric_limits<int>::max(), 0, 0};
    std::size_t chosen = 1;
    for (int r = 1; r + 1 < count; ++r) {
        const int above = Differing(rows[r], rows[r - 1]);
        const int below = Differing(rows[r], rows[r + 1]);
        const Row& alike = above <= below ? rows[r - 1] : rows[r + 1];
        // Of two rows alike the one with more dots stays: an E keeps its bar.
        if (Inked(rows[r]) > Inked(alike)) continue;
        int run = 1;
        for (int up = r - 1; up >= 0 && rows[up] == rows[r]; --up) ++run;
        for (int down = r + 1; down < count && rows[down] == rows[r]; ++down) ++run;
        const std::tuple<int, int, int> key{std::min(above, below), -run,
                                            std::abs(2 * r - (count - 1))};
        if (key < best) {
            best = key;
            chosen = static_cast<std::size_t>(r);
        }
    }
    return chosen;
}

}  // namespace

PlacedGlyph ShortenedGlyph(const PlacedGlyph& glyph, int rows) {
    PlacedGlyph shortened = CroppedToInk(glyph);
    if (rows <= 0 || rows > shortened.height - 2) return shortened;
    std::vector<Row> lines;
    for (int row = 0; row < shortened.height; ++row) {
        const auto start =
            shortened.dots.begin() + static_cast<std::ptrdiff_t>(row) * shortened.width;
        lines.emplace_back(start, start + shortened.width);
    }
    for (int dropped = 0; dropped < rows; ++dropped)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(RowToDrop(lines)));
    shortened.top += rows;
    shortened.height -= rows;
    shortened.dots.clear();
    for (const Row& line : lines)
        shortened.dots.insert(shortened.dots.end(), line.begin(), line.end());
    return shortened;
}

}  // namespace dotsmith
