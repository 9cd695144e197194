/*
 * Writes a UnicodeFont as an LVGL binary font and reads one back. The writer measures all glyphs
 * first, since the head's bit widths hold for the whole font, then builds glyf, loca, cmap and
 * kern, and fills the head last from what they needed. The reader follows the tables by their
 * sizes, checks the head before using its widths, maps codes to glyph ids, decodes the glyphs
 * those ids name and then adds the kerning between their codes. Both sides share the glyph id as
 * the key between tables, with id 0 kept for no glyph.
 */
#include "LvglBinary.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "fontmap/GlyphInk.h"
#include "fontmap/Kerning.h"
#include "formats/bytes/BitWidths.h"
#include "formats/lvgl/LvglBitmaps.h"
#include "formats/lvgl/LvglCmaps.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/lvgl/LvglKerning.h"
#include "formats/lvgl/LvglRle.h"

namespace dotsmith {

namespace {

// The head table as LVGL reads it: its size and name, then 40 bytes.
constexpr std::size_t kBinHeadBytes = 48;
// Each table's size and name; a cmap subtable's header.
constexpr std::size_t kBinTableHeader = 8, kBinSubtableBytes = 16;
// Glyph ids are 16 bits (the character maps' and the kerning's), 0 counting.
constexpr std::uint32_t kBinMostGlyphIds = 0x10000;
// The largest advance read, in 1/16 dot: what a glyph's rounding to whole dots takes.
constexpr long long kBinMostParts = std::numeric_limits<int>::max() - kAdvanceParts;
// cmap format types, as lv_font_fmt_txt_cmap_type_t numbers them.
enum BinCmapType { kFormat0Full = 0, kSparseFull = 1, kFormat0Tiny = 2, kSparseTiny = 3 };
// kern format types.
constexpr int kBinKernPairs = 0, kBinKernClasses = 3;

// Only the low 8 bits are kept, so a negative number cast to unsigned comes out in two's
// complement: -2 becomes FE.
void PutU8(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
}
// Low byte first, which BinFile::U16 and U32 undo.
void PutU16(std::string& out, unsigned value) {
    PutU8(out, value);
    PutU8(out, value >> 8);
}
void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
void PadTo4(std::string& out) {
    while (out.size() % 4) out += '\0';
}

// A table: its size (the whole table's, padded to 4 bytes), its name, its body.
std::string BinTable(const char* name, std::string body) {
    std::string table;
    // The size counts the 8 bytes of header and the padding: a body of 5 bytes gives (8 + 5 + 3) /
    // 4 * 4 = 16. The next table is looked for at that distance, so it must agree with what PadTo4
    // adds.
    PutU32(table, static_cast<std::uint32_t>((kBinTableHeader + body.size() + 3) / 4 * 4));
    table += name;
    table += body;
    PadTo4(table);
    return table;
}

// Bits written from the highest of each byte, as the loaders read them.
class BinBits {
public:
    // Takes the lowest bits of value, the highest of them first; bits above that count are
    // dropped, which lets a signed field be passed as its two's complement. The count must not
    // exceed 32.
    void Put(std::uint32_t value, int bits) {
        while (bits-- > 0) {
            // A new byte is begun only when a bit needs it, so a field list that fills its bytes
            // exactly leaves no empty one behind.
            if (used_ % 8 == 0) bytes_.push_back(0);
            if (value >> bits & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> used_ % 8);
            ++used_;
        }
    }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

}  // namespace

LvglBitmapCoding LvglPlainCoding() {
    return {0, LvglPackedRows};
}

LvglBitmapCoding LvglCompressedCoding(const UnicodeFont& font) {
    // The coding is picked from the font's inked glyphs by the same choice LvglBitmapsOf makes.
    // The id returned goes into the head, and it must agree with the flag given to
    // LvglRleCompressed: 1 goes with true and 2 with false, as DecodedGlyph expands them.
    const LvglBitmapFormat format = LvglBitmapsOf(LvglInkedGlyphs(font), font.depth, true).format;
    if (format == LvglBitmapFormat::Compressed)
        return {1, [](const PlacedGlyph& glyph, int bpp) {
                    return LvglRleCompressed(glyph.dots, glyph.width, bpp, true);
                }};
    return {2, [](const PlacedGlyph& glyph, int bpp) {
                return LvglRleCompressed(glyph.dots, glyph.width, bpp, false);
            }};
}

namespace {

// The file, or with measured only its size (the glyphs' bitmaps, the most
// of it, counted as they are coded and never held).
std::string BuildLvglBinary(const UnicodeFont& font, const LvglBitmapCoding& coding,
                            std::string& error, std::size_t* measured) {
    // Id 0 is taken by the empty glyph, so 65534 glyphs use ids up to 65534 and loca counts 65535.
    if (font.Size() >= 0xFFFF) {
        error = "LVGL holds at most 65534 glyphs a font, not " + std::to_string(font.Size()) +
                ": choose the characters with --chars or --range";
        return "";
    }
    // The descent is stored negated in a signed field: 0x8000 becomes -0x8000, the lowest value it
    // holds, and -0x7FFF becomes 0x7FFF.
    if (font.ascent < 0 || font.ascent > 0xFFFF || font.descent < -0x7FFF ||
        font.descent > 0x8000) {
        error = "the line's " + std::to_string(font.ascent) + " dots above the baseline and " +
                std::to_string(font.descent) + " below lie beyond the head's 16-bit fields";
        return "";
    }
    std::vector<PlacedGlyph> glyphs;
    std::vector<int> codes;
    bool fine = false;  // an advance between whole dots
    // The boxes only: each glyph's dots are cropped again as it is written,
    // so that the font is never held twice.
    for (const auto& [code, glyph] : font.Glyphs()) {
        PlacedGlyph box = CroppedToInk(glyph);
        box.dots = std::vector<std::uint8_t>();
        glyphs.push_back(std::move(box));
        codes.push_back(code);
        error = LvglGlyphRefusal(glyphs.back());
        if (!error.empty()) return "";
        // One advance with a fraction is enough to write all of them in 1/16 dot, as the head has
        // a single format for the whole font.
        fine = fine || glyph.FineAdvance() % kAdvanceParts != 0;
    }
    // Sizes, the monospaced test and the written fields must all use this one unit: an advance of
    // 8 dots is 8 in a font of whole dots and 128 in a fine one.
    const auto advanceOf = [fine](const PlacedGlyph& g) {
        return fine ? g.FineAdvance() : g.advance;
    };

    // The fewest bits each field takes, then whole bytes for a glyph's
    // fields: LVGL 8.0's loader misplaces the last bits of a bitmap that
    // starts within a byte.
    int xyBits = 1, whBits = 1, advanceBits = 0;
    bool monospaced = true;
    int minY = 0, maxY = 0;
    for (const PlacedGlyph& g : glyphs) {
        // The second offset is that of the box's lowest row, counted upwards from the baseline,
        // not of its top.
        const auto [x, y] = LvglBoxOffsets(g);
        xyBits = std::max({xyBits, SignedBits(x), SignedBits(y)});
        whBits = std::max({whBits, UnsignedBits(g.width), UnsignedBits(g.height)});
        advanceBits = std::max(advanceBits, UnsignedBits(advanceOf(g)));
        monospaced = monospaced && advanceOf(g) == advanceOf(glyphs.front());
        if (g.width) {
            minY = std::min(minY, y);
            maxY = std::max(maxY, y + g.height);
        }
    }
    // A shared advance is moved into the head, whose field has 16 bits; a larger one stays with
    // the glyphs. The test for an empty list guards front().
    monospaced = monospaced && !glyphs.empty() && advanceOf(glyphs.front()) <= 0xFFFF;
    advanceBits = monospaced ? 0 : std::max(advanceBits, 1);
    // With 7 advance bits, 3 for each offset and 4 for each side, the sum is 21 and the rest 5, so
    // the advance grows by 3 to reach 24. Without an advance, offsets of 4 and sides of 5 give 18,
    // rest 2, and each side grows by 3, again to 24.
    if (const int rest = (advanceBits + 2 * xyBits + 2 * whBits) % 8; rest != 0) {
        if (advanceBits)
            advanceBits += 8 - rest;
        else
            whBits += (8 - rest) / 2;  // two fields of an even rest
    }

    std::map<int, int> ids;
    // Ids follow code order from 1. The loop that fills glyf and the cmap must keep to the same
    // order, or codes would show other glyphs.
    for (std::size_t i = 0; i < codes.size(); ++i) ids.emplace(codes[i], static_cast<int>(i) + 1);
    // A scale of 0 in the choice stands for no kerning below: no kern table is written and the
    // head counts one table fewer.
    const LvglKerningChoice kerning =
        ChooseLvglKerning(font.kerning, ids, static_cast<int>(codes.size()), error);
    if (!error.empty()) return "";
    // 255 glyphs still end at id 255, which fits a byte; one more needs two bytes for each id of a
    // kerning pair.
    const bool wideIds = codes.size() > 0xFF;

    // glyf: id 0 holds nothing, then each glyph's fields and bitmap.
    std::string glyf;
    // Counted apart from glyf, which stays empty when only measuring, so that offsets and table
    // size come out the same either way.
    std::size_t glyfSize = 0;
    if (!measured) {
        std::size_t plainBytes = 0;  // about what the glyphs take: no growing by copies
        for (const PlacedGlyph& g : glyphs)
            plainBytes += 8 + (static_cast<std::size_t>(g.width) * g.height * font.depth + 7) / 8;
        glyf.reserve(plainBytes);
    }
    // Id 0 starts right after the table's header, and glyph 1 starts there too. Its data is
    // therefore empty, since a glyph ends where the next one begins.
    std::vector<std::uint32_t> offsets = {static_cast<std::uint32_t>(kBinTableHeader)};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const PlacedGlyph& g = glyphs[i];
        offsets.push_back(static_cast<std::uint32_t>(kBinTableHeader + glyfSize));
        const auto [x, y] = LvglBoxOffsets(g);
        BinBits bits;
        // Left out when monospaced; a reader then takes the head's default advance.
        if (advanceBits) bits.Put(static_cast<std::uint32_t>(advanceOf(g)), advanceBits);
        // A negative offset keeps its low bits: -3 in 4 bits is 1101, which GetSigned turns back
        // into -3.
        bits.Put(static_cast<std::uint32_t>(x), xyBits);
        bits.Put(static_cast<std::uint32_t>(y), xyBits);
        bits.Put(static_cast<std::uint32_t>(g.width), whBits);
        bits.Put(static_cast<std::uint32_t>(g.height), whBits);
        std::vector<std::uint8_t>& bytes = bits.Bytes();
        // The fields fill whole bytes, so the bitmap's bytes can follow them without shifting. A
        // glyph without dots is its fields alone.
        if (g.width > 0 && g.height > 0) {
            const std::vector<std::uint8_t> bitmap =
                coding.encode(CroppedToInk(*font.Glyph(codes[i])), font.depth);
            bytes.insert(bytes.end(), bitmap.begin(), bitmap.end());
        }
        glyfSize += bytes.size();
        if (!measured) glyf.append(bytes.begin(), bytes.end());
    }
    // LVGL's decompressor reads a byte ahead of the bits it takes, past the
    // last glyph's too: that byte is the last glyph's.
    if (coding.compressionId != 0 && !glyphs.empty()) {
        ++glyfSize;
        if (!measured) glyf += '\0';
    }
    // The same rounding as in BinTable, done by hand because this table is not built through it.
    const std::size_t glyfTableBytes = (kBinTableHeader + glyfSize + 3) / 4 * 4;
    // No offset exceeds the table's size, so 16 bits do for all of them while the size itself
    // fits.
    const bool longOffsets = glyfTableBytes > 0xFFFF;

    std::string loca;
    // The count includes id 0, so it is one more than the number of glyphs.
    PutU32(loca, static_cast<std::uint32_t>(offsets.size()));
    for (const std::uint32_t offset : offsets)
        longOffsets ? PutU32(loca, offset) : PutU16(loca, offset);

    // cmap: the subtables' headers, then their lists, each at a place from
    // the table's start.
    const std::vector<LvglCmap> cmaps = LvglCmapsOf(codes);
    std::string heads, lists;
    // 12 bytes and 16 for each header: with two subtables the lists start at byte 44. That is a
    // multiple of 4, and padding each list keeps the next one aligned as well.
    const std::size_t listsStart = kBinTableHeader + 4 + kBinSubtableBytes * cmaps.size();
    for (const LvglCmap& cmap : cmaps) {
        // A range without gaps needs no list, so its place is 0.
        PutU32(heads, cmap.sparse ? static_cast<std::uint32_t>(listsStart + lists.size()) : 0);
        PutU32(heads, static_cast<std::uint32_t>(cmap.start));
        PutU16(heads, static_cast<unsigned>(cmap.length));
        PutU16(heads, static_cast<unsigned>(cmap.firstId));
        // For a sparse map this is the number of codes listed, while the length before it is the
        // span they lie in.
        PutU16(heads, static_cast<unsigned>(cmap.sparse ? cmap.offsets.size() : cmap.length));
        PutU8(heads, cmap.sparse ? kSparseTiny : kFormat0Tiny);
        PutU8(heads, 0);
        for (const int offset : cmap.offsets) PutU16(lists, static_cast<unsigned>(offset));
        PadTo4(lists);
    }
    std::string cmapBody;
    PutU32(cmapBody, static_cast<std::uint32_t>(cmaps.size()));
    cmapBody += heads + lists;

    std::string kern;
    if (kerning.scale != 0) {
        PutU8(kern, kerning.classes ? kBinKernClasses : kBinKernPairs);
        // Fills the format up to 4 bytes; the counts that follow are read from there.
        kern.append(3, '\0');
        if (kerning.classes) {
            // First the number of glyph ids the class lists cover, then the number of classes on
            // each side. The lists follow in the order left, right, values, which ReadKern relies
            // on to find them.
            PutU16(kern, static_cast<unsigned>(kerning.leftClasses.size()));
            PutU8(kern, static_cast<unsigned>(kerning.lefts));
            PutU8(kern, static_cast<unsigned>(kerning.rights));
            for (const auto* list :
                 {&kerning.leftClasses, &kerning.rightClasses, &kerning.classValues})
                for (const int value : *list) PutU8(kern, static_cast<unsigned>(value));
        } else {
            PutU32(kern, static_cast<std::uint32_t>(kerning.pairValues.size()));
            // All the pairs' ids come first and their values after, in the same order, so value i
            // belongs to ids 2i and 2i + 1.
            for (const int id : kerning.pairIds)
                wideIds ? PutU16(kern, static_cast<unsigned>(id))
                        : PutU8(kern, static_cast<unsigned>(id));
            for (const int value : kerning.pairValues) PutU8(kern, static_cast<unsigned>(value));
        }
    }

    std::string head;
    PutU32(head, 1);  // the version, which no loader reads
    // The count leaves out the head itself: cmap, loca and glyf make 3, the kerning a fourth.
    PutU16(head, kerning.scale != 0 ? 4 : 3);
    // Ascent and descent may each fit their field and their sum not: 65535 and 10 are written as
    // 65535.
    PutU16(head, static_cast<unsigned>(std::min(font.ascent + font.descent, 0xFFFF)));
    PutU16(head, static_cast<unsigned>(font.ascent));
    PutU16(head, static_cast<unsigned>(-font.descent));
    PutU16(head, static_cast<unsigned>(font.ascent));  // typographic ascent
    PutU16(head, static_cast<unsigned>(-font.descent));
    PutU16(head, 0);  // line gap
    // Lowest and highest reach of the inked boxes, both starting from 0, so a font that stays
    // above its baseline has 0 here.
    PutU16(head, static_cast<unsigned>(std::clamp(minY, -0x8000, 0x7FFF)));
    PutU16(head, static_cast<unsigned>(std::clamp(maxY, -0x8000, 0x7FFF)));
    PutU16(head, monospaced ? static_cast<unsigned>(advanceOf(glyphs.front())) : 0);
    PutU16(head, static_cast<unsigned>(kerning.scale));
    PutU8(head, longOffsets ? 1 : 0);
    PutU8(head, wideIds ? 1 : 0);
    PutU8(head, fine ? 1 : 0);
    PutU8(head, static_cast<unsigned>(font.depth));
    PutU8(head, static_cast<unsigned>(xyBits));
    PutU8(head, static_cast<unsigned>(whBits));
    PutU8(head, static_cast<unsigned>(advanceBits));
    PutU8(head, static_cast<unsigned>(coding.compressionId));
    PutU8(head, 0);  // no subpixels
    PutU8(head, 0);
    PutU16(head, 0);  // underline position and thickness
    PutU16(head, 0);
    static_assert(kBinHeadBytes == kBinTableHeader + 40, "the head LVGL reads");

    // Tables carry no directory, so this order, with glyf and then kern after it, is how a reader
    // finds them.
    std::string file = BinTable("head", std::move(head)) + BinTable("cmap", std::move(cmapBody)) +
                       BinTable("loca", std::move(loca));
    const std::string kernTable = kerning.scale != 0 ? BinTable("kern", std::move(kern)) : "";
    if (measured) {
        *measured = file.size() + glyfTableBytes + kernTable.size();
        return "";
    }
    // The glyphs' table, the most of the file, is copied once, into its place.
    file.reserve(file.size() + glyfTableBytes + kernTable.size());
    // The header BinTable would have written, put straight into the file.
    PutU32(file, static_cast<std::uint32_t>(glyfTableBytes));
    file += "glyf";
    file += glyf;
    PadTo4(file);
    file += kernTable;
    return file;
}

}  // namespace

std::string WriteLvglBinary(const UnicodeFont& font, const LvglBitmapCoding& coding,
                            std::string& error) {
    return BuildLvglBinary(font, coding, error, nullptr);
}

std::optional<std::size_t> LvglBinaryBytes(const UnicodeFont& font,
                                           const LvglBitmapCoding& coding) {
    std::string error;
    // A refusal leaves bytes at 0, so the error, not the size, tells whether the font can be
    // written.
    std::size_t bytes = 0;
    BuildLvglBinary(font, coding, error, &bytes);
    if (!error.empty()) return std::nullopt;
    return bytes;
}

bool IsLvglBinaryFont(std::string_view data) {
    // The size's highest byte is 0 below 16 MB, and text holds no NUL.
    return data.size() >= kBinTableHeader && data[3] == '\0' && data.substr(4, 4) == "head";
}

namespace {

// The file's numbers, each read only where the file holds it.
class BinFile {
public:
    explicit BinFile(std::string_view data) : data_(data) {}
    std::size_t Size() const { return data_.size(); }
    bool Holds(std::size_t at, std::size_t bytes) const {
        // Subtracting instead of adding at and bytes keeps a huge size taken from the file from
        // wrapping round and passing.
        return at <= data_.size() && bytes <= data_.size() - at;
    }
    // Not checked here: a caller must have asked Holds, or compared against a table's size, before
    // it reads.
    unsigned U8(std::size_t at) const { return static_cast<unsigned char>(data_[at]); }
    unsigned U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    int S16(std::size_t at) const {
        const unsigned value = U16(at);
        // FFFE is 65534 and becomes -2.
        return value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
    }
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    std::string_view Bytes(std::size_t at, std::size_t bytes) const {
        return data_.substr(at, bytes);
    }

private:
    std::string_view data_;
};

// A table found where the one before it ends.
struct BinPlace {
    std::size_t start = 0, size = 0;
};

// The table called name at start: its size within the file, or why not.
std::string FindTable(const BinFile& file, std::size_t start, const char* name, std::size_t least,
                      BinPlace& place) {
    const std::string table = name;
    // The header is checked to be there before its name and size are read.
    if (!file.Holds(start, kBinTableHeader) || file.Bytes(start + 4, 4) != table)
        return "no " + table + " table " +
               (start == 0
                    ? std::string("at the file's start")
                    : "at byte " + std::to_string(start) + ", where the table before it ends");
    place = {start, file.U32(start)};
    // The size includes the header and must reach at least the fields the caller reads next;
    // beyond those, callers check against place.size themselves.
    if (place.size < least || !file.Holds(start, place.size))
        return table + ": its size " + std::to_string(place.size) + " is not " +
               std::to_string(least) + " to the " + std::to_string(file.Size() - start) +
               " bytes left of the file";
    return "";
}

// Bits from the highest of each byte, within the bytes given.
class BinBitReader {
public:
    explicit BinBitReader(std::string_view bytes) : bytes_(bytes) {}
    // Ask this before Get, which does not check for the end.
    std::size_t Left() const { return bytes_.size() * 8 - at_; }
    std::uint32_t Get(int bits) {
        std::uint32_t value = 0;
        for (; bits > 0; --bits, ++at_)
            value = value << 1 | (static_cast<unsigned char>(bytes_[at_ / 8]) >> (7 - at_ % 8) & 1);
        return value;
    }
    int GetSigned(int bits) {
        const std::uint32_t value = Get(bits);
        // Needs at least one bit, which HeadRefusal ensures for the offsets. In 4 bits, 13 has the
        // sign bit 8 set and becomes 13 - 16 = -3.
        const long long sign = 1LL << (bits - 1);
        return static_cast<int>(static_cast<long long>(value) - (value & sign ? sign * 2 : 0));
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The head's fields, at their places in the file.
struct BinHead {
    unsigned tables, ascent;
    int descent;
    unsigned defaultAdvance, kernScale, locaFormat, idFormat, advanceFormat, bpp, xyBits, whBits,
        advanceBits, compression, subpixels;
};

BinHead HeadOf(const BinFile& file) {
    // The values are listed in the order BinHead declares its fields, so a change to one must be
    // made in the other. The places count from the file's start, header included, and byte 42 is
    // the last one read; FindTable must have found the head's 48 bytes first.
    return {file.U16(12), file.U16(16), file.S16(18), file.U16(30), file.U16(32),
            file.U8(34),  file.U8(35),  file.U8(36),  file.U8(37),  file.U8(38),
            file.U8(39),  file.U8(40),  file.U8(41),  file.U8(42)};
}

// Why LVGL would not load the head as it was written, or empty.
std::string HeadRefusal(const BinHead& head) {
    const auto field = [](const char* name, unsigned value, const std::string& why) {
        return std::string("head: ") + name + " " + std::to_string(value) + " " + why;
    };
    if (head.bpp != 1 && head.bpp != 2 && head.bpp != 4 && head.bpp != 8)
        return field("bits per pixel", head.bpp, "is none of 1, 2, 4 and 8, which are read");
    if (head.compression > 2)
        return field("compression", head.compression,
                     "is none of 0 (plain), 1 and 2 (compressed), which are read");
    if (head.subpixels != 0)
        return field("subpixel mode", head.subpixels, "is a font for subpixels; none are read");
    if (head.locaFormat > 1) return field("index to loc format", head.locaFormat, "is not 0 or 1");
    if (head.idFormat > 1) return field("glyph id format", head.idFormat, "is not 0 or 1");
    if (head.advanceFormat > 1)
        return field("advance width format", head.advanceFormat, "is not 0 or 1");
    // An offset needs a bit for its sign, and 31 bits at most keep the values read within an int.
    if (head.xyBits < 1 || head.xyBits > 31)
        return field("glyph offset bits", head.xyBits, "are not 1 to 31");
    if (head.whBits > 31) return field("glyph size bits", head.whBits, "are not 0 to 31");
    if (head.advanceBits > 31)
        return field("advance width bits", head.advanceBits, "are not 0 to 31");
    if (head.tables < 3) return field("tables", head.tables, "are fewer than the 3 a font needs");
    return "";
}

// Each code and its glyph id, the first map that holds a code giving it, as
// LVGL looks through them; why not, when a map lies.
std::string MappedCodes(const BinFile& file, const BinPlace& cmap, std::uint32_t ids,
                        std::vector<std::pair<int, std::uint32_t>>& mapped) {
    const std::size_t at = cmap.start + kBinTableHeader;
    if (cmap.size < kBinTableHeader + 4) return "cmap: no count of its subtables";
    const std::uint32_t count = file.U32(at);
    // The count is limited before it is multiplied, so a wild number cannot wrap the product into
    // a size that fits.
    if (count > static_cast<std::uint32_t>(kLvglMostCmaps) ||
        kBinTableHeader + 4 + count * kBinSubtableBytes > cmap.size)
        return "cmap: " + std::to_string(count) + " subtables, where LVGL holds at most " +
               std::to_string(kLvglMostCmaps) + " and the table " +
               std::to_string((cmap.size - kBinTableHeader - 4) / kBinSubtableBytes);
    for (std::uint32_t m = 0; m < count; ++m) {
        const std::size_t h = at + 4 + m * kBinSubtableBytes;
        const std::uint32_t dataAt = file.U32(h), start = file.U32(h + 4);
        const unsigned length = file.U16(h + 8), firstId = file.U16(h + 10),
                       entries = file.U16(h + 12), type = file.U8(h + 14);
        const std::string sub = "cmap: subtable " + std::to_string(m + 1) + ": ";
        if (type > kSparseTiny)
            return sub + "format " + std::to_string(type) + " is none of 0 to 3";
        if (length == 0) continue;  // LVGL 9 finds no code in it
        // Start is tested alone first; added to the length unchecked, a number near the top of 32
        // bits could wrap round to a small code.
        if (start > static_cast<std::uint32_t>(kLastCodePoint) ||
            start + length - 1 > static_cast<std::uint32_t>(kLastCodePoint))
            return sub + "codes from " + std::to_string(start) + " run past U+10FFFF";
        const bool sparse = type == kSparseFull || type == kSparseTiny;
        // What the subtable's data holds, in bytes.
        const std::size_t listed = sparse ? entries : type == kFormat0Full ? length : 0;
        // Full format 0 has one byte for each code of the range. A sparse map has 2 bytes for each
        // code offset, and 2 more for its glyph when full: 10 entries take 20 or 40 bytes.
        const std::size_t dataBytes = type == kFormat0Full ? listed
                                      : sparse             ? listed * (type == kSparseFull ? 4 : 2)
                                                           : 0;
        if (dataBytes && (dataAt > cmap.size || dataBytes > cmap.size - dataAt))
            return sub + "its " + std::to_string(dataBytes) + " bytes of data at " +
                   std::to_string(dataAt) + " lie past the table's " + std::to_string(cmap.size);
        if (type == kFormat0Full && entries < length)
            return sub + std::to_string(entries) + " entries for a range of " +
                   std::to_string(length) + " codes";
        const std::size_t data = cmap.start + dataAt;
        unsigned before = 0;
        for (std::size_t i = 0; i < (sparse ? listed : length); ++i) {
            unsigned offset = static_cast<unsigned>(i);
            // Ids run on from firstId unless the format lists them, counting entries in a sparse
            // map and codes in a full range.
            std::uint32_t id = firstId + static_cast<std::uint32_t>(i);
            if (type == kFormat0Full) {
                // A 0 marks a code without a glyph, except in the first entry, where it means
                // firstId itself.
                if (i > 0 && file.U8(data + i) == 0) continue;  // no glyph
                id = firstId + file.U8(data + i);
            } else if (sparse) {
                offset = file.U16(data + 2 * i);
                if (offset >= length || (i > 0 && offset <= before))
                    return sub + "code offset " + std::to_string(offset) + " (entry " +
                           std::to_string(i + 1) + ") " +
                           (offset >= length ? "lies past its range of " + std::to_string(length)
                                             : "does not follow " + std::to_string(before) +
                                                   " upwards, as LVGL's search needs");
                before = offset;
                // The glyph offsets lie after the whole list of code offsets: with 10 entries, the
                // first is 20 bytes in.
                if (type == kSparseFull) id = firstId + file.U16(data + 2 * listed + 2 * i);
            }
            const int code = static_cast<int>(start + offset);
            // Id 0 is no glyph and ids is loca's count, so what passes here can index the offsets
            // without another check.
            if (id == 0 || id >= ids)
                return sub + CodePointName(code) + " maps to glyph " + std::to_string(id) +
                       ", where loca holds glyphs 1 to " + std::to_string(ids - 1);
            // Many overlapping subtables could list far more codes than Unicode has, so the list
            // is stopped at that number before it grows on.
            if (mapped.size() > static_cast<std::size_t>(kLastCodePoint))
                return "cmap: more than " + std::to_string(kLastCodePoint + 1) + " codes in all";
            mapped.emplace_back(code, id);
        }
    }
    // A code keeps the first glyph it is given.
    std::stable_sort(mapped.begin(), mapped.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The stable sort leaves equal codes in the order of their subtables, and unique keeps the
    // first of each run. An unstable sort could let a later map win.
    mapped.erase(std::unique(mapped.begin(), mapped.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 mapped.end());
    return "";
}

// The glyph of id, decoded from its data; why not, when the data is short.
std::string DecodedGlyph(const BinFile& file, const BinHead& head, const BinPlace& glyf,
                         const std::vector<std::uint32_t>& offsets, std::uint32_t id,
                         PlacedGlyph& g) {
    const std::uint32_t from = offsets[id];
    // A glyph ends where the next id begins, the last one at the table's end, so it also gets the
    // padding; the bits after a bitmap are not looked at.
    const std::uint32_t to = id + 1 < offsets.size() ? offsets[id + 1] : glyf.size;
    const std::string glyph = "glyf: glyph " + std::to_string(id) + ": ";
    // Offsets come straight from loca, so order and bounds are checked before any byte is taken.
    if (from < kBinTableHeader || from > to || to > glyf.size)
        return glyph + "its data from byte " + std::to_string(from) + " to " + std::to_string(to) +
               " lies outside the table's " + std::to_string(glyf.size);
    BinBitReader bits(file.Bytes(glyf.start + from, to - from));
    const std::size_t fields = head.advanceBits + 2 * head.xyBits + 2 * head.whBits;
    if (bits.Left() < fields)
        return glyph + "its " + std::to_string(to - from) + " bytes hold no " +
               std::to_string(fields) + " bits of its advance and box";
    // The default is in the same unit as a stored advance, so both are scaled alike below.
    const std::uint32_t advance =
        head.advanceBits ? bits.Get(static_cast<int>(head.advanceBits)) : head.defaultAdvance;
    g.x = bits.GetSigned(static_cast<int>(head.xyBits));
    const int bottom = bits.GetSigned(static_cast<int>(head.xyBits));
    const std::uint32_t width = bits.Get(static_cast<int>(head.whBits));
    const std::uint32_t height = bits.Get(static_cast<int>(head.whBits));
    if (width > static_cast<std::uint32_t>(kLargestGlyphSide) ||
        height > static_cast<std::uint32_t>(kLargestGlyphSide))
        return glyph + std::to_string(width) + " x " + std::to_string(height) +
               " dots, larger than " + std::to_string(kLargestGlyphSide) + " x " +
               std::to_string(kLargestGlyphSide);
    // Everything is brought to 1/16 dot in 64 bits: 8 whole dots are 128, while a fine 136 is 8
    // and a half.
    const long long parts = head.advanceFormat ? advance : advance * 16LL;
    if (parts > kBinMostParts)
        return glyph + "its advance of " + std::to_string(parts / kAdvanceParts) +
               " dots is beyond " + std::to_string(kBinMostParts / kAdvanceParts);
    g.advance = WholeDots(static_cast<int>(parts));
    // Kept only when there is a fraction; advances of whole dots leave fineAdvance as it was.
    if (parts % kAdvanceParts != 0) g.fineAdvance = static_cast<int>(parts);
    g.width = static_cast<int>(width);
    g.height = static_cast<int>(height);
    // The file gives the lowest row counted upwards, the font its top row counted downwards:
    // bottom -2 with height 10 gives top -7, rows -7 to 2.
    g.top = -(bottom + g.height - 1);
    const std::size_t dots = static_cast<std::size_t>(width) * height;
    if (head.compression != 0) {
        // The compressed stream takes the glyph's bytes after its fields.
        std::vector<std::uint8_t> stream;
        stream.reserve(bits.Left() / 8);
        while (bits.Left() >= 8) stream.push_back(static_cast<std::uint8_t>(bits.Get(8)));
        auto levels = LvglRleExpanded(stream, 0, g.width, g.height, static_cast<int>(head.bpp),
                                      head.compression == 1);
        if (!levels)
            return glyph + "its compressed bitmap of " + std::to_string(width) + " x " +
                   std::to_string(height) + " dots runs past its " + std::to_string(to - from) +
                   " bytes";
        g.dots = std::move(*levels);
        return "";
    }
    // The length is checked for the whole bitmap at once, since Get does not stop at the end.
    if (bits.Left() < dots * head.bpp)
        return glyph + "its bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
               " dots runs past its " + std::to_string(to - from) + " bytes";
    g.dots.resize(dots);
    // Dots follow one another with no padding between rows.
    for (std::uint8_t& level : g.dots) level = static_cast<std::uint8_t>(bits.Get(head.bpp));
    return "";
}

// The kerning table's pairs or classes into the font's kerning, between the
// codes of each glyph id.
std::string ReadKern(const BinFile& file, const BinHead& head, const BinPlace& kern,
                     std::uint32_t ids, const std::map<std::uint32_t, std::vector<int>>& codesOf,
                     Kerning& kerning) {
    const std::size_t at = kern.start + kBinTableHeader;
    const std::size_t size = kern.size - kBinTableHeader;
    const auto add = [&](std::uint32_t left, std::uint32_t right, unsigned byte) -> std::string {
        // Values are signed bytes: F0 is 240 - 256 = -16.
        const int value = byte >= 0x80 ? static_cast<int>(byte) - 0x100 : static_cast<int>(byte);
        const int parts = LvglKernParts(value, head.kernScale);
        const auto lefts = codesOf.find(left), rights = codesOf.find(right);
        // A pair that comes to nothing, or whose glyph no code shows, is passed over and is no
        // error.
        if (parts == 0 || lefts == codesOf.end() || rights == codesOf.end()) return "";
        // Several codes may share a glyph, and kerning is held between codes: 2 codes on the left
        // and 3 on the right make 6 pairs.
        for (const int l : lefts->second)
            for (const int r : rights->second)
                if (std::string why = kerning.Set(l, r, parts); !why.empty()) return "kern: " + why;
        return "";
    };
    if (size < 4) return "kern: no format";
    const unsigned format = file.U8(at);
    if (format == kBinKernPairs) {
        if (size < 8) return "kern: no count of its pairs";
        const std::uint32_t count = file.U32(at + 4);
        const std::size_t idBytes = head.idFormat ? 2 : 1;
        // Each pair takes two ids and a value byte, 3 or 5 bytes in all. Dividing the room left
        // avoids multiplying an unchecked count.
        if (count > (size - 8) / (2 * idBytes + 1))
            return "kern: " + std::to_string(count) + " pairs, beyond the table's " +
                   std::to_string(kern.size) + " bytes";
        const std::size_t values = at + 8 + count * 2 * idBytes;
        std::uint32_t lastLeft = 0, lastRight = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t p = at + 8 + i * 2 * idBytes;
            const std::uint32_t left = idBytes == 2 ? file.U16(p) : file.U8(p);
            const std::uint32_t right = idBytes == 2 ? file.U16(p + 2) : file.U8(p + 1);
            const std::string pair = "kern: pair " + std::to_string(i + 1) + " (" +
                                     std::to_string(left) + ", " + std::to_string(right) + ")";
            if (left == 0 || right == 0 || left >= ids || right >= ids)
                return pair + " names a glyph loca does not hold";
            // Compared by left id and then right, so (3, 9) may precede (4, 1). An equal pair is
            // refused as well, so none is given twice.
            if (i > 0 && std::pair{left, right} <= std::pair{lastLeft, lastRight})
                return pair + " does not follow the one before upwards, as LVGL's search needs";
            lastLeft = left;
            lastRight = right;
            if (std::string why = add(left, right, file.U8(values + i)); !why.empty()) return why;
        }
        return "";
    }
    if (format != kBinKernClasses)
        return "kern: format " + std::to_string(format) + " is neither 0 (pairs) nor 3 (classes)";
    if (size < 8) return "kern: no class counts";
    const std::uint32_t glyphs = file.U16(at + 4), lefts = file.U8(at + 6),
                        rights = file.U8(at + 7);
    if (glyphs < ids)
        return "kern: classes for " + std::to_string(glyphs) + " glyph ids, where LVGL looks one " +
               "up for each of loca's " + std::to_string(ids);
    // Both class lists have one byte for each glyph id, id 0 included, so they are indexed by the
    // id itself.
    const std::size_t left = at + 8, right = left + glyphs, values = right + glyphs;
    if (8 + 2 * std::size_t{glyphs} + lefts * rights > size)
        return "kern: its classes and values run past the table's " + std::to_string(kern.size) +
               " bytes";
    // Class 0 means no kerning on that side; slot 0 stays empty so that a class number is its own
    // index.
    std::vector<std::vector<std::uint32_t>> leftMembers(lefts + 1), rightMembers(rights + 1);
    for (std::uint32_t id = 1; id < ids; ++id) {
        const unsigned l = file.U8(left + id), r = file.U8(right + id);
        // Checked even for glyphs no code shows, and before the class is used as an index.
        if (l > lefts || r > rights)
            return "kern: glyph " + std::to_string(id) + "'s class " +
                   std::to_string(l > lefts ? l : r) + " is beyond the " +
                   std::to_string(l > lefts ? lefts : rights) + " its count gives";
        if (codesOf.count(id) == 0) continue;
        if (l) leftMembers[l].push_back(id);
        if (r) rightMembers[r].push_back(id);
    }
    for (std::uint32_t l = 1; l <= lefts; ++l)
        for (std::uint32_t r = 1; r <= rights; ++r) {
            // One row for each left class, numbered from 1: with 5 right classes, left 2 and right
            // 3 give value 5 + 2 = 7.
            const unsigned value = file.U8(values + (l - 1) * rights + (r - 1));
            if (value == 0) continue;
            for (const std::uint32_t a : leftMembers[l])
                for (const std::uint32_t b : rightMembers[r])
                    if (std::string why = add(a, b, value); !why.empty()) return why;
        }
    return "";
}

}  // namespace

SourceFont ReadLvglBinaryFont(std::string_view data) {
    SourceFont read;
    read.name = "the LVGL binary font";
    // Sets the error and drops the glyphs taken so far, so a refused file yields an empty font.
    const auto refused = [&read](std::string why) {
        read.error = std::move(why);
        read.font = UnicodeFont();
        return read;
    };
    const BinFile file(data);
    BinPlace headTable, cmap, loca, glyf, kern;
    if (std::string why = FindTable(file, 0, "head", kBinHeadBytes, headTable); !why.empty())
        return refused(why);
    // Only once FindTable has found 48 bytes, as HeadOf reads its fixed places without checking.
    const BinHead head = HeadOf(file);
    if (std::string why = HeadRefusal(head); !why.empty()) return refused(why);
    // Each table starts where the one before it ends, as the loaders look for it.
    if (std::string why = FindTable(file, headTable.size, "cmap", kBinTableHeader + 4, cmap);
        !why.empty())
        return refused(why);
    if (std::string why =
            FindTable(file, cmap.start + cmap.size, "loca", kBinTableHeader + 4, loca);
        !why.empty())
        return refused(why);
    if (std::string why = FindTable(file, loca.start + loca.size, "glyf", kBinTableHeader, glyf);
        !why.empty())
        return refused(why);
    // Asked for only when the head counts it; bytes after glyf are otherwise left unread.
    if (head.tables >= 4)
        if (std::string why =
                FindTable(file, glyf.start + glyf.size, "kern", kBinTableHeader, kern);
            !why.empty())
            return refused(why);

    const std::uint32_t ids = file.U32(loca.start + kBinTableHeader);
    const std::size_t offsetBytes = head.locaFormat ? 4 : 2;
    // The count has to fit the offsets the table really holds, which also limits the vector made
    // from it. Padding may leave room for more than are counted.
    if (ids < 1 || ids > kBinMostGlyphIds || ids > (loca.size - kBinTableHeader - 4) / offsetBytes)
        return refused("loca: " + std::to_string(ids) + " glyph ids, where LVGL holds 1 to " +
                       std::to_string(kBinMostGlyphIds) + " and the table " +
                       std::to_string((loca.size - kBinTableHeader - 4) / offsetBytes));
    std::vector<std::uint32_t> offsets(ids);
    for (std::uint32_t i = 0; i < ids; ++i) {
        const std::size_t at = loca.start + kBinTableHeader + 4 + i * offsetBytes;
        offsets[i] = head.locaFormat ? file.U32(at) : file.U16(at);
    }

    std::vector<std::pair<int, std::uint32_t>> mapped;
    if (std::string why = MappedCodes(file, cmap, ids, mapped); !why.empty()) return refused(why);

    read.font.depth = static_cast<int>(head.bpp);
    read.font.ascent = static_cast<int>(head.ascent);
    // The file holds the descent as negative below the baseline, the font as a positive number of
    // dots.
    read.font.descent = -head.descent;
    std::map<std::uint32_t, std::vector<int>> codesOf;
    // A glyph is decoded once however many codes map to it, and ids without a code are never
    // decoded.
    std::map<std::uint32_t, PlacedGlyph> decoded;
    for (const auto& [code, id] : mapped) {
        codesOf[id].push_back(code);
        auto found = decoded.find(id);
        if (found == decoded.end()) {
            PlacedGlyph g;
            if (std::string why = DecodedGlyph(file, head, glyf, offsets, id, g); !why.empty())
                return refused(why);
            found = decoded.emplace(id, std::move(g)).first;
        }
        // A copy, as the decoded glyph may serve further codes.
        PlacedGlyph g = found->second;
        g.code = code;
        if (std::string why = read.font.SetGlyph(std::move(g)); !why.empty()) return refused(why);
    }
    // Comes after the glyphs because it needs codesOf complete to turn ids into codes.
    if (head.tables >= 4)
        if (std::string why = ReadKern(file, head, kern, ids, codesOf, read.font.kerning);
            !why.empty())
            return refused(why);
    // The cell an image map takes the glyphs into, as of the C font: the
    // line, as wide as the widest advance.
    const int line = read.font.ascent + read.font.descent;
    if (line > 0 && line <= kLargestGlyphSide && read.font.descent >= 0) {
        int width = 1;
        for (const auto& [code, g] : read.font.Glyphs()) width = std::max(width, g.advance);
        // The baseline row counts from the cell's top, starting at 0: ascent 12 and descent 4 give
        // 16 rows with the baseline at row 11.
        read.cell = StatedCell{width, line, read.font.ascent - 1};
    }
    return read;
}

}  // namespace dotsmith
