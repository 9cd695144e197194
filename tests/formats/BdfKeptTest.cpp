// A BDF another program wrote comes back as it was: untouched, byte for
// byte; after an edit, with only that glyph's lines (and the count, box and
// line that must follow them) restated. Over hand-made rich files and over
// the real X fonts, made BDF by pcf2bdf at test time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "fontimport/FontFile.h"
#include "fontimport/Gzip.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/support/RichBdf.h"

namespace dotsmith {
namespace {

using testing::kRichBdf;
using testing::WithLineEnds;

// The lines of text, cut at LF alone.
std::vector<std::string> Lines(const std::string& text) {
    // A CR before the LF stays in its line, and a line break at the end of the text adds no empty
    // last line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of b that are not the same line of a, as "number: text".
std::vector<std::string> Changed(const std::string& a, const std::string& b) {
    const std::vector<std::string> left = Lines(a), right = Lines(b);
    std::vector<std::string> changed;
    // Lines are compared by position, not matched up: one line put in or taken out shifts those
    // after it, and they may all count as changed. The result is exact for edits that keep the
    // number of lines.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i)
        if (i >= left.size() || i >= right.size() || left[i] != right[i])
            changed.push_back(std::to_string(i + 1) + ": " +
                              (i < right.size() ? right[i] : std::string("(none)")));
    return changed;
}

// WriteBdfDocument is given nothing but the font, so what was kept of the file has to travel in
// the font, also through the copy returned here. EXPECT is used since ASSERT cannot leave a
// function that returns a value.
UnicodeFont Read(const std::string& text) {
    const BdfDocument read = ReadBdfDocument(text);
    EXPECT_EQ(read.error, "");
    return read.font;
}

// x and y count from the upper left corner of the glyph's box, not from the cursor or the
// baseline. The code point must have a glyph and the dot must lie in its box, because neither is
// checked.
void Flip(UnicodeFont& font, int codePoint, int x, int y) {
    PlacedGlyph glyph = *font.Glyph(codePoint);
    // The dots are stored row after row, width dots to a row.
    auto& dot = glyph.dots[static_cast<std::size_t>(y) * glyph.width + x];
    dot = !dot;
    ASSERT_EQ(font.SetGlyph(glyph), "");
}

// The file's CHARS 5 counts the three glyphs that have a code and the two that have none. Setting
// those two aside is no reason for a warning.
TEST(BdfKeptTest, WhatTheProgramDoesNotUseIsRead) {
    const BdfDocument read = ReadBdfDocument(kRichBdf);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.Size(), 3u);  // the two glyphs without a code are kept aside
    EXPECT_EQ(read.font.name, "-Test-Rich-Medium-R-Normal--10-80-75-75-C-80-ISO10646-1");
    EXPECT_EQ(read.font.ascent, 8);
    EXPECT_EQ(read.font.descent, 2);
    EXPECT_EQ(read.font.Glyph('B')->advance, 8);
    EXPECT_EQ(read.font.Glyph('B')->Dot(0, 0), true);
    EXPECT_TRUE(read.warnings.empty());
}

struct LineEnds {
    const char* name;
    const char* ending;
};

void PrintTo(const LineEnds& c, std::ostream* out) {
    *out << c.name;
}

// The tests run on the same rich file under three line ends. What is written is turned back to LF
// before it is compared, so one list of expected lines serves all three.
class RichBdfTest : public ::testing::TestWithParam<LineEnds> {
protected:
    std::string Text() const { return WithLineEnds(kRichBdf, GetParam().ending); }
    // The text and the text written after edit, both with LF line ends.
    std::vector<std::string> ChangedBy(const std::function<void(UnicodeFont&)>& edit) const {
        UnicodeFont font = Read(Text());
        edit(font);
        const std::string written = WriteBdfDocument(font);
        EXPECT_EQ(ReadBdfDocument(written).error, "");
        // Every line end, restated lines' too, is the file's own.
        EXPECT_EQ(WithLineEnds(Unix(written), GetParam().ending), written);
        return Changed(kRichBdf, Unix(written));
    }
    // This also serves the check of line ends in ChangedBy: a break of another kind is not turned
    // to LF here as the file's own ending, so putting the file's ending back does not give the
    // written text again. With CR LF, for instance, a lone LF would come back as two characters.
    std::string Unix(std::string text) const {
        const std::string ending = GetParam().ending;
        std::string out;
        // The step is taken in the body, as an ending of two characters moves i by two and any
        // other character by one.
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, ending.size(), ending) == 0) {
                out += '\n';
                i += ending.size();
            } else {
                out += text[i++];
            }
        }
        return out;
    }
};

TEST_P(RichBdfTest, UntouchedIsByteForByte) {
    EXPECT_EQ(WriteBdfDocument(Read(Text())), Text());
}

TEST_P(RichBdfTest, ADotChangesOnlyItsRow) {
    // The leftmost dot is the highest bit of its row: 30 with 80 added is B0. In the second edit
    // the dot at x = 4 has the value 08, which turns f0 into f8.
    EXPECT_EQ(ChangedBy([](UnicodeFont& font) { Flip(font, 'A', 0, 0); }),
              std::vector<std::string>{"30: B0"});
    // Rows written in lower case where the glyph's were.
    EXPECT_EQ(ChangedBy([](UnicodeFont& font) { Flip(font, 'B', 4, 0); }),
              std::vector<std::string>{"45: f8"});
}

TEST_P(RichBdfTest, AnAdvanceChangesItsWidthsAndKeepsTheirOtherNumbers) {
    // SWIDTH 810 is 90 for each of the 9 dots, while the glyph added in the next test gets 960 for
    // 8 dots, or 120 each. So a restated SWIDTH is not worked out as for a new glyph. The second
    // number of DWIDTH, 200, has nothing to do with the advance and stays.
    EXPECT_EQ(ChangedBy([](UnicodeFont& font) {
                  PlacedGlyph b = *font.Glyph('B');
                  b.advance = 9;
                  ASSERT_EQ(font.SetGlyph(b), "");
              }),
              (std::vector<std::string>{"41: SWIDTH 810 0", "42: DWIDTH 9 200"}));
}

TEST_P(RichBdfTest, AGlyphAddedOrRemovedChangesTheCount) {
    const std::vector<std::string> removed =
        ChangedBy([](UnicodeFont& font) { font.RemoveGlyph(' '); });
    ASSERT_FALSE(removed.empty());
    // A removed glyph shifts the lines after it, so of this list just the first entry, the count,
    // says something; the whole text is compared below.
    EXPECT_EQ(removed.front(), "20: CHARS 4");
    UnicodeFont font = Read(Text());
    font.RemoveGlyph(' ');
    const std::string written = Unix(WriteBdfDocument(font));
    const std::size_t space = kRichBdf.find("STARTCHAR space");
    // The space is the last glyph of the file, so what is left is the text before it and ENDFONT.
    // The position of the count is looked up in the whole text and holds in the shortened one too,
    // since CHARS comes before the glyphs.
    EXPECT_EQ(written, kRichBdf.substr(0, space).replace(kRichBdf.find("CHARS 5"), 7, "CHARS 4") +
                           "ENDFONT\n");

    // Added after the last glyph, since the file's are not in code order.
    UnicodeFont added = Read(Text());
    PlacedGlyph c = *added.Glyph('A');
    c.code = 'C';
    ASSERT_EQ(added.SetGlyph(c), "");
    const std::string withC = Unix(WriteBdfDocument(added));
    std::string expected = kRichBdf;
    expected.replace(expected.find("CHARS 5"), 7, "CHARS 6");
    // The new glyph has no lines in the file, so all of them are made: the code point serves as
    // its name, and SWIDTH is 8 dots x 72000 / (8 points x 75 dots an inch) = 960. The last
    // ENDFONT is looked for, as that is the one that ends the file.
    expected.insert(expected.rfind("ENDFONT"),
                    "STARTCHAR U+0043\nENCODING 67\nSWIDTH 960 0\nDWIDTH 8 0\nBBX 6 7 1 0\n"
                    "BITMAP\n30\n48\n84\nFC\n84\n84\n84\nENDCHAR\n");
    EXPECT_EQ(withC, expected);
}

TEST_P(RichBdfTest, AGlyphBeyondTheBoxGrowsIt) {
    // A's box now begins 3 dots left of the cursor, and the font's box must reach it: from -3, a
    // width of 11 ends at 8. Moving the glyph leaves its dots alone, so none of its rows is
    // restated.
    EXPECT_EQ(ChangedBy([](UnicodeFont& font) {
                  PlacedGlyph a = *font.Glyph('A');
                  a.x = -3;
                  ASSERT_EQ(font.SetGlyph(a), "");
              }),
              (std::vector<std::string>{"6: FONTBOUNDINGBOX 11 10 -3 -2", "28: BBX 6 7 -3 0"}));
}

TEST_P(RichBdfTest, TheLineIsRestatedWhereItChanged) {
    // The ascent is stated by its property; the font's box follows the glyphs, which have not
    // changed, and stays as it is.
    EXPECT_EQ(ChangedBy([](UnicodeFont& font) { font.ascent = 9; }),
              std::vector<std::string>{"14: FONT_ASCENT 9"});
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RichBdfTest,
                         ::testing::Values(LineEnds{"Lf", "\n"}, LineEnds{"CrLf", "\r\n"},
                                           LineEnds{"Cr", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that read whole, odd as they are, and come back as they were.
struct OddBdf {
    const char* name;
    std::string text;
    std::size_t glyphs;
    const char* warning;  // part of the one warning; empty for none
};

void PrintTo(const OddBdf& c, std::ostream* out) {
    *out << c.name;
}

const std::string kKeptHead =
    "STARTFONT 2.1\nFONT odd\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 2 0 0\n"
    "STARTPROPERTIES 1\nFONT_ASCENT 2\nENDPROPERTIES\n";

class OddBdfTest : public ::testing::TestWithParam<OddBdf> {};

TEST_P(OddBdfTest, ReadsAndComesBackAsItWas) {
    const BdfDocument read = ReadBdfDocument(GetParam().text);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.Size(), GetParam().glyphs);
    const std::string warning = GetParam().warning;
    if (warning.empty()) {
        EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    } else {
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find(warning), std::string::npos) << read.warnings[0];
    }
    // A warning changes nothing in the text: CountBelowTheGlyphs keeps its CHARS 1 for two glyphs,
    // and NoAdvance gains no DWIDTH line.
    EXPECT_EQ(WriteBdfDocument(read.font), GetParam().text);
}

// In PropertyNamedEndfont the count of properties covers a line that begins with ENDFONT, so it
// must not end the file. In NoAdvance the box starts at 1 and is 6 wide, which gives the right
// edge and advance of 7. In PaddedRows a row has four digits where its box needs two; such zeros
// are accepted and written back.
INSTANTIATE_TEST_SUITE_P(
    Files, OddBdfTest,
    ::testing::Values(
        OddBdf{"PropertyNamedEndfont",
               "STARTFONT 2.1\nSTARTPROPERTIES 2\nENDFONT \"not the end\"\nFONT_ASCENT 1\n"
               "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 8 0\nBBX 8 1 0 0\n"
               "BITMAP\nFF\nENDCHAR\nENDFONT\n",
               1, ""},
        OddBdf{"LeadingBlanksAndTabs",
               kKeptHead + "CHARS 1\n  STARTCHAR A\n\tENCODING 65\n DWIDTH 8 0\n BBX 8 1 0 0\n"
                           " BITMAP\n  FF\n ENDCHAR\nENDFONT\n\n",
               1, ""},
        OddBdf{"CountBelowTheGlyphs",
               kKeptHead +
                   "CHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\nFF\n"
                   "ENDCHAR\nSTARTCHAR B\nENCODING 66\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\n"
                   "FF\nENDCHAR\nENDFONT\n",
               2, "line 8, column 1: CHARS 1, but the file holds 2 glyphs"},
        OddBdf{"NoAdvance",
               kKeptHead + "CHARS 1\nSTARTCHAR A\nENCODING 65\nBBX 6 1 1 0\nBITMAP\nFC\nENDCHAR\n"
                           "ENDFONT\n",
               1,
               "line 9, column 1: the glyph has no DWIDTH: its advance is taken as its box's "
               "right edge, 7"},
        OddBdf{"TheFontsOwnAdvance",
               "STARTFONT 2.2\nFONTBOUNDINGBOX 8 1 0 0\nDWIDTH 9 0\nCHARS 1\nSTARTCHAR A\n"
               "ENCODING 65\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
               1, ""},
        // A line as deep as a glyph placed farthest below reaches.
        OddBdf{"DeepLine",
               "STARTFONT 2.1\nSTARTPROPERTIES 2\nFONT_ASCENT 1\nFONT_DESCENT 1024\n"
               "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 8 0\n"
               "BBX 8 1 0 -1024\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
               1, ""},
        OddBdf{"PaddedRows",
               kKeptHead + "CHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\n"
                           "FF00\nENDCHAR\nENDFONT\n",
               1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty glyph may have no BITMAP, and a box of no width but some rows:
// a new advance restates its DWIDTH alone (as fuzzing found).
TEST(BdfKeptTest, AnEmptyGlyphKeepsItsOwnLines) {
    // Glyph a has no BITMAP at all. Glyph b has one with two rows, and as a row of no width has no
    // digits, they are two empty lines. Restating the advance must neither add a BITMAP to the
    // first nor drop the empty lines of the second.
    const std::string text =
        "STARTFONT 2.1\nCHARS 2\nSTARTCHAR a\nENCODING 97\nDWIDTH 5 0\nBBX 0 6 0 0\nENDCHAR\n"
        "STARTCHAR b\nENCODING 98\nDWIDTH 5 0\nBBX 0 2 0 0\nBITMAP\n\n\nENDCHAR\nENDFONT\n";
    UnicodeFont font = Read(text);
    for (const int codePoint : {'a', 'b'}) {
        PlacedGlyph glyph = *font.Glyph(codePoint);
        glyph.advance = 7;
        ASSERT_EQ(font.SetGlyph(glyph), "");
    }
    std::string expected = text;
    // The first round changes the first DWIDTH, so the same search finds the second one in the
    // next round.
    for (int i = 0; i < 2; ++i) expected.replace(expected.find("DWIDTH 5"), 8, "DWIDTH 7");
    EXPECT_EQ(WriteBdfDocument(font), expected);
}

TEST(BdfKeptTest, TheFontsOwnAdvanceIsEachGlyphs) {
    const BdfDocument read = ReadBdfDocument(
        "STARTFONT 2.2\nFONTBOUNDINGBOX 8 1 0 0\nDWIDTH 9 0\nCHARS 1\n"
        "STARTCHAR A\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n");
    ASSERT_EQ(read.error, "");
    // The DWIDTH before the glyphs applies to a glyph that has none of its own. The box's right
    // edge, 8, would be taken only if the font stated no advance either.
    EXPECT_EQ(read.font.Glyph('A')->advance, 9);
    EXPECT_EQ(read.font.ascent, 1);  // from the font's box, where no property states it
}

// The X fonts of xfonts-base and unifont, made BDF by pcf2bdf.
class RealBdfTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string pcf = std::string("/usr/share/fonts/X11/misc/") + GetParam() + ".pcf.gz";
        // Failing here ends SetUp, and GoogleTest then does not run the test's body, which would
        // otherwise work on an empty text.
        if (!std::filesystem::exists(pcf) || std::system("command -v pcf2bdf >/dev/null") != 0)
            GTEST_FAIL() << pcf << " or pcf2bdf is not installed (scripts/setup.sh test)";
        char folder[] = "/tmp/bdf-kept-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        // Set only once the folder exists: an empty folder_ tells TearDown that there is nothing
        // to remove.
        folder_ = folder;
        const std::string plain = folder_ + "/font.pcf";
        const std::string bdf = folder_ + "/font.bdf";
        const FontBytes inflated = Gunzip(ReadFontFile(pcf).data);
        ASSERT_EQ(inflated.error, "");
        // The temporary stream is closed at the end of the statement, before pcf2bdf reads the
        // file.
        std::ofstream(plain, std::ios::binary) << inflated.data;
        ASSERT_EQ(std::system(("pcf2bdf -o " + bdf + " " + plain).c_str()), 0);
        text_ = ReadFontFile(bdf).data;
        ASSERT_FALSE(text_.empty());
    }
    // This runs after a failed SetUp as well, so a folder made before the failure is removed too.
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    std::string folder_;
    std::string text_;
};

TEST_P(RealBdfTest, UntouchedIsByteForByte) {
    EXPECT_EQ(WriteBdfDocument(Read(text_)), text_);
}

TEST_P(RealBdfTest, OneDotChangesOneLine) {
    UnicodeFont font = Read(text_);
    // -1 is no code point, so it stands for a font in which no glyph was found. A glyph without a
    // box has no dot at 0, 0 to flip, which is why empty ones are passed over.
    int inked = -1;
    for (const auto& [codePoint, glyph] : font.Glyphs())
        if (!glyph.Empty()) {
            inked = codePoint;
            break;
        }
    ASSERT_GE(inked, 0);
    Flip(font, inked, 0, 0);
    const std::vector<std::string> changed = Changed(text_, WriteBdfDocument(font));
    // The dot lies inside the box and the advance is as it was, so the glyph's top row is the one
    // line that may differ.
    ASSERT_EQ(changed.size(), 1u);
    // Both texts are read anew, so the dot is checked as a reader finds it. The fonts made here
    // last until the end of the expression, which keeps the glyph pointers valid while they are
    // used.
    EXPECT_EQ(Read(WriteBdfDocument(font)).Glyph(inked)->Dot(0, 0),
              !Read(text_).Glyph(inked)->Dot(0, 0));
}

INSTANTIATE_TEST_SUITE_P(XFonts, RealBdfTest,
                         ::testing::Values("6x13", "10x20-ISO8859-5", "5x8", "9x15B", "12x24rk",
                                           "18x18ja", "cursor", "olcursor", "cu-alt12", "nil2",
                                           "clR6x12", "unifont"),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in the name of a
                             // case, so 10x20-ISO8859-5 becomes 10x20_ISO8859_5. The cast is
                             // needed because isalnum is undefined for a negative char. Two fonts
                             // whose names differ in such characters alone would clash.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace dotsmith
