#include "VlwReader.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "formats/vlw/VlwLayout.h"

namespace dotsmith {

namespace {

std::uint32_t Get32(std::string_view data, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

// The 32-bit field as the signed number the file means.
long long Signed(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

// "glyph 3 (U+0041)": a glyph named by its place in the table.
std::string GlyphNamed(std::size_t index, long long code) {
    return "glyph " + std::to_string(index + 1) +
           (code >= 0 && code <= kLastCodePoint ? " (" + CodePointName(static_cast<int>(code)) + ")"
                                                : "");
}

// The font's name from the names after the bitmaps (each two bytes of
// length, then its bytes; the smooth flag after them); false when the
// bytes are something else. No bytes: no name.
bool ReadNames(std::string_view rest, std::string& name) {
    if (rest.empty()) return true;
    std::string_view names[2];
    for (std::string_view& read : names) {
        if (rest.size() < 2) return false;
        const std::size_t length = static_cast<std::uint8_t>(rest[0]) * std::size_t{256} +
                                   static_cast<std::uint8_t>(rest[1]);
        if (rest.size() - 2 < length) return false;
        read = rest.substr(2, length);
        rest.remove_prefix(2 + length);
    }
    if (rest.size() > 1) return false;
    name = std::string(names[0]);
    return true;
}

// One glyph's record as the file states it.
struct StatedRecord {
    long long code, height, width, advance, dY, dX;
};

StatedRecord RecordAt(std::string_view data, std::size_t index) {
    const std::size_t at = vlw::kHeaderBytes + vlw::kRecordBytes * index;
    return {Get32(data, at),      Get32(data, at + 4),          Get32(data, at + 8),
            Get32(data, at + 12), Signed(Get32(data, at + 16)), Signed(Get32(data, at + 20))};
}

// Why the loader would read the record otherwise than it states; empty
// when it reads it as it is.
std::string RecordRefused(const StatedRecord& r) {
    if (r.code > vlw::kLargestCode)
        return "code " + std::to_string(r.code) +
               " is beyond U+FFFF, which TFT_eSPI's loader keeps in 16 bits";
    for (const auto& [field, value, largest] :
         {std::tuple{"height", r.height, vlw::kLargestSide},
          std::tuple{"width", r.width, vlw::kLargestSide},
          std::tuple{"advance", r.advance, vlw::kLargestAdvance}})
        if (value > largest)
            return std::string(field) + " " + std::to_string(value) +
                   " is beyond the loader's 8 bits, 0 to " + std::to_string(largest);
    if (r.dX < vlw::kLeastDx || r.dX > vlw::kMostDx)
        return "dX " + std::to_string(r.dX) + " is beyond the loader's 8 bits, -128 to 127";
    if (r.dY < -vlw::kMostDy - 1 || r.dY > vlw::kMostDy)
        return "dY " + std::to_string(r.dY) + " is beyond the loader's 16 bits, -32768 to 32767";
    return "";
}

}  // namespace

bool IsVlw(std::string_view data) {
    if (data.size() < vlw::kHeaderBytes) return false;
    const std::uint32_t version = Get32(data, 4);
    return version >= vlw::kOldestVersion && version <= vlw::kVersion && Get32(data, 12) == 0;
}

VlwRead ReadVlw(std::string_view data) {
    VlwRead read;
    const auto refuse = [&read](std::string why) {
        read.error = std::move(why);
        read.font = UnicodeFont();
        return read;
    };
    if (!IsVlw(data)) return refuse("not a TFT_eSPI smooth font: its header is no .vlw's");
    const std::uint32_t count = Get32(data, 0);
    if (count > vlw::kLargestCount)
        return refuse("its header states " + std::to_string(count) +
                      " glyphs, more than the 65535 TFT_eSPI's loader counts");
    const std::size_t bitmaps = vlw::kHeaderBytes + vlw::kRecordBytes * count;
    if (bitmaps > data.size())
        return refuse("its header states " + std::to_string(count) + " glyphs, whose " +
                      std::to_string(vlw::kRecordBytes) + " bytes each run past its end at byte " +
                      std::to_string(data.size()));
    const long long ascent = Signed(Get32(data, 16));
    const long long descent = Signed(Get32(data, 20));
    for (const auto& [what, rows] : {std::pair{"ascent", ascent}, std::pair{"descent", descent}})
        if (rows < 0 || rows > kFarthestLineReach)
            return refuse("its header's " + std::string(what) + " of " + std::to_string(rows) +
                          " rows is beyond 0 to " + std::to_string(kFarthestLineReach));
    read.font.ascent = static_cast<int>(ascent);
    read.font.descent = static_cast<int>(descent);
    read.font.depth = 8;
    // Every record is checked, and the dots are known to lie in the file,
    // before any glyph is held.
    std::vector<bool> seen(vlw::kLargestCode + 1);
    std::size_t end = bitmaps;  // where the dots end
    for (std::size_t index = 0; index < count; ++index) {
        const StatedRecord r = RecordAt(data, index);
        const std::string glyph = GlyphNamed(index, r.code);
        if (std::string why = RecordRefused(r); !why.empty()) return refuse(glyph + ": " + why);
        if (seen[static_cast<std::size_t>(r.code)])
            return refuse(glyph + " is given twice: the loader draws only the first");
        seen[static_cast<std::size_t>(r.code)] = true;
        const auto dots = static_cast<std::size_t>(r.width * r.height);
        if (dots > data.size() - end)
            return refuse(glyph + ": its " + std::to_string(r.width) + " x " +
                          std::to_string(r.height) + " dots from byte " + std::to_string(end) +
                          " run past its end at byte " + std::to_string(data.size()));
        end += dots;
    }
    if (!ReadNames(data.substr(end), read.font.name))
        return refuse(std::to_string(data.size() - end) +
                      " bytes after the glyphs' dots are not the font's two names");
    std::size_t at = bitmaps;
    for (std::size_t index = 0; index < count; ++index) {
        const StatedRecord r = RecordAt(data, index);
        PlacedGlyph placed;
        placed.code = static_cast<int>(r.code);
        // The top row is the dY-th above the baseline, the row on it the first.
        placed.x = static_cast<int>(r.dX);
        placed.top = static_cast<int>(1 - r.dY);
        placed.width = static_cast<int>(r.width);
        placed.height = static_cast<int>(r.height);
        placed.advance = static_cast<int>(r.advance);
        const auto dots = static_cast<std::size_t>(r.width * r.height);
        placed.dots.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                           data.begin() + static_cast<std::ptrdiff_t>(at + dots));
        at += dots;
        // Its dots as the library draws them, as far from the origin as any
        // reader places a glyph (blank rows around them could lie farther).
        PlacedGlyph ink = CroppedToInk(placed);
        const int bottom = -(ink.top + ink.height - 1);  // rows above the baseline's
        if (!ink.Empty() && (bottom < -kFarthestGlyphOffset || bottom > kFarthestGlyphOffset))
            return refuse(GlyphNamed(index, r.code) + ": dY " + std::to_string(r.dY) +
                          " places its dots' bottom row " +
                          std::to_string(bottom < 0 ? -bottom : bottom) +
                          (bottom < 0 ? " rows below" : " rows above") +
                          " the baseline, more than " + std::to_string(kFarthestGlyphOffset));
        if (std::string why = read.font.SetGlyph(std::move(ink)); !why.empty())
            return refuse(GlyphNamed(index, r.code) + ": " + why);
    }
    return read;
}

}  // namespace dotsmith
