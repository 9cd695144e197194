#include "VlwFont.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fontmap/FontDepth.h"
#include "fontmap/PlacedGlyph.h"
#include "formats/vlw/VlwLayout.h"

namespace dotsmith {

namespace {

constexpr int kVlwSpace = 0x20;
constexpr int kVlwLineFeed = 0x0A;

// A glyph as the file states it: its dots cropped, and where they stand.
struct WrittenRecord {
    PlacedGlyph ink;
    int dY = 0;  // rows from the baseline up to the box's top row
    int dX = 0;  // columns from the cursor to the box's left column
};

// The glyph with columns blank columns before its dots, which stay where
// they were.
PlacedGlyph Padded(const PlacedGlyph& glyph, int columns) {
    PlacedGlyph padded = glyph;
    padded.x -= columns;
    padded.width += columns;
    padded.dots.clear();
    for (int row = 0; row < glyph.height; ++row) {
        padded.dots.insert(padded.dots.end(), static_cast<std::size_t>(columns), 0);
        const auto start = glyph.dots.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width;
        padded.dots.insert(padded.dots.end(), start, start + glyph.width);
    }
    return padded;
}

// The glyph's record, or why the loader cannot keep it.
std::optional<WrittenRecord> RecordOf(const PlacedGlyph& glyph, std::string& error) {
    const std::string name = CodePointName(glyph.code);
    if (glyph.code > vlw::kLargestCode) {
        error = name + " is beyond U+FFFF: TFT_eSPI's loader keeps a code in 16 bits";
        return std::nullopt;
    }
    if (glyph.advance < 0 || glyph.advance > vlw::kLargestAdvance) {
        error = name + " advances " + std::to_string(glyph.advance) +
                " dots: TFT_eSPI's loader keeps an advance in 8 bits, 0 to 255";
        return std::nullopt;
    }
    WrittenRecord record{CroppedToInk(glyph)};
    // An empty box stands at the cursor: the library moves a line's first
    // glyph by its dX.
    if (record.ink.Empty()) return record;
    // Dots beyond dX's reach to the right start after blank columns.
    const int pad = record.ink.x - vlw::kMostDx;
    if (pad > 0 && record.ink.width + pad <= vlw::kLargestSide)
        record.ink = Padded(record.ink, pad);
    if (record.ink.x < vlw::kLeastDx || record.ink.x > vlw::kMostDx) {
        const int x = record.ink.x;
        error = name + "'s dots start " + std::to_string(x < 0 ? -x : x) +
                (x < 0 ? " dots left" : " dots right") +
                " of the cursor: TFT_eSPI's loader keeps that in 8 bits, -128 to 127";
        return std::nullopt;
    }
    // The top row is the dY-th above the baseline, the row on it the first.
    record.dY = 1 - record.ink.top;
    record.dX = record.ink.x;
    return record;
}

// Why the loader cannot hold the font's line; empty when it can.
std::string LineRefused(const UnicodeFont& font) {
    if (font.ascent < 0 || font.descent < 0)
        return "the font's line of ascent " + std::to_string(font.ascent) + " and descent " +
               std::to_string(font.descent) +
               ": TFT_eSPI's loader keeps each as a count of rows, 0 or more";
    return "";
}

void Put32(std::string& out, std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(bits >> shift & 0xFF);
}

// A name as the files end with it: its length in two bytes, then its bytes.
void PutName(std::string& out, const std::string& name) {
    const std::string kept = name.substr(0, 0xFFFF);
    out += static_cast<char>(kept.size() >> 8 & 0xFF);
    out += static_cast<char>(kept.size() & 0xFF);
    out += kept;
}

// The font's own name, and the same without spaces as its PostScript name;
// then 1: the font is smooth.
std::string NamesOf(const UnicodeFont& font) {
    std::string postScript = font.name;
    postScript.erase(std::remove(postScript.begin(), postScript.end(), ' '), postScript.end());
    std::string out;
    PutName(out, font.name);
    PutName(out, postScript);
    return out + '\1';
}

}  // namespace

std::string WriteVlw(const UnicodeFont& font, std::string& error) {
    if ((error = LineRefused(font)) != "") return "";
    std::vector<WrittenRecord> records;
    records.reserve(font.Size());
    for (const auto& [code, glyph] : font.Glyphs()) {
        std::optional<WrittenRecord> record = RecordOf(glyph, error);
        if (!record) return "";
        records.push_back(std::move(*record));
    }
    std::string out;
    Put32(out, static_cast<std::int64_t>(records.size()));
    Put32(out, vlw::kVersion);
    Put32(out, font.ascent + font.descent);  // the size, which the loader reads past
    Put32(out, 0);
    Put32(out, font.ascent);
    Put32(out, font.descent);
    for (const WrittenRecord& r : records) {
        for (const int field :
             {r.ink.code, r.ink.height, r.ink.width, r.ink.advance, r.dY, r.dX, 0})
            Put32(out, field);
    }
    for (const WrittenRecord& r : records)
        for (const std::uint8_t level : r.ink.dots)
            out += static_cast<char>(LevelAtDepth(level, font.depth, 8));
    return out + NamesOf(font);
}

std::optional<std::size_t> VlwSize(const UnicodeFont& font) {
    std::string error;
    if (!LineRefused(font).empty()) return std::nullopt;
    std::size_t bytes = vlw::kHeaderBytes;
    for (const auto& [code, glyph] : font.Glyphs()) {
        const std::optional<WrittenRecord> record = RecordOf(glyph, error);
        if (!record) return std::nullopt;
        bytes += vlw::kRecordBytes + record->ink.dots.size();
    }
    return bytes;
}

int VlwAdvance(const UnicodeFont& font, int code) {
    const PlacedGlyph* glyph = font.Glyph(code);
    if (!glyph || code == kVlwLineFeed) return 0;
    // The loader's guess, from the header's ascent and descent.
    return code == kVlwSpace ? (font.ascent + font.descent) * 2 / 7 : glyph->advance;
}

std::string VlwUndrawn(const UnicodeFont& font) {
    std::vector<std::string> said;
    if (const PlacedGlyph* space = font.Glyph(kVlwSpace)) {
        const bool dots = !CroppedToInk(*space).Empty();
        if (dots || space->advance != VlwAdvance(font, kVlwSpace))
            said.push_back("code 32 " + std::string(dots ? "holds dots and " : "") + "advances " +
                           std::to_string(space->advance) +
                           ", but TFT_eSPI never looks up a space's glyph: it moves (ascent + "
                           "descent) * 2 / 7, " +
                           std::to_string(VlwAdvance(font, kVlwSpace)) + " dots");
    }
    const PlacedGlyph* lineFeed = font.Glyph(kVlwLineFeed);
    if (lineFeed && !CroppedToInk(*lineFeed).Empty())
        said.push_back("code 10 holds dots, but TFT_eSPI breaks the line at 10 and never draws it");
    return said.empty() ? "" : said.size() == 1 ? said[0] : said[0] + "; " + said[1];
}

}  // namespace dotsmith
