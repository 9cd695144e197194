#include "LvglRle.h"

#include <algorithm>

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

namespace {

// Writes copies more of value after its first, which the stream has just
// read, in the fewest bits; whether the stream is left in the run, so that
// a different value next needs a 0 bit first. last: nothing follows.
//
// Within a run, 1 bits up to the count are the cheapest copies there are;
// past them a count (7 bits for up to 63) and beginning again with a 0 and
// the value are weighed by what each leaves to write. fewest[k] is the bits
// k copies take from a value just read.
bool PutRun(std::vector<std::uint8_t>& bytes, std::size_t& bit, unsigned value, std::size_t copies,
            int bpp, bool last, std::vector<std::size_t>& fewest) {
    const std::size_t leaving = last ? 0 : 1;  // a 0 bit, when the run is left by the next value
    const std::size_t ones = kOnesBeforeCount - 1;
    const std::size_t b = static_cast<std::size_t>(bpp);
    const auto counted = [&](std::size_t left) {
        return 1 + kCountBits + (left <= kLargestCount ? 0 : b + fewest[left - kLargestCount - 1]);
    };
    const auto begunAgain = [&](std::size_t left) { return 1 + b + fewest[left - 1]; };
    fewest.assign(copies + 1, 0);
    for (std::size_t k = 1; k <= copies; ++k) {
        const std::size_t left = k - 1 - std::min(k - 1, ones);
        fewest[k] = b + std::min(k - 1, ones) +
                    (left == 0 ? leaving : std::min(counted(left), begunAgain(left)));
    }
    bool inRun = false;
    for (std::size_t left = copies; left > 0;) {
        PutBits(bytes, bit, value, bpp);  // the same again: a run
        --left;
        const std::size_t repeated = std::min(left, ones);
        PutBits(bytes, bit, (1u << repeated) - 1, static_cast<int>(repeated));
        left -= repeated;
        inRun = true;
        if (left == 0) break;
        inRun = false;
        if (counted(left) <= begunAgain(left)) {
            const std::size_t count = std::min<std::size_t>(left, kLargestCount);
            PutBits(bytes, bit, 1, 1);
            PutBits(bytes, bit, static_cast<unsigned>(count), kCountBits);
            left -= count;
            if (left == 0) break;
        } else {
            PutBits(bytes, bit, 0, 1);
        }
        PutBits(bytes, bit, value, bpp);  // read without starting a run
        --left;
    }
    return inRun;
}

}  // namespace

// Runs are coded apart: whatever ends one, the next value is read with
// the stream out of any run.
std::vector<std::uint8_t> LvglRleCompressed(const std::vector<std::uint8_t>& levels, int width,
                                            int bpp, bool prefilter) {
    const std::vector<std::uint8_t> v = PrefilteredRows(levels, width, prefilter);
    std::vector<std::uint8_t> bytes;
    std::size_t bit = 0;
    std::vector<std::size_t> fewest;
    bool inRun = false;
    for (std::size_t i = 0, end = 0; i < v.size(); i = end) {
        for (end = i + 1; end < v.size() && v[end] == v[i];) ++end;
        if (inRun) PutBits(bytes, bit, 0, 1);
        PutBits(bytes, bit, v[i], bpp);
        inRun = PutRun(bytes, bit, v[i], end - i - 1, bpp, end == v.size(), fewest);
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
