// Kerning: how much farther (or less far) the cursor moves after one glyph
// when a given other follows it, keyed by the two code points. Values are in
// 1/16 dot, the unit in which LVGL adds kerning to an advance before it
// rounds to whole dots, so a font read from LVGL measures text as it did.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace dotsmith {

// Advances and kerning finer than a dot are kept in 1/kAdvanceParts dot.
constexpr int kAdvanceParts = 16;
// The farthest one pair moves the cursor, in 1/kAdvanceParts dot: the width
// of the largest glyph (kLargestGlyphSide), far beyond any real pair.
constexpr int kFarthestKerning = 255 * kAdvanceParts;
// The most pairs a font holds: a font of 1,000 glyphs each kerned against
// every other, far beyond what a firmware font spends on kerning.
constexpr std::size_t kMostKerningPairs = std::size_t{1} << 20;

// The whole dots an advance in 1/kAdvanceParts dot comes to, half a dot
// rounded up, as LVGL rounds adv_w.
constexpr int WholeDots(int parts) {
    const int half = parts + kAdvanceParts / 2;
    return half >= 0 ? half / kAdvanceParts : -((-half + kAdvanceParts - 1) / kAdvanceParts);
}

// "-1.5": parts of a dot in decimals, exact (a sixteenth is 0.0625).
std::string DotsText(int parts);

class Kerning {
public:
    using Pair = std::pair<int, int>;  // the left glyph's code point, then the right's

    // Sets the pair's value (0 takes the pair away). Refuses (with why) a
    // value beyond kFarthestKerning or a pair beyond kMostKerningPairs; the
    // kerning is then unchanged.
    std::string Set(int left, int right, int parts);
    int Value(int left, int right) const;
    const std::map<Pair, int>& Pairs() const { return pairs_; }
    bool Empty() const { return pairs_.empty(); }
    std::size_t Size() const { return pairs_.size(); }

    friend bool operator==(const Kerning& a, const Kerning& b) { return a.pairs_ == b.pairs_; }
    friend bool operator!=(const Kerning& a, const Kerning& b) { return !(a == b); }

private:
    std::map<Pair, int> pairs_;
};

}  // namespace dotsmith
