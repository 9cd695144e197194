#include "LvglRle.h"

#include <algorithm>

namespace dotsmith {

namespace {

constexpr int kOnesBeforeCount = 11;  // the 1 bit of a run that a count follows
constexpr int kCountBits = 6;
constexpr int kLargestCount = (1 << kCountBits) - 1;

// The values the stream codes: the levels, bpp bits each, with the
// prefilter each row after the first XORed with the row above.
std::vector<std::uint8_t> StreamedValues(const std::vector<std::uint8_t>& levels, int width,
                                         int bpp, bool prefilter) {
    const unsigned top = (1u << bpp) - 1;
    std::vector<std::uint8_t> values(levels.size());
    const std::size_t above = prefilter && width > 0 ? static_cast<std::size_t>(width) : 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        values[i] = static_cast<std::uint8_t>(
            (levels[i] ^ (above && i >= above ? levels[i - above] : 0)) & top);
    return values;
}

// The stream's bits, most significant first, up to 16 at a time, gathered
// into bytes: a bit at a time was most of writing a compressed font
// (BM_DejaVuToCompressedLvgl).
class BitStream {
public:
    explicit BitStream(std::size_t expected) { bytes_.reserve(expected); }
    void Put(unsigned value, int count) {
        static_assert(kOnesBeforeCount - 1 <= 16, "a run's 1 bits go in one Put");
        pending_ = (pending_ << count) | (value & ((1u << count) - 1));
        for (pendingBits_ += count; pendingBits_ >= 8;) {
            pendingBits_ -= 8;
            bytes_.push_back(static_cast<std::uint8_t>(pending_ >> pendingBits_));
        }
    }
    // The bytes, the last padded with 0 bits.
    std::vector<std::uint8_t> Bytes() && {
        if (pendingBits_ > 0)
            bytes_.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingBits_)));
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    unsigned pending_ = 0;  // the last pendingBits_ bits not yet a byte
    int pendingBits_ = 0;
};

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
bool PutRun(BitStream& stream, unsigned value, std::size_t copies, int bpp, bool last,
            std::vector<std::size_t>& fewest) {
    const std::size_t leaving = last ? 0 : 1;  // a 0 bit, when the run is left by the next value
    const std::size_t ones = kOnesBeforeCount - 1;
    const std::size_t b = static_cast<std::size_t>(bpp);
    const auto counted = [&](std::size_t left) {
        return 1 + kCountBits + (left <= kLargestCount ? 0 : b + fewest[left - kLargestCount - 1]);
    };
    const auto begunAgain = [&](std::size_t left) { return 1 + b + fewest[left - 1]; };
    if (copies > ones) fewest.assign(copies + 1, 0);
    for (std::size_t k = 1; copies > ones && k <= copies; ++k) {
        const std::size_t left = k - 1 - std::min(k - 1, ones);
        fewest[k] = b + std::min(k - 1, ones) +
                    (left == 0 ? leaving : std::min(counted(left), begunAgain(left)));
    }
    bool inRun = false;
    for (std::size_t left = copies; left > 0;) {
        stream.Put(value, bpp);  // the same again: a run
        --left;
        const std::size_t repeated = std::min(left, ones);
        stream.Put((1u << repeated) - 1, static_cast<int>(repeated));
        left -= repeated;
        inRun = true;
        if (left == 0) break;
        inRun = false;
        if (counted(left) <= begunAgain(left)) {
            const std::size_t count = std::min<std::size_t>(left, kLargestCount);
            stream.Put(1, 1);
            stream.Put(static_cast<unsigned>(count), kCountBits);
            left -= count;
            if (left == 0) break;
        } else {
            stream.Put(0, 1);
        }
        stream.Put(value, bpp);  // read without starting a run
        --left;
    }
    return inRun;
}

}  // namespace

// Runs are coded apart: whatever ends one, the next value is read with
// the stream out of any run.
std::vector<std::uint8_t> LvglRleCompressed(const std::vector<std::uint8_t>& levels, int width,
                                            int bpp, bool prefilter) {
    const std::vector<std::uint8_t> v = StreamedValues(levels, width, bpp, prefilter);
    BitStream stream(levels.size() * static_cast<std::size_t>(bpp) / 8 + 1);
    std::vector<std::size_t> fewest;
    bool inRun = false;
    for (std::size_t i = 0, end = 0; i < v.size(); i = end) {
        for (end = i + 1; end < v.size() && v[end] == v[i];) ++end;
        if (inRun) stream.Put(0, 1);
        stream.Put(v[i], bpp);
        inRun = PutRun(stream, v[i], end - i - 1, bpp, end == v.size(), fewest);
    }
    return std::move(stream).Bytes();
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
