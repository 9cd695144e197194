// TFT_eSPI smooth fonts (.vlw): what the writer writes, decoded by the test's
// own reading of the layout the library's loader takes (six big-endian
// 32-bit numbers, seven a glyph, then the alpha rows and the names), and
// drawn where drawGlyph puts it; the reader's font level for level; the
// refusals of what the loader would narrow away.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "formats/vlw/VlwFont.h"
#include "formats/vlw/VlwReader.h"
#include "tests/support/HostileInputs.h"

namespace dotsmith {
namespace {

// One glyph's seven numbers as the file holds them, and its alpha rows.
struct TftGlyph {
    std::uint32_t unicode = 0, height = 0, width = 0, xAdvance = 0;
    std::int32_t dY = 0, dX = 0;
    std::uint32_t padding = 0;
    std::vector<std::uint8_t> alpha;
};

struct TftFont {
    std::uint32_t count = 0, version = 0, size = 0, mboxY = 0, ascent = 0, descent = 0;
    std::vector<TftGlyph> glyphs;
    std::string name, postScriptName;
    int smooth = -1;           // the last byte
    std::size_t leftOver = 0;  // bytes after all of that
};

// The bytes read front to back; a read past the end makes short true.
class TftBytes {
public:
    explicit TftBytes(const std::string& bytes) : bytes_(bytes) {}
    std::uint32_t Number(int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | Byte();
        return value;
    }
    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            short_ = true;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::size_t Left() const { return bytes_.size() - at_; }
    bool Short() const { return short_; }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool short_ = false;
};

// The file as the loader reads it: the header, the glyph count's records,
// then each glyph's width x height bytes in their order; then the names
// as Processing's tool writes them (two bytes of length, then the text)
// and the smooth flag. Nothing when the file is shorter than that.
std::optional<TftFont> TftDecoded(const std::string& bytes) {
    TftBytes in(bytes);
    TftFont font;
    for (std::uint32_t* field :
         {&font.count, &font.version, &font.size, &font.mboxY, &font.ascent, &font.descent})
        *field = in.Number(4);
    font.glyphs.resize(font.count);
    for (TftGlyph& g : font.glyphs) {
        g.unicode = in.Number(4);
        g.height = in.Number(4);
        g.width = in.Number(4);
        g.xAdvance = in.Number(4);
        g.dY = static_cast<std::int32_t>(in.Number(4));
        g.dX = static_cast<std::int32_t>(in.Number(4));
        g.padding = in.Number(4);
    }
    for (TftGlyph& g : font.glyphs)
        for (std::uint32_t i = 0; i < g.width * g.height; ++i) g.alpha.push_back(in.Byte());
    for (std::string* name : {&font.name, &font.postScriptName}) {
        const std::uint32_t length = in.Number(2);
        for (std::uint32_t i = 0; i < length; ++i) *name += static_cast<char>(in.Byte());
    }
    font.smooth = in.Byte();
    font.leftOver = in.Left();
    if (in.Short()) return std::nullopt;
    return font;
}

// The loader keeps unicode in a uint16_t, the box and the advance in
// uint8_t, dY in an int16_t and dX in an int8_t: each must survive.
void ExpectLoaderKeeps(const TftGlyph& g) {
    EXPECT_EQ(static_cast<std::uint16_t>(g.unicode), g.unicode);
    EXPECT_EQ(static_cast<std::uint8_t>(g.height), g.height);
    EXPECT_EQ(static_cast<std::uint8_t>(g.width), g.width);
    EXPECT_EQ(static_cast<std::uint8_t>(g.xAdvance), g.xAdvance);
    EXPECT_EQ(static_cast<std::int16_t>(g.dY), g.dY);
    EXPECT_EQ(static_cast<std::int8_t>(g.dX), g.dX);
    EXPECT_EQ(g.padding, 0u);
}

using TftPicture = std::map<std::pair<int, int>, int>;  // (column, row) of the line to alpha

// Where drawGlyph puts the glyph's alpha: row y at cursor_y + ascent - dY + y,
// column x at cursor_x + dX + x, from a cursor at the line's top left.
TftPicture TftDrawn(const TftFont& font, const TftGlyph& g) {
    TftPicture drawn;
    for (std::uint32_t y = 0; y < g.height; ++y)
        for (std::uint32_t x = 0; x < g.width; ++x)
            if (const int alpha = g.alpha[y * g.width + x])
                drawn[{g.dX + static_cast<int>(x),
                       static_cast<int>(font.ascent) - g.dY + static_cast<int>(y)}] = alpha;
    return drawn;
}

// Where the font's glyph stands on the same line: the baseline row is the
// ascent's last, and each level is its share of full ink in 0-255.
TftPicture FontDrawn(const UnicodeFont& font, const PlacedGlyph& g) {
    TftPicture drawn;
    for (int row = 0; row < g.height; ++row)
        for (int column = 0; column < g.width; ++column)
            if (const int level = g.dots[row * g.width + column])
                drawn[{g.x + column, font.ascent - 1 + g.top + row}] =
                    level * 255 / ((1 << font.depth) - 1);
    return drawn;
}

// Rows of levels: a hexadecimal digit a dot, two at 8 bits.
std::vector<std::uint8_t> VlwLevelsOf(const std::vector<std::string>& rows, int depth) {
    const std::size_t digits = depth == 8 ? 2 : 1;
    std::vector<std::uint8_t> levels;
    for (const std::string& row : rows)
        for (std::size_t at = 0; at < row.size(); at += digits)
            levels.push_back(
                static_cast<std::uint8_t>(std::stoi(row.substr(at, digits), nullptr, 16)));
    return levels;
}

struct VlwGlyphCase {
    const char* name;
    int depth;
    int ascent, descent;
    int code, x, top, advance;
    std::vector<std::string> rows;
    // What the file states of it.
    std::uint32_t width, height;
    std::int32_t dY, dX;
    std::vector<std::uint8_t> alpha;
};

void PrintTo(const VlwGlyphCase& c, std::ostream* out) {
    *out << c.name;
}

UnicodeFont VlwCaseFont(const VlwGlyphCase& c) {
    UnicodeFont font;
    font.name = "Case Font";
    font.depth = c.depth;
    font.ascent = c.ascent;
    font.descent = c.descent;
    PlacedGlyph glyph;
    glyph.code = c.code;
    glyph.x = c.x;
    glyph.top = c.top;
    glyph.height = static_cast<int>(c.rows.size());
    glyph.width = c.rows.empty() ? 0 : static_cast<int>(c.rows[0].size()) / (c.depth == 8 ? 2 : 1);
    glyph.advance = c.advance;
    glyph.dots = VlwLevelsOf(c.rows, c.depth);
    EXPECT_EQ(font.SetGlyph(glyph), "");
    return font;
}

const VlwGlyphCase kVlwGlyphs[] = {
    // Levels 0-3 scaled to 0, 85, 170, 255; the top row the third above the baseline.
    {"TwoBits",
     2,
     3,
     1,
     'A',
     0,
     -2,
     5,
     {"0123", "3210", "1111"},
     4,
     3,
     3,
     0,
     {0, 85, 170, 255, 255, 170, 85, 0, 85, 85, 85, 85}},
    {"FourBits", 4, 3, 1, 'B', 1, -1, 4, {"0F", "8A"}, 2, 2, 2, 1, {0, 255, 136, 170}},
    {"EightBits",
     8,
     3,
     1,
     'C',
     0,
     -1,
     4,
     {"00FF80", "017FFE"},
     3,
     2,
     2,
     0,
     {0, 255, 128, 1, 127, 254}},
    {"OneBit", 1, 3, 1, 'D', 0, -1, 3, {"10", "01"}, 2, 2, 2, 0, {255, 0, 0, 255}},
    // No dots: an empty box at the cursor, however far its box lay.
    {"Space", 8, 14, 4, ' ', -300, -5, 5, {"0000", "0000"}, 0, 0, 0, 0, {}},
    // A tail left of the cursor, as 'j' has.
    {"NegativeDx",
     8,
     4,
     2,
     'j',
     -2,
     -3,
     3,
     {"00FF", "00FF", "FF00"},
     2,
     3,
     4,
     -2,
     {0, 255, 0, 255, 255, 0}},
    // Wholly below the baseline: dY counts down from it.
    {"BelowTheBaseline", 4, 3, 3, '_', 0, 2, 3, {"FFF"}, 3, 1, -1, 0, {255, 255, 255}},
    // Blank rows and columns around the dots are not written.
    {"BlankMarginsCropped", 4, 3, 1, 'E', 1, -2, 4, {"000", "0F0", "000"}, 1, 1, 2, 2, {255}},
};

class VlwGlyphTest : public ::testing::TestWithParam<VlwGlyphCase> {};

TEST_P(VlwGlyphTest, LoaderReadsTheGlyphWhereTheFontDrawsIt) {
    const VlwGlyphCase& c = GetParam();
    const UnicodeFont font = VlwCaseFont(c);
    std::string error;
    const std::string bytes = WriteVlw(font, error);
    ASSERT_EQ(error, "");
    const std::optional<TftFont> decoded = TftDecoded(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->count, 1u);
    EXPECT_EQ(decoded->version, 11u);
    EXPECT_EQ(decoded->mboxY, 0u);
    EXPECT_EQ(decoded->ascent, static_cast<std::uint32_t>(c.ascent));
    EXPECT_EQ(decoded->descent, static_cast<std::uint32_t>(c.descent));
    EXPECT_EQ(decoded->name, "Case Font");
    EXPECT_EQ(decoded->postScriptName, "CaseFont");
    EXPECT_EQ(decoded->smooth, 1);
    EXPECT_EQ(decoded->leftOver, 0u);
    const TftGlyph& g = decoded->glyphs.at(0);
    ExpectLoaderKeeps(g);
    EXPECT_EQ(g.unicode, static_cast<std::uint32_t>(c.code));
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.xAdvance, static_cast<std::uint32_t>(c.advance));
    EXPECT_EQ(g.dY, c.dY);
    EXPECT_EQ(g.dX, c.dX);
    EXPECT_EQ(g.alpha, c.alpha);
    EXPECT_EQ(TftDrawn(*decoded, g), FontDrawn(font, *font.Glyph(c.code)));

    const VlwRead read = ReadVlw(bytes);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 8);
    EXPECT_EQ(read.font.ascent, c.ascent);
    EXPECT_EQ(read.font.descent, c.descent);
    EXPECT_EQ(read.font.name, "Case Font");
    ASSERT_EQ(read.font.Size(), 1u);
    const PlacedGlyph& back = read.font.Glyphs().begin()->second;
    EXPECT_EQ(back.code, c.code);
    EXPECT_EQ(back.advance, c.advance);
    EXPECT_EQ(back.dots, c.alpha);
    EXPECT_EQ(TftDrawn(*decoded, g), FontDrawn(read.font, back));
    // Written again, the font read is the same file.
    EXPECT_EQ(WriteVlw(read.font, error), bytes);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, VlwGlyphTest, ::testing::ValuesIn(kVlwGlyphs),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kVlwDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans at 16 px in 8 bits: every glyph as the loader draws it is the
// font's, and the font read back is the font, each glyph cropped to its dots.
TEST(VlwFontTest, DejaVuSansComesBackLevelForLevel) {
    if (!std::filesystem::exists(kVlwDejaVuSans)) GTEST_SKIP() << "DejaVu Sans is not installed";
    DocumentOptions options;
    options.depth = 8;
    options.pixelSize = 16;
    options.codePoints = CodeSpans{{0x20, 0x7E}};
    const DocumentRead imported = ReadFreeTypeFont(ReadFontFile(kVlwDejaVuSans).data, options);
    ASSERT_EQ(imported.error, "");
    ASSERT_EQ(imported.font.Size(), 95u);
    std::string error;
    const std::string bytes = WriteVlw(imported.font, error);
    ASSERT_EQ(error, "");
    const std::optional<TftFont> decoded = TftDecoded(bytes);
    ASSERT_TRUE(decoded);
    // The bytes in the firmware: all but the names at the end, each after
    // two bytes of length, and the flag after them.
    const std::size_t names = 2 + decoded->name.size() + 2 + decoded->postScriptName.size() + 1;
    EXPECT_EQ(VlwSize(imported.font), bytes.size() - names);
    EXPECT_EQ(FindExportFormat("vlw")->size(imported.font, {}), bytes.size() - names);
    ASSERT_EQ(decoded->glyphs.size(), imported.font.Size());
    EXPECT_EQ(decoded->leftOver, 0u);
    std::size_t index = 0;
    for (const auto& [codePoint, glyph] : imported.font.Glyphs()) {
        const TftGlyph& g = decoded->glyphs[index++];
        ExpectLoaderKeeps(g);
        EXPECT_EQ(g.unicode, static_cast<std::uint32_t>(codePoint));
        EXPECT_EQ(g.xAdvance, static_cast<std::uint32_t>(glyph.advance));
        EXPECT_EQ(TftDrawn(*decoded, g), FontDrawn(imported.font, glyph))
            << CodePointName(codePoint);
    }
    const DocumentRead read = ReadFontDocument(bytes, {});
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 8);
    EXPECT_EQ(read.font.ascent, imported.font.ascent);
    EXPECT_EQ(read.font.descent, imported.font.descent);
    EXPECT_EQ(read.font.name, imported.font.name);
    ASSERT_EQ(read.font.Size(), imported.font.Size());
    for (const auto& [codePoint, glyph] : imported.font.Glyphs()) {
        const PlacedGlyph ink = CroppedToInk(glyph);
        const PlacedGlyph* back = read.font.Glyph(codePoint);
        ASSERT_NE(back, nullptr) << CodePointName(codePoint);
        EXPECT_TRUE(back->SameBox(ink)) << CodePointName(codePoint);
        EXPECT_EQ(back->advance, ink.advance) << CodePointName(codePoint);
        EXPECT_EQ(back->dots, ink.dots) << CodePointName(codePoint);
    }
}

struct VlwRefusalCase {
    const char* name;
    int code, x, advance, descent;
    bool dots;
    const char* says;  // what the error holds; empty when the font is written
};

void PrintTo(const VlwRefusalCase& c, std::ostream* out) {
    *out << c.name;
}

const VlwRefusalCase kVlwRefusals[] = {
    {"CodeAboveFfff", 0x10000, 0, 4, 1, true,
     "U+10000 is beyond U+FFFF: TFT_eSPI's loader keeps a code in 16 bits"},
    {"CodeFfff", 0xFFFF, 0, 4, 1, true, ""},
    {"AdvanceOf256", 'A', 0, 256, 1, true,
     "U+0041 advances 256 dots: TFT_eSPI's loader keeps an advance in 8 bits, 0 to 255"},
    {"AdvanceOf255", 'A', 0, 255, 1, true, ""},
    {"NegativeAdvance", 'A', 0, -1, 1, true, "U+0041 advances -1 dots"},
    {"DotsFarLeft", 'A', -129, 4, 1, true,
     "U+0041's dots start 129 dots left of the cursor: TFT_eSPI's loader keeps that in 8 "
     "bits, -128 to 127"},
    {"DotsAtTheFarthestLeft", 'A', -128, 4, 1, true, ""},
    // Blank columns from 127 on reach them, within a box of 255.
    {"DotsFarRight", 'A', 128, 4, 1, true, ""},
    {"DotsFarthestRight", 'A', 381, 4, 1, true, ""},
    {"DotsBeyondTheFarthestRight", 'A', 382, 4, 1, true,
     "U+0041's dots start 382 dots right of the cursor: TFT_eSPI's loader keeps that in 8 bits"},
    // Without dots, the box's place is not written.
    {"EmptyBoxFarLeft", 'A', -129, 4, 1, false, ""},
    {"NegativeDescent", 'A', 0, 4, -1, true,
     "the font's line of ascent 3 and descent -1: TFT_eSPI's loader keeps each as a count"},
};

class VlwRefusalTest : public ::testing::TestWithParam<VlwRefusalCase> {};

TEST_P(VlwRefusalTest, WhatTheLoaderNarrowsIsRefusedByName) {
    const VlwRefusalCase& c = GetParam();
    UnicodeFont font;
    font.depth = 4;
    font.ascent = 3;
    font.descent = c.descent;
    PlacedGlyph glyph;
    glyph.code = c.code;
    glyph.x = c.x;
    glyph.top = -1;
    glyph.width = 2;
    glyph.height = 1;
    glyph.advance = c.advance;
    glyph.dots = {static_cast<std::uint8_t>(c.dots ? 9 : 0), 0};
    ASSERT_EQ(font.SetGlyph(glyph), "");
    std::string error;
    const std::string bytes = WriteVlw(font, error);
    if (*c.says == '\0') {
        EXPECT_EQ(error, "");
        EXPECT_EQ(VlwSize(font), bytes.size() - 5);  // two names of no letters and a flag
        const VlwRead read = ReadVlw(bytes);
        ASSERT_EQ(read.error, "");
        const PlacedGlyph& back = *read.font.Glyph(c.code);
        EXPECT_EQ(back.advance, c.advance);
        if (c.dots) {
            EXPECT_EQ(back.x, c.x);  // the dots where they were, whatever dX says
            EXPECT_EQ(back.dots, (std::vector<std::uint8_t>{9 * 17}));
        }
        return;
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(VlwSize(font), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, VlwRefusalTest, ::testing::ValuesIn(kVlwRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A font of two glyphs: 'A' and a space of the given advance, on a line of
// 14 above the baseline and 4 below, where the library moves 18 * 2 / 7 = 5
// for a space whatever its glyph says.
UnicodeFont VlwWithSpace(int advance) {
    UnicodeFont font;
    font.depth = 8;
    font.ascent = 14;
    font.descent = 4;
    for (const auto& [code, width] : {std::pair{' ', 0}, std::pair{'A', 1}}) {
        PlacedGlyph glyph;
        glyph.code = code;
        glyph.width = glyph.height = width;
        glyph.advance = code == ' ' ? advance : 6;
        glyph.dots.assign(static_cast<std::size_t>(width), 200);
        font.SetGlyph(glyph);
    }
    return font;
}

TEST(VlwFontTest, SpaceAdvancesAsTheLibraryGuesses) {
    const ExportFormat& vlw = *FindExportFormat("vlw");
    EXPECT_EQ(DrawnAdvance(vlw, VlwWithSpace(3), ' '), 5);
    EXPECT_EQ(DrawnAdvance(vlw, VlwWithSpace(3), 'A'), 6);
    EXPECT_EQ(vlw.warning(VlwWithSpace(3), {}),
              "code 32 advances 3, but TFT_eSPI never looks up a space's glyph: it moves "
              "(ascent + descent) * 2 / 7, 5 dots");
    EXPECT_EQ(vlw.warning(VlwWithSpace(5), {}), "");
}

TEST(VlwFontTest, LineFeedWithDotsIsWarnedOf) {
    UnicodeFont font = VlwWithSpace(5);
    PlacedGlyph lineFeed;
    lineFeed.code = '\n';
    lineFeed.width = lineFeed.height = 1;
    lineFeed.advance = 2;
    lineFeed.dots = {255};
    font.SetGlyph(lineFeed);
    const ExportFormat& vlw = *FindExportFormat("vlw");
    EXPECT_EQ(vlw.warning(font, {}),
              "code 10 holds dots, but TFT_eSPI breaks the line at 10 and never draws it");
    EXPECT_EQ(DrawnAdvance(vlw, font, '\n'), 0);
}

struct VlwKnownCase {
    const char* name;
    std::string bytes;
    bool vlw;
};

void PrintTo(const VlwKnownCase& c, std::ostream* out) {
    *out << c.name;
}

// The bytes with the one at at made with.
std::string VlwByteReplaced(std::string bytes, std::size_t at, char with) {
    bytes[at] = with;
    return bytes;
}

std::string WrittenVlw() {
    std::string error;
    return WriteVlw(VlwWithSpace(5), error);
}

// The format has no magic: its version and its unused fourth number tell it.
const VlwKnownCase kVlwKnown[] = {
    {"Written", WrittenVlw(), true},
    {"VersionTen", std::string(7, '\0') + '\x0A' + std::string(16, '\0'), true},
    {"VersionTwelve", VlwByteReplaced(WrittenVlw(), 7, '\x0C'), false},
    {"FourthNumberSet", VlwByteReplaced(WrittenVlw(), 15, '\x40'), false},
    {"ShorterThanTheHeader", WrittenVlw().substr(0, 23), false},
    {"ZerosOfAHeader", std::string(24, '\0'), false},
    {"TrueType", std::string("\0\1\0\0\0\x0B\0\x80\0\3\0\x30", 12) + std::string(12, '\0'), false},
    {"Bdf", "STARTFONT 2.1\nFONT x\nSIZE 8 75 75\n", false},
};

class VlwKnownTest : public ::testing::TestWithParam<VlwKnownCase> {};

TEST_P(VlwKnownTest, KnownByItsHeader) {
    EXPECT_EQ(IsVlw(GetParam().bytes), GetParam().vlw);
    if (GetParam().vlw) {
        EXPECT_TRUE(IsBinaryFontFile(GetParam().bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, VlwKnownTest, ::testing::ValuesIn(kVlwKnown),
                         [](const auto& info) { return std::string(info.param.name); });

// Big-endian, as the file holds its numbers.
std::string VlwNumber(std::uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes;
}

// A file made by hand: a header stating count glyphs on a line of ascent 3
// and descent 1, the records (code, height, width, advance, dY, dX), then
// rest.
std::string VlwFileOf(std::uint32_t count, const std::vector<std::vector<std::int64_t>>& records,
                      const std::string& rest, std::int64_t ascent = 3) {
    std::string bytes;
    for (const std::int64_t field : {std::int64_t{count}, std::int64_t{11}, std::int64_t{4},
                                     std::int64_t{0}, ascent, std::int64_t{1}})
        bytes += VlwNumber(static_cast<std::uint32_t>(field));
    for (const auto& record : records) {
        for (const std::int64_t field : record)
            bytes += VlwNumber(static_cast<std::uint32_t>(field));
        bytes += VlwNumber(0);
    }
    return bytes + rest;
}

struct VlwReadCase {
    const char* name;
    std::string bytes;
    const char* says;
};

void PrintTo(const VlwReadCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kTwoDots = "\x10\xF0";

const VlwReadCase kVlwReadRefusals[] = {
    {"TwoToTheThirtyOneGlyphs", VlwFileOf(0x80000000u, {}, ""),
     "its header states 2147483648 glyphs, more than the 65535 TFT_eSPI's loader counts"},
    {"TableBeyondTheFile", VlwFileOf(3, {{'A', 1, 2, 3, 1, 0}}, kTwoDots),
     "its header states 3 glyphs, whose 28 bytes each run past its end at byte 54"},
    {"DotsBeyondTheFile", VlwFileOf(1, {{'A', 255, 255, 3, 1, 0}}, kTwoDots),
     "glyph 1 (U+0041): its 255 x 255 dots from byte 52 run past its end at byte 54"},
    {"SecondGlyphsDotsBeyondTheFile",
     VlwFileOf(2, {{'A', 1, 2, 3, 1, 0}, {'B', 1, 2, 3, 1, 0}}, kTwoDots),
     "glyph 2 (U+0042): its 2 x 1 dots from byte 82 run past its end at byte 82"},
    {"CodeAboveFfff", VlwFileOf(1, {{0x10000, 1, 2, 3, 1, 0}}, kTwoDots),
     "glyph 1 (U+10000): code 65536 is beyond U+FFFF, which TFT_eSPI's loader keeps in 16 bits"},
    {"WidthOf256", VlwFileOf(1, {{'A', 1, 256, 3, 1, 0}}, kTwoDots),
     "glyph 1 (U+0041): width 256 is beyond the loader's 8 bits, 0 to 255"},
    {"HeightOf256", VlwFileOf(1, {{'A', 256, 1, 3, 1, 0}}, kTwoDots),
     "glyph 1 (U+0041): height 256 is beyond the loader's 8 bits, 0 to 255"},
    {"AdvanceOf300", VlwFileOf(1, {{'A', 1, 2, 300, 1, 0}}, kTwoDots),
     "glyph 1 (U+0041): advance 300 is beyond the loader's 8 bits, 0 to 255"},
    {"DxOf200", VlwFileOf(1, {{'A', 1, 2, 3, 1, 200}}, kTwoDots),
     "glyph 1 (U+0041): dX 200 is beyond the loader's 8 bits, -128 to 127"},
    {"DyOf40000", VlwFileOf(1, {{'A', 1, 2, 3, 40000, 0}}, kTwoDots),
     "glyph 1 (U+0041): dY 40000 is beyond the loader's 16 bits, -32768 to 32767"},
    {"DyFarAboveTheLine", VlwFileOf(1, {{'A', 1, 2, 3, 30000, 0}}, kTwoDots),
     "glyph 1 (U+0041): dY 30000 places its dots' bottom row 29999 rows above the baseline, more "
     "than 1024"},
    {"DyFarBelowTheLine", VlwFileOf(1, {{'A', 1, 2, 3, -2000, 0}}, kTwoDots),
     "glyph 1 (U+0041): dY -2000 places its dots' bottom row 2001 rows below the baseline, more "
     "than 1024"},
    {"CodeTwice", VlwFileOf(2, {{'A', 1, 2, 3, 1, 0}, {'A', 1, 2, 3, 1, 0}}, kTwoDots + kTwoDots),
     "glyph 2 (U+0041) is given twice: the loader draws only the first"},
    {"Surrogate", VlwFileOf(1, {{0xD800, 1, 2, 3, 1, 0}}, kTwoDots),
     "glyph 1 (U+D800): U+D800 is a surrogate"},
    {"NegativeAscent", VlwFileOf(1, {{'A', 1, 2, 3, 1, 0}}, kTwoDots, -2),
     "its header's ascent of -2 rows is beyond 0 to"},
    {"BytesAfterTheNames",
     VlwFileOf(1, {{'A', 1, 2, 3, 1, 0}}, kTwoDots + std::string("\0\1x\0\1x\1\1", 9)),
     "9 bytes after the glyphs' dots are not the font's two names"},
    {"NameBeyondTheFile", VlwFileOf(1, {{'A', 1, 2, 3, 1, 0}}, kTwoDots + std::string("\0\7x", 3)),
     "3 bytes after the glyphs' dots are not the font's two names"},
};

class VlwReadRefusalTest : public ::testing::TestWithParam<VlwReadCase> {};

// What the loader would read otherwise than the file states is refused,
// naming the glyph, by the reader and by import alike; nothing is read.
TEST_P(VlwReadRefusalTest, RefusedWithWhy) {
    const VlwReadCase& c = GetParam();
    ASSERT_TRUE(IsVlw(c.bytes));
    const VlwRead read = ReadVlw(c.bytes);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(read.font.Size(), 0u);
    const DocumentRead imported = ReadFontDocument(c.bytes, {});
    EXPECT_EQ(imported.error, read.error);
    EXPECT_EQ(imported.font.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, VlwReadRefusalTest, ::testing::ValuesIn(kVlwReadRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// What the reader takes as the file states it: no names (as older tools
// write), names without the smooth flag, and a glyph of no dots.
TEST(VlwFontTest, ReadsWhatOtherToolsWrite) {
    const std::string glyphs =
        VlwFileOf(2, {{'A', 1, 2, 3, 1, -1}, {' ', 0, 0, 4, 0, 0}}, kTwoDots);
    const std::string names = std::string("\0\4Tiny\0\4Tiny", 12);
    for (const std::string& bytes : {glyphs, glyphs + names, glyphs + names + '\0'}) {
        const VlwRead read = ReadVlw(bytes);
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.font.name, bytes.size() > glyphs.size() ? "Tiny" : "");
        ASSERT_EQ(read.font.Size(), 2u);
        const PlacedGlyph& a = *read.font.Glyph('A');
        EXPECT_EQ(a.x, -1);
        EXPECT_EQ(a.top, 0);  // its one row on the baseline: dY 1
        EXPECT_EQ(a.advance, 3);
        EXPECT_EQ(a.dots, (std::vector<std::uint8_t>{0x10, 0xF0}));
        EXPECT_TRUE(read.font.Glyph(' ')->Empty());
        EXPECT_EQ(read.font.Glyph(' ')->advance, 4);
    }
}

// Blank rows around a glyph's dots are not read: only where the dots lie
// counts against the farthest a glyph may stand from its origin.
TEST(VlwFontTest, BlankRowsAroundTheDotsAreCropped) {
    const VlwRead read =
        ReadVlw(VlwFileOf(1, {{'A', 10, 1, 3, -1020, 0}}, "\xFF" + std::string(9, '\0')));
    ASSERT_EQ(read.error, "");
    const PlacedGlyph& a = *read.font.Glyph('A');
    EXPECT_EQ(a.top, 1021);  // the 1021st row below the baseline's
    EXPECT_EQ(a.height, 1);
    EXPECT_EQ(a.dots, (std::vector<std::uint8_t>{0xFF}));
}

// Kept gzipped, as a file system image may hold it, it reads the same.
TEST(VlwFontTest, GzippedReadsAsItIs) {
    const std::string bytes = WrittenVlw();
    const DocumentRead plain = ReadFontDocument(bytes, {});
    const DocumentRead gzipped = ReadFontDocument(testing::GzippedWithZeros(bytes, 0), {});
    ASSERT_EQ(plain.error, "");
    ASSERT_EQ(gzipped.error, "");
    ASSERT_EQ(gzipped.font.Size(), 2u);
    for (const auto& [codePoint, glyph] : plain.font.Glyphs())
        EXPECT_EQ(*gzipped.font.Glyph(codePoint), glyph) << CodePointName(codePoint);
}

// Raw bytes asked for as such stay raw bytes, whatever their first look like.
TEST(VlwFontTest, RawBytesThatLookLikeAHeaderStayRaw) {
    std::string bytes(256 * 8, '\0');
    bytes[7] = '\x0B';  // the version; code 1's second column is the fourth number, 0
    ASSERT_TRUE(IsVlw(bytes));
    ImportOptions options;
    options.bytes = ByteLayout{8, 8, Layout::Columns, BitOrder::Msb, 0, {}};
    FontMap font;
    font.SetDefaults();
    const ImportReport report = ImportFontData(bytes, options, font);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(font.CharWidth(), 8);
    // 0x0B is code 0's last column, bit 0 its bottom row.
    EXPECT_TRUE(font.Cell(0, 7, 7));
    EXPECT_TRUE(font.Cell(0, 7, 6));
    EXPECT_FALSE(font.Cell(0, 7, 5));
    EXPECT_TRUE(font.Cell(0, 7, 4));
    EXPECT_FALSE(font.Cell(1, 7, 7));
}

// Imported into an image map, a smooth font is refused for its grey.
TEST(VlwFontTest, ImageMapRefusesItsLevels) {
    FontMap font;
    font.SetDefaults();
    const FontMap before = font;
    const ImportReport report = ImportFontData(WrittenVlw(), {}, font);
    EXPECT_EQ(report.error,
              "the font has 8 bits a dot, and an image map holds one: import it as it is (-o "
              "FONT.bdf)");
    EXPECT_EQ(font.CharWidth(), before.CharWidth());
    EXPECT_EQ(font.Cell('A', 0, 0), before.Cell('A', 0, 0));
}

}  // namespace
}  // namespace dotsmith
