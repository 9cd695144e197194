#include "LvglRle.h"

#include <algorithm>
#include <limits>

namespace dotsmith {

namespace {

constexpr int kOnesBeforeCount = 11;  // the 1 bit of a run that a count follows
constexpr int kCountBits = 6;
constexpr int kLargestCount = (1 << kCountBits) - 1;

// The values the stream codes: with the prefilter, each row after the first
// XORed with the row above.
std::vector<std::uint8_t> PrefilteredRows(const std::vector<std::uint8_t>& levels, int width,
                                          bool prefilter) {
    std::vector<std::uint8_t> values = levels;
    if (!prefilter || width <= 0) return values;
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t i = values.size(); i-- > w;) values[i] ^= levels[i - w];
    return values;
}

// The decompressor's state before a value: about to read one that is
// compared with the value before (kSingle) or, after a count, one that is
// not (kAfterCount); or in a run, kRun + the 1 bits it has read (0 to 10).
constexpr int kSingle = 0;
constexpr int kAfterCount = 1;
constexpr int kRun = 2;
constexpr int kStates = kRun + kOnesBeforeCount;

void PutBits(std::vector<std::uint8_t>& bytes, std::size_t& bit, unsigned value, int count) {
    for (int k = count - 1; k >= 0; --k, ++bit) {
        if (bit % 8 == 0) bytes.push_back(0);
        if ((value >> k) & 1) bytes.back() |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
}

}  // namespace

std::string LvglCompressRefused(int bpp) {
    if (bpp == 2 || bpp == 4) return "";
    return "LVGL 9 decompresses fonts of 2 and 4 bits per pixel only, and draws nothing of a "
           "compressed font of " +
           std::to_string(bpp) + (bpp == 1 ? " bit" : " bits") +
           ": write it without --compress, or at 2 or 4 bits";
}

// The fewest bits over every way the stream can code the values: a search
// over (values written, decompressor state), as each state fixes what the
// next bits cost. A greedy coder loses where a run is cheaper ended early
// and begun again than counted.
std::vector<std::uint8_t> LvglRleCompressed(const std::vector<std::uint8_t>& levels, int width,
                                            int bpp, bool prefilter) {
    const std::vector<std::uint8_t> v = PrefilteredRows(levels, width, prefilter);
    const std::size_t n = v.size();
    // run[i]: how many values from i on equal v[i].
    std::vector<std::size_t> run(n + 1, 0);
    for (std::size_t i = n; i-- > 0;) run[i] = i + 1 < n && v[i + 1] == v[i] ? run[i + 1] + 1 : 1;

    constexpr int kNever = std::numeric_limits<int>::max();
    const auto at = [](std::size_t i, int state) { return i * kStates + state; };
    std::vector<int> cost((n + 1) * kStates, kNever);
    std::vector<std::uint8_t> from((n + 1) * kStates, 0);
    std::vector<std::uint8_t> length((n + 1) * kStates, 1);
    const auto reach = [&](std::size_t i, int state, int bits, std::size_t to, int toState) {
        const int total = cost[at(i, state)] + bits;
        if (total >= cost[at(to, toState)]) return;
        cost[at(to, toState)] = total;
        from[at(to, toState)] = static_cast<std::uint8_t>(state);
        length[at(to, toState)] = static_cast<std::uint8_t>(to - i);
    };
    cost[at(0, kSingle)] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool again = i > 0 && v[i] == v[i - 1];
        for (int state = 0; state < kStates; ++state) {
            if (cost[at(i, state)] == kNever) continue;
            if (state == kSingle || state == kAfterCount) {
                reach(i, state, bpp, i + 1, state == kSingle && again ? kRun : kSingle);
                continue;
            }
            reach(i, state, 1 + bpp, i + 1, kSingle);  // 0, then the value
            if (!again) continue;
            if (state + 1 < kStates) {
                reach(i, state, 1, i + 1, state + 1);
                continue;
            }
            const std::size_t most = std::min<std::size_t>(kLargestCount, run[i]);
            for (std::size_t count = 1; count <= most; ++count)
                reach(i, state, 1 + kCountBits, i + count, kAfterCount);
        }
    }

    int state = 0;
    for (int s = 1; s < kStates; ++s)
        if (cost[at(n, s)] < cost[at(n, state)]) state = s;
    struct Step {
        std::size_t i;
        std::size_t values;
        int from;
        int to;
    };
    std::vector<Step> steps;
    for (std::size_t i = n; i > 0;) {
        const int before = from[at(i, state)];
        const std::size_t start = i - length[at(i, state)];
        steps.push_back({start, i - start, before, state});
        i = start;
        state = before;
    }
    std::vector<std::uint8_t> bytes;
    std::size_t bit = 0;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->from == kSingle || step->from == kAfterCount) {
            PutBits(bytes, bit, v[step->i], bpp);
        } else if (step->to == kSingle) {
            PutBits(bytes, bit, 0, 1);
            PutBits(bytes, bit, v[step->i], bpp);
        } else {
            PutBits(bytes, bit, 1, 1);
            if (step->to == kAfterCount)
                PutBits(bytes, bit, static_cast<unsigned>(step->values), kCountBits);
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> LvglRleExpanded(const std::vector<std::uint8_t>& bytes,
                                                         std::size_t offset, int width, int height,
                                                         int bpp, bool prefilter) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    const std::size_t count = w * static_cast<std::size_t>(std::max(height, 0));
    std::vector<std::uint8_t> levels(count);
    if (count == 0) return levels;
    if (offset >= bytes.size()) return std::nullopt;
    const std::size_t bits = (bytes.size() - offset) * 8;
    std::size_t bit = 0;
    bool past = false;
    const auto get = [&](int size) {
        if (bit + static_cast<std::size_t>(size) > bits) {
            past = true;
            return 0u;
        }
        unsigned value = 0;
        for (int k = 0; k < size; ++k, ++bit)
            value = value << 1 | ((bytes[offset + bit / 8] >> (7 - bit % 8)) & 1u);
        return value;
    };
    enum { Single, Run, Counting } state = Single;
    unsigned previous = 0;
    unsigned ones = 0;  // in a run, the 1 bits; counting, the values left
    for (std::size_t i = 0; i < count && !past; ++i) {
        unsigned value = previous;
        if (state == Single) {
            value = get(bpp);
            if (i > 0 && value == previous) {
                state = Run;
                ones = 0;
            }
        } else if (state == Run) {
            ++ones;
            if (get(1) == 0) {
                value = get(bpp);
                state = Single;
            } else if (ones == kOnesBeforeCount) {
                ones = get(kCountBits);
                if (ones == 0) {
                    value = get(bpp);
                    state = Single;
                } else {
                    state = Counting;
                }
            }
        } else if (--ones == 0) {
            value = get(bpp);
            state = Single;
        }
        previous = value;
        levels[i] = static_cast<std::uint8_t>(value);
    }
    if (past) return std::nullopt;
    if (prefilter)
        for (std::size_t i = w; i < count; ++i) levels[i] ^= levels[i - w];
    return levels;
}

}  // namespace dotsmith
