#include "U8g2Font.h"

#include <algorithm>

#include "formats/bytes/BitWidths.h"

namespace dotsmith {

namespace {

constexpr std::size_t kU8g2HeaderSize = 23;

// Bits appended from bit 0 of each byte upwards.
class BitWriter {
public:
    void Add(int bits, unsigned value) {
        for (int i = 0; i < bits; ++i, ++position_) {
            if (position_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(1 << (position_ % 8));
        }
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Bits read the same way; past the end is a failure, not a value.
class BitReader {
public:
    BitReader(const std::string& bytes, std::size_t from, std::size_t to)
        : bytes_(bytes), position_(from * 8), end_(to * 8) {}
    bool Get(int bits, unsigned& value) {
        value = 0;
        for (int i = 0; i < bits; ++i, ++position_) {
            if (position_ >= end_) return false;
            value |= ((static_cast<unsigned char>(bytes_[position_ / 8]) >> (position_ % 8)) & 1u)
                     << i;
        }
        return true;
    }
    bool GetSigned(int bits, int& value) {
        unsigned raw = 0;
        if (!Get(bits, raw)) return false;
        value = static_cast<int>(raw) - (bits > 0 ? 1 << (bits - 1) : 0);
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t position_;
    std::size_t end_;
};

// A glyph's box in the format's terms: y is the bottom row, upwards from the
// baseline. The glyph is cropped to its dots; one without any is a box of
// nothing at its own left column and top, where the converter's crop leaves it.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

Box BoxOf(const PlacedGlyph& glyph, const PlacedGlyph& cropped) {
    if (cropped.Empty()) return {glyph.x, 1 - glyph.top, 0, 0};
    return {cropped.x, -(cropped.top + cropped.height - 1), cropped.width, cropped.height};
}

// A signed field takes a bit at least, even in a font of no glyphs.
struct FieldBits {
    int width = 0, height = 0, x = 1, y = 1, advance = 1;
};

// The runs of each glyph, zeros then ones, row by row from the top.
std::vector<std::pair<int, int>> Runs(const PlacedGlyph& g) {
    std::vector<int> lengths;
    bool one = false;
    int length = 0;
    for (std::uint8_t dot : g.dots) {
        if ((dot != 0) != one) {
            lengths.push_back(length);
            one = !one;
            length = 0;
        }
        ++length;
    }
    lengths.push_back(length);
    if (lengths.size() % 2) lengths.push_back(0);
    std::vector<std::pair<int, int>> runs;
    for (std::size_t i = 0; i < lengths.size(); i += 2)
        runs.emplace_back(lengths[i], lengths[i + 1]);
    return runs;
}

// The run pairs as the bit stream holds them, to add(bits, value): a pair
// equal to the one before is a single 1 bit; any other is a 0 bit (none
// before the first) and the pair. Runs longer than a field takes are split.
template <typename Add>
void AddRuns(const std::vector<std::pair<int, int>>& runs, int zeroBits, int oneBits, Add&& add) {
    bool first = true;
    std::pair<int, int> last;
    const auto pair = [&](int zeros, int ones) {
        if (!first && last == std::pair{zeros, ones}) {
            add(1, 1);
            return;
        }
        if (!first) add(1, 0);
        add(zeroBits, zeros);
        add(oneBits, ones);
        first = false;
        last = {zeros, ones};
    };
    const int mostZeros = (1 << zeroBits) - 1;
    const int mostOnes = (1 << oneBits) - 1;
    for (auto [zeros, ones] : runs) {
        // A run of the largest length a field holds stays whole in its pair.
        for (; zeros > mostZeros; zeros -= mostZeros) pair(mostZeros, 0);
        for (; ones > mostOnes; ones -= mostOnes, zeros = 0) pair(zeros, mostOnes);
        if (zeros != 0 || ones != 0) pair(zeros, ones);
    }
    add(1, 0);  // the end
}

bool Fits(int value) {
    return value >= kU8g2Least && value <= kU8g2Most;
}

std::string FieldRefusal(const PlacedGlyph& g, const Box& b) {
    const std::string glyph = "the glyph of " + CodePointName(g.code);
    for (const auto& [side, how] : {std::pair{b.width, " wide"}, {b.height, " tall"}})
        if (side > kU8g2Most)
            return glyph + " is " + std::to_string(side) + " dots" + how +
                   "; u8g2 draws glyphs up to " + std::to_string(kU8g2Most) + " dots wide and " +
                   std::to_string(kU8g2Most) + " tall";
    for (const int offset : {b.x, b.y})
        if (!Fits(offset))
            return glyph + " lies " + std::to_string(offset) +
                   " dots from its origin; u8g2's offsets take " + std::to_string(kU8g2Least) +
                   " to " + std::to_string(kU8g2Most);
    if (!Fits(g.advance))
        return glyph + " advances " + std::to_string(g.advance) + " dots; u8g2's advance takes " +
               std::to_string(kU8g2Least) + " to " + std::to_string(kU8g2Most);
    return "";
}

// The header's box and line: the box around every glyph, and the marks.
std::string HeaderRefusal(const Box& most, int ascentA, int descentG, int ascentParenthesis,
                          int descentParenthesis) {
    if (most.width > kU8g2Most || most.height > kU8g2Most)
        return "the glyphs together take " + std::to_string(most.width) + " x " +
               std::to_string(most.height) + " dots, more than the " + std::to_string(kU8g2Most) +
               " x " + std::to_string(kU8g2Most) + " of u8g2's header";
    const std::pair<const char*, int> line[] = {
        {"the box's left column", most.x},      {"the box's bottom row", most.y},
        {"the ascent of A", ascentA},           {"the descent of g", descentG},
        {"the ascent of (", ascentParenthesis}, {"the descent of (", descentParenthesis}};
    for (const auto& [what, value] : line)
        if (!Fits(value))
            return std::string(what) + " lies " + std::to_string(value) +
                   " dots from the baseline; u8g2's header holds " + std::to_string(kU8g2Least) +
                   " to " + std::to_string(kU8g2Most);
    return "";
}

int HeaderBits(const FieldBits& f) {
    return 16 + f.width + f.height + f.x + f.y + f.advance;
}

// The run widths the library's converter tries, zeros then ones.
constexpr int kFewestRunBits = 2;
constexpr int kMostZeroBits = 8;
constexpr int kMostOneBits = 6;
// The library reads each field of a glyph, runs too, in at most 8 bits.
static_assert(kMostZeroBits <= 8 && kMostOneBits <= 8 && kU8g2Most < 1 << 7 &&
                  -kU8g2Least <= 1 << 7,
              "every field of a glyph fits the 8 bits the library reads");

// The bytes a glyph's entry takes, counted without writing it: the search
// for the smallest run widths tries up to 35 pairs (BM_ExportFormat/u8g2).
std::size_t GlyphSize(const std::vector<std::pair<int, int>>& runs, const FieldBits& f,
                      int zeroBits, int oneBits) {
    std::size_t bits = HeaderBits(f);
    AddRuns(runs, zeroBits, oneBits, [&](int count, unsigned) { bits += count; });
    return (bits + 7) / 8;
}

// A glyph's entry: its code in a byte (two in the Unicode table, highest
// first), the entry's length in a byte, the box and the runs.
std::vector<std::uint8_t> EncodeGlyph(const PlacedGlyph& g, const Box& box,
                                      const std::vector<std::pair<int, int>>& runs,
                                      const FieldBits& f, int zeroBits, int oneBits, bool wide) {
    const std::size_t length = GlyphSize(runs, f, zeroBits, oneBits) + (wide ? 1 : 0);
    BitWriter w;
    if (wide) w.Add(8, static_cast<unsigned>(g.code) >> 8);
    w.Add(8, static_cast<unsigned>(g.code) & 0xFF);
    w.Add(8, static_cast<unsigned>(std::min<std::size_t>(length, 255)));
    w.Add(f.width, box.width);
    w.Add(f.height, box.height);
    w.Add(f.x, box.x + (1 << (f.x - 1)));
    w.Add(f.y, box.y + (1 << (f.y - 1)));
    w.Add(f.advance, g.advance + (1 << (f.advance - 1)));
    AddRuns(runs, zeroBits, oneBits, [&](int count, unsigned value) { w.Add(count, value); });
    return w.Bytes();
}

}  // namespace

namespace {

U8g2Bytes EncodeGlyphs(const UnicodeFont& font) {
    std::vector<PlacedGlyph> glyphs;
    std::vector<Box> boxes;
    for (const auto& [codePoint, glyph] : font.Glyphs()) {
        if (codePoint > kU8g2LastCode) {
            U8g2Bytes out;
            out.error = "u8g2 holds codes up to " + std::to_string(kU8g2LastCode) + ", not " +
                        std::to_string(codePoint) +
                        ": choose the characters with --chars or --range";
            return out;
        }
        PlacedGlyph ink = CroppedToInk(glyph);
        const Box box = BoxOf(glyph, ink);
        // Refused before the next is cropped: a font the format cannot hold
        // is not held twice to say so.
        if (std::string why = FieldRefusal(ink, box); !why.empty()) {
            U8g2Bytes out;
            out.error = std::move(why);
            return out;
        }
        glyphs.push_back(std::move(ink));
        boxes.push_back(box);
    }
    // The box around every glyph, grown from the first one's; as the
    // converter grows it, its left column reaches no farther right than the
    // advance of any glyph after the first.
    Box most = boxes.empty() ? Box{} : boxes.front();
    FieldBits f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const int left = i == 0 ? b.x : std::min({most.x, b.x, glyphs[i].advance});
        const int bottom = std::min(most.y, b.y);
        const int right = std::max(most.x + most.width, b.x + b.width);
        const int top = std::max(most.y + most.height, b.y + b.height);
        most = {left, bottom, right - left, top - bottom};
        f.width = std::max(f.width, UnsignedBits(b.width));
        f.height = std::max(f.height, UnsignedBits(b.height));
        f.x = std::max(f.x, SignedBits(b.x));
        f.y = std::max(f.y, SignedBits(b.y));
        f.advance = std::max(f.advance, SignedBits(glyphs[i].advance));
    }
    std::vector<std::vector<std::pair<int, int>>> runs;
    for (const PlacedGlyph& g : glyphs) runs.push_back(Runs(g));
    int bestZeros = kFewestRunBits, bestOnes = kFewestRunBits;
    std::size_t smallest = SIZE_MAX;
    for (int zeros = kFewestRunBits; zeros <= kMostZeroBits; ++zeros)
        for (int ones = kFewestRunBits; ones <= kMostOneBits; ++ones) {
            // A pair is left as soon as it takes no fewer bytes than the best
            // so far (BM_ExportFormat/u8g2).
            std::size_t size = 0;
            for (std::size_t i = 0; i < runs.size() && size < smallest; ++i)
                size += GlyphSize(runs[i], f, zeros, ones);
            if (size < smallest) {
                smallest = size;
                bestZeros = zeros;
                bestOnes = ones;
            }
        }

    // Each mark as the font measures or keeps it, else as the converter
    // falls back: '(' to 'A' (or '1') and 'g', the rest to 0.
    const GlyphMarks marks = MarksOf(font);
    const int ascentA = marks.ascentA.value_or(0);
    const int descentG = marks.descentG.value_or(0);
    const int ascentParenthesis = marks.ascentParenthesis.value_or(ascentA);
    const int descentParenthesis = marks.descentParenthesis.value_or(descentG);

    U8g2Bytes out;
    out.error = HeaderRefusal(most, ascentA, descentG, ascentParenthesis, descentParenthesis);
    if (!out.error.empty()) return out;
    std::vector<std::uint8_t>& bytes = out.bytes;
    const int header[] = {static_cast<int>(glyphs.size()),
                          0,  // each glyph's own box
                          bestZeros,
                          bestOnes,
                          f.width,
                          f.height,
                          f.x,
                          f.y,
                          f.advance,
                          most.width,
                          most.height,
                          most.x,
                          most.y,
                          ascentA,
                          descentG,
                          ascentParenthesis,
                          descentParenthesis,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0};  // where 'A', 'a' and the Unicode table start
    for (const int value : header) bytes.push_back(static_cast<std::uint8_t>(value));
    const auto place = [&](std::size_t field, std::size_t at) {
        bytes[field] = static_cast<std::uint8_t>(at >> 8);
        bytes[field + 1] = static_cast<std::uint8_t>(at & 0xFF);
    };
    // The glyphs of codes up to 255 in the 8-bit table, the rest after it.
    std::vector<std::vector<std::uint8_t>> unicode;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int code = glyphs[i].code;
        const bool wide = code > kMaxCode;
        auto glyph = EncodeGlyph(glyphs[i], boxes[i], runs[i], f, bestZeros, bestOnes, wide);
        if (glyph.size() > kU8g2LargestGlyph) {
            out.error = "the glyph of code " + std::to_string(code) + " takes " +
                        std::to_string(glyph.size()) + " bytes in u8g2's format, more than " +
                        std::to_string(kU8g2LargestGlyph);
            return out;
        }
        if (wide) {
            unicode.push_back(std::move(glyph));
            continue;
        }
        if (code == 'A') place(17, bytes.size() - kU8g2HeaderSize);
        if (code == 'a') place(19, bytes.size() - kU8g2HeaderSize);
        bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    }
    bytes.insert(bytes.end(), {0, 0});  // the end of the 8-bit table
    place(21, bytes.size() - kU8g2HeaderSize);
    // The Unicode table: a lookup entry for each block of glyphs (how far on
    // the block starts, the last code in it; the last entry's code 0xFFFF),
    // then the glyphs, each code in two bytes, and a code of 0 at the end.
    const std::size_t blocks = std::max<std::size_t>(1, unicode.size() / kU8g2GlyphsPerLookup);
    std::size_t skip = 4 * blocks;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t first = block * kU8g2GlyphsPerLookup;
        const std::size_t last =
            block + 1 == blocks ? unicode.size() : first + kU8g2GlyphsPerLookup;
        const unsigned lastCode =
            block + 1 == blocks ? 0xFFFF : unicode[last - 1][0] << 8 | unicode[last - 1][1];
        bytes.insert(
            bytes.end(),
            {static_cast<std::uint8_t>(skip >> 8), static_cast<std::uint8_t>(skip & 0xFF),
             static_cast<std::uint8_t>(lastCode >> 8), static_cast<std::uint8_t>(lastCode & 0xFF)});
        skip = 0;
        for (std::size_t i = first; i < last; ++i) skip += unicode[i].size();
    }
    for (const auto& glyph : unicode) bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    bytes.insert(bytes.end(), {0, 0});
    return out;
}

}  // namespace

UnicodeFont BlanksAtCellTop(const UnicodeFont& font) {
    UnicodeFont glyphs = font;
    if (!font.cell) return glyphs;
    std::vector<PlacedGlyph> blanks;
    for (const auto& [codePoint, glyph] : glyphs.Glyphs())
        if (CroppedToInk(glyph).Empty()) blanks.push_back(glyph);
    for (PlacedGlyph& blank : blanks) {
        blank.x = 0;
        blank.top = -font.cell->baselineRow;
        blank.width = blank.height = 0;
        blank.dots.clear();
        glyphs.SetGlyph(std::move(blank));  // an empty box fits anywhere
    }
    return glyphs;
}

U8g2Bytes EncodeU8g2(const UnicodeFont& font, const std::optional<GlyphMarks>& marks) {
    if (!font.cell && !marks) return EncodeGlyphs(font);
    // Copied to move its blanks or take the marks: an image map's font is small.
    UnicodeFont placed = BlanksAtCellTop(font);
    if (marks) placed.marks = *marks;
    return EncodeGlyphs(placed);
}

namespace {

struct Header {
    int zeroBits, oneBits, width, height, x, y, advance;
};

// One glyph's box and runs, from the byte after its code and length.
std::string DecodeGlyph(const std::string& bytes, std::size_t from, std::size_t to, const Header& h,
                        PlacedGlyph& g) {
    BitReader r(bytes, from, to);
    unsigned width = 0, height = 0;
    int x = 0, y = 0;
    if (!r.Get(h.width, width) || !r.Get(h.height, height) || !r.GetSigned(h.x, x) ||
        !r.GetSigned(h.y, y) || !r.GetSigned(h.advance, g.advance))
        return "its box runs past its entry";
    g.x = x;
    g.width = static_cast<int>(width);
    g.height = static_cast<int>(height);
    g.top = -(y + g.height - 1);
    if (width == 0) {
        // A blank glyph stands where its box's bottom row would be, so that
        // it is written back there.
        g.width = g.height = 0;
        g.top = 1 - y;
        return "";
    }
    if (height == 0) return "a box with no rows";
    g.dots.assign(static_cast<std::size_t>(width) * height, 0);
    std::size_t at = 0;
    const std::size_t all = g.dots.size();
    // Pairs of runs until the box is full; a 1 after a pair repeats it.
    while (at < all) {
        unsigned zeros = 0, ones = 0, again = 0;
        if (!r.Get(h.zeroBits, zeros) || !r.Get(h.oneBits, ones))
            return "its dots run past its entry";
        do {
            at += zeros;
            for (unsigned i = 0; i < ones; ++i, ++at)
                if (at < all) g.dots[at] = 1;
            if (at > all && ones > 0) return "a run of dots leaves its box";
            if (!r.Get(1, again)) return "its dots run past its entry";
        } while (again && at < all);
    }
    return "";
}

}  // namespace

bool HasU8g2Header(const std::string& bytes) {
    return bytes.size() >= kU8g2HeaderSize + 2 && BeginsAsU8g2(bytes);
}

bool BeginsAsU8g2(const std::string& bytes) {
    if (bytes.size() < 3 || static_cast<unsigned char>(bytes[1]) > 3) return false;
    for (std::size_t field = 2; field <= 8 && field < bytes.size(); ++field) {
        const int bits = static_cast<unsigned char>(bytes[field]);
        const bool mayBeNone = field == 4 || field == 5;  // all glyphs empty
        if (bits > 8 || (bits == 0 && !mayBeNone)) return false;
    }
    return true;
}

U8g2Glyphs DecodeU8g2(const std::string& bytes) {
    U8g2Glyphs out;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (BeginsAsU8g2(bytes) && bytes.size() < kU8g2HeaderSize + 2) {
        // The header, then at least the end of the 8-bit table.
        out.error = "its " + std::to_string(bytes.size()) +
                    " bytes are too few for a u8g2 font: the header alone takes " +
                    std::to_string(kU8g2HeaderSize) + ", and the glyph table follows it";
        return out;
    }
    if (!HasU8g2Header(bytes)) {
        out.error = "no u8g2 font header";
        return out;
    }
    const Header h{byte(2), byte(3), byte(4), byte(5), byte(6), byte(7), byte(8)};
    const auto signedByte = [&](std::size_t i) { return static_cast<int>(byte(i) ^ 0x80) - 0x80; };
    out.marks = {signedByte(13), signedByte(14), signedByte(15), signedByte(16)};
    // An entry: the code in codeBytes bytes, the entry's length, the glyph.
    const auto entry = [&](std::size_t at, std::size_t codeBytes) -> std::string {
        const std::size_t length = byte(at + codeBytes);
        const std::size_t end = at + length;
        if (length < codeBytes + 1 || end > bytes.size()) return "an entry runs past the end";
        PlacedGlyph g;
        g.code = codeBytes == 1 ? byte(at) : byte(at) << 8 | byte(at + 1);
        const std::string why = DecodeGlyph(bytes, at + codeBytes + 1, end, h, g);
        if (!why.empty()) return "the glyph of code " + std::to_string(g.code) + ": " + why;
        out.glyphs.push_back(std::move(g));
        return "";
    };
    // The 8-bit table ends at an entry of length 0.
    std::size_t at = kU8g2HeaderSize;
    std::vector<std::size_t> starts;  // of its entries, at most kCodeCount
    for (;;) {
        if (at + 2 > bytes.size()) {
            out.error = "its 8-bit table has no end";
            return out;
        }
        if (byte(at + 1) == 0) break;
        if (out.glyphs.size() == static_cast<std::size_t>(kCodeCount)) {
            out.error = "more than " + std::to_string(kCodeCount) + " glyphs in its 8-bit table";
            return out;
        }
        starts.push_back(at);
        out.error = entry(at, 1);
        if (!out.error.empty()) return out;
        at += byte(at + 1);
    }
    // The library looks for A to z from where the header says they start:
    // at an entry, with no glyph it looks for before it.
    for (const auto& [field, first] : {std::pair{17, 'A'}, {19, 'a'}}) {
        const std::size_t from = kU8g2HeaderSize + (byte(field) << 8 | byte(field + 1));
        const auto entry = std::find(starts.begin(), starts.end(), from);
        if (from != at && entry == starts.end()) {
            out.error = "its header starts the search for " + std::string(1, first) + " at byte " +
                        std::to_string(from) + ", which begins no entry of its " + "8-bit table";
            return out;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(entry - starts.begin()); ++i)
            if (out.glyphs[i].code >= first) {
                out.error = "its header starts the search for " + std::string(1, first) +
                            " at byte " + std::to_string(from) + ", past the glyph of code " +
                            std::to_string(out.glyphs[i].code) + ", which the library would miss";
                return out;
            }
    }
    // The Unicode table: its glyphs start as far on as its first lookup
    // entry says, and end at a code of 0. A font cut after the 8-bit table
    // has none, and so does one whose header places no table.
    const std::size_t unicodeAt = byte(21) << 8 | byte(22);
    const std::size_t table = kU8g2HeaderSize + unicodeAt;
    if (unicodeAt == 0) return out;
    if (table < at + 2) {
        out.error = "its Unicode table starts inside its 8-bit table";
        return out;
    }
    if (table > bytes.size()) {
        out.error = "its header places its Unicode table at byte " + std::to_string(table) +
                    ", past its end at byte " + std::to_string(bytes.size());
        return out;
    }
    // The 8-bit table's end mark (an entry of length 0) is the Unicode
    // table's start: bytes between are glyphs the library never reaches.
    if (table > at + 2) {
        out.error = "its 8-bit table ends at byte " + std::to_string(at) +
                    " (an entry of length 0), but its Unicode table starts at byte " +
                    std::to_string(table) + ": the bytes between are never read";
        return out;
    }
    if (table == bytes.size() || (table + 1 == bytes.size() && byte(table) == 0)) return out;
    if (table + 4 > bytes.size()) {
        out.error =
            "its Unicode table's lookup at byte " + std::to_string(table) + " runs past the end";
        return out;
    }
    at = table + (byte(table) << 8 | byte(table + 1));
    const std::size_t eightBit = out.glyphs.size();
    for (;;) {
        // The last 0 of a font kept as a string is the string's own.
        if (at + 1 == bytes.size() && byte(at) == 0) break;
        if (at + 2 > bytes.size()) {
            out.error = "its Unicode table has no end";
            return out;
        }
        if (byte(at) == 0 && byte(at + 1) == 0) break;
        if (at + 3 > bytes.size()) {
            out.error = "an entry runs past the end";
            return out;
        }
        out.error = entry(at, 2);
        if (!out.error.empty()) return out;
        at += byte(at + 2);
        if (out.glyphs.size() > eightBit + 1 &&
            out.glyphs.back().code <= out.glyphs.end()[-2].code) {
            out.error = "its Unicode table holds code " + std::to_string(out.glyphs.back().code) +
                        " out of order";
            return out;
        }
    }
    return out;
}

}  // namespace dotsmith
