// BDF as a document of the program's own: any code point, any box up to
// 255 x 255, each glyph's advance, written and read back the same, read
// from a real font as FreeType reads it, and every fault named by its line.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontimport/Gzip.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/support/Glyph.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

// A glyph's box at its place, with a pattern of dots of its own.
PlacedGlyph Box(int code, int width, int height, int x, int top, int advance) {
    return testing::PatternedGlyph(code, width, height, x, top, advance);
}

// The font is written, read and written again. Comparing the two texts alone would miss a value
// that the writer never puts down, so the glyphs read back are also compared field by field with
// those set here.
TEST(BdfDocumentTest, AFontBeyondTheBoxComesBackTheSame) {
    UnicodeFont font;
    font.name = "clock";
    font.ascent = 48;
    font.descent = 2;
    // A top of -47 with 48 rows covers rows -47 to 0, as many rows as the ascent of 48.
    ASSERT_EQ(font.SetGlyph(Box('8', 40, 48, 1, -47, 42)), "");      // a big digit
    ASSERT_EQ(font.SetGlyph(Box(0x20AC, 7, 9, 0, -8, 8)), "");       // the euro
    ASSERT_EQ(font.SetGlyph(Box(0x1F600, 255, 3, -2, 1, 250)), "");  // wide, below the baseline
    // With no width and no height there are no dots to store, yet the glyph must come back as a
    // glyph with its advance of 11, since the sizes of the two fonts are compared.
    ASSERT_EQ(font.SetGlyph(Box(' ', 0, 0, 0, 0, 11)), "");          // advance alone
    // Far right of its origin: the font's box, the union, is wider than any
    // glyph may be (as fuzzing found).
    ASSERT_EQ(font.SetGlyph(Box('|', 1, 1, 600, 0, 2)), "");
    // The X name expected below is worked out from the font: 48 + 2 rows make 50 pixels, which at
    // 72 dots an inch are 50 points, or 500 tenths. The advances 42, 8, 250, 11 and 2 add up to
    // 313, on average 62.6 dots, or 626 tenths.
    const std::string written = WriteBdfDocument(font);
    const BdfDocument read = ReadBdfDocument(written);
    ASSERT_EQ(read.error, "");
    // The name is the family of the X font's name, which is kept as it is.
    EXPECT_EQ(read.font.name, "-dotsmith-clock-Medium-R-Normal--50-500-72-72-P-626-ISO10646-1");
    // The font now carries a full X name where it began with a plain one, so the second writing
    // must take that name as it stands and not wrap it in another.
    EXPECT_EQ(WriteBdfDocument(read.font), written);
    EXPECT_EQ(read.font.ascent, 48);
    EXPECT_EQ(read.font.descent, 2);
    // The equal count, asserted first, rules out glyphs that were not in the font; the loop then
    // needs to look up just those that were.
    ASSERT_EQ(read.font.Size(), font.Size());
    for (const auto& [codePoint, g] : font.Glyphs()) {
        const PlacedGlyph* back = read.font.Glyph(codePoint);
        ASSERT_NE(back, nullptr) << codePoint;
        EXPECT_EQ(back->width, g.width) << codePoint;
        EXPECT_EQ(back->height, g.height) << codePoint;
        EXPECT_EQ(back->x, g.x) << codePoint;
        EXPECT_EQ(back->top, g.top) << codePoint;
        EXPECT_EQ(back->advance, g.advance) << codePoint;
        EXPECT_EQ(back->dots, g.dots) << codePoint;
    }
}

// The three expected texts state one size: SIZE gives whole points and then the resolution twice,
// POINT_SIZE gives the same points in tenths. So SIZE 12 100 100 goes with a resolution of 100 and
// a POINT_SIZE of 120.
struct SizeCase {
    const char* name;
    const char* fontName;
    const char* size;        // the SIZE line
    const char* resolution;  // RESOLUTION_X and RESOLUTION_Y's value
    const char* points;      // POINT_SIZE's value
};

// GoogleTest finds this function through the parameter's namespace and prints the case with it;
// without it a failure would show the bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

// The test gives all these fonts 14 + 2 = 16 rows. A full X name states its own point size and
// resolution, and those are what is written: 120 tenths at 100 dots an inch become 12 points,
// although the font has 16 rows. The plain name states neither, so the rows decide: at 72 dots an
// inch a dot is a point, and 16 rows make 16 points, or 160 tenths.
const SizeCase kSizes[] = {
    {"UnifontsName", "-gnu-Unifont-Medium-R-Normal-Sans-16-160-75-75-c-80-iso10646-1",
     "SIZE 16 75 75", "75", "160"},
    {"AtHundredDpi", "-adobe-helvetica-medium-r-normal--17-120-100-100-p-88-iso8859-1",
     "SIZE 12 100 100", "100", "120"},
    {"PlainName", "clock", "SIZE 16 72 72", "72", "160"},
};

class BdfSizeTest : public ::testing::TestWithParam<SizeCase> {};

// SIZE and the properties say one point size at one resolution.
TEST_P(BdfSizeTest, SizeAgreesWithTheProperties) {
    UnicodeFont font;
    font.name = GetParam().fontName;
    font.ascent = 14;
    font.descent = 2;
    ASSERT_EQ(font.SetGlyph(Box('A', 8, 16, 0, -13, 8)), "");
    const std::string written = WriteBdfDocument(font);
    const std::string resolution = GetParam().resolution;
    // The line breaks around the text make it match a whole line. Without the last one, POINT_SIZE
    // 120 would also be found in POINT_SIZE 1200.
    EXPECT_NE(written.find(std::string("\n") + GetParam().size + "\n"), std::string::npos)
        << written;
    EXPECT_NE(written.find("\nRESOLUTION_X " + resolution + "\nRESOLUTION_Y " + resolution + "\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find(std::string("\nPOINT_SIZE ") + GetParam().points + "\n"),
              std::string::npos)
        << written;
}

INSTANTIATE_TEST_SUITE_P(Names, BdfSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// The Misc Fixed 6x13 font as pcf2bdf writes it, read by this reader and
// put in an image map, is what FreeType reads from the PCF.
TEST(BdfDocumentTest, ARealFontReadsAsFreeTypeReadsIt) {
    const std::string pcf = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
    // The font and the converter are installed apart from the program, so the test is skipped
    // where either is lacking. The shell's command -v exits with 0 when it finds pcf2bdf, and its
    // output is thrown away.
    if (!std::filesystem::exists(pcf) || std::system("command -v pcf2bdf >/dev/null") != 0)
        GTEST_SKIP() << "xfonts-base or pcf2bdf is not installed";
    // mkdtemp writes the folder's name over the six X's, so this has to be an array of its own and
    // not a pointer to a literal.
    char folder[] = "/tmp/bdf-document-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string plain = std::string(folder) + "/6x13.pcf";
    const std::string bdf = std::string(folder) + "/6x13.bdf";
    // The installed font is compressed; pcf2bdf is given the inflated PCF, while FreeType's import
    // further down takes the compressed file itself.
    const FontBytes inflated = Gunzip(ReadFontFile(pcf).data);
    ASSERT_EQ(inflated.error, "");
    // The stream is a temporary, closed at the end of this statement, so the whole font is on disk
    // before pcf2bdf opens it.
    std::ofstream(plain, std::ios::binary) << inflated.data;
    ASSERT_EQ(std::system(("pcf2bdf -o " + bdf + " " + plain).c_str()), 0);
    const BdfDocument read = ReadBdfDocument(ReadFontFile(bdf).data);
    // The BDF is already in memory, so the folder can go before the next assertion, which may
    // leave the test.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(read.error, "");
    // Latin-1 has 95 codes from 32 to 126 and 96 from 160 to 255, 191 in all, so a full set passes
    // this bound.
    EXPECT_GT(read.font.Size(), 190u);

    UnicodeFont ascii = read.font;
    // The loop walks the font that was read and removes from the copy, so no removal touches the
    // map being walked.
    for (const auto& [codePoint, g] : read.font.Glyphs())
        if (codePoint < 32 || codePoint > 126) ascii.RemoveGlyph(codePoint);
    auto ours = std::make_unique<FontMap>();
    ours->SetDefaults();
    // From 32 to 126 a code and its code point are the same number, so the code page can hand back
    // what it is given.
    const FittedFont fitted = ToFontMap(
        ascii, [](int codePoint) { return std::optional(codePoint); }, *ours);
    ASSERT_EQ(fitted.error, "");
    auto freeType = std::make_unique<FontMap>();
    freeType->SetDefaults();
    ASSERT_EQ(ImportFont(pcf, ImportOptions{}, *freeType).error, "");
    // The cells must agree before the dots are compared, since the loop below reads both maps as
    // cells of 6 x 13.
    ASSERT_EQ(ours->CharWidth(), freeType->CharWidth());
    ASSERT_EQ(ours->CharHeight(), freeType->CharHeight());
    // The baseline row counts from 0, so 10 is the eleventh of the 13 rows.
    EXPECT_EQ(fitted.baselineRow, 10);
    for (int code = 32; code <= 126; ++code)
        EXPECT_EQ(testing::GlyphRows(*ours, code, 6, 13),
                  testing::GlyphRows(*freeType, code, 6, 13))
            << code;
}

// The error is the whole message, compared for equality: a change of wording, line or column in
// the reader has to be made here too.
struct BrokenBdf {
    const char* name;
    std::string text;
    const char* error;
};

void PrintTo(const BrokenBdf& c, std::ostream* out) {
    *out << c.name;
}

// The rows come with their own line ends. Two hexadecimal digits hold 8 dots and a row fills whole
// bytes, so a width of 8 takes 2 digits and one of 16 takes 4. The encoding and box are pasted in
// as text, which lets a case put a second number or an unreadable one there.
std::string Glyph(const std::string& encoding, const std::string& bbx, const std::string& rows) {
    return "STARTCHAR g\nENCODING " + encoding + "\nDWIDTH 8 0\nBBX " + bbx + "\nBITMAP\n" + rows +
           "ENDCHAR\n";
}

const std::string kHead = "STARTFONT 2.1\nFONT broken\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 2 0 0\n";

class BrokenBdfTest : public ::testing::TestWithParam<BrokenBdf> {};

TEST_P(BrokenBdfTest, IsRefusedWithItsLine) {
    const BdfDocument read = ReadBdfDocument(GetParam().text);
    EXPECT_EQ(read.error, GetParam().error);
    // A refused file leaves no glyphs behind, not even those read whole before the fault, such as
    // the first 'A' of GlyphTwice.
    EXPECT_EQ(read.font.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenBdfTest,
    ::testing::Values(
        BrokenBdf{"NoEnd", kHead + "CHARS 1\n" + Glyph("65", "8 2 0 0", "FF\n81\n"),
                  "line 13, column 1: the file ends before ENDFONT"},
        BrokenBdf{"ShortRow", kHead + "CHARS 1\n" + Glyph("65", "16 2 0 0", "FF\nFFFF\n"),
                  "line 11, column 1: a row of 2 hexadecimal digits, where the box needs 4"},
        BrokenBdf{"NoHexDigit", kHead + "CHARS 1\n" + Glyph("65", "8 2 0 0", "FG\n81\n"),
                  "line 11, column 2: no hexadecimal digit"},
        BrokenBdf{"RowsMissing", kHead + "CHARS 1\n" + Glyph("65", "8 3 0 0", "FF\n81\n"),
                  "line 13, column 1: ENDCHAR after 2 of the glyph's 3 rows"},
        BrokenBdf{"GlyphTwice",
                  kHead + "CHARS 2\n" + Glyph("65", "8 1 0 0", "FF\n") +
                      Glyph("65", "8 1 0 0", "FF\n") + "ENDFONT\n",
                  "line 19, column 1: a second glyph for code point 65"},
        BrokenBdf{"BeyondUnicode", kHead + "CHARS 1\n" + Glyph("1114112", "8 1 0 0", "FF\n"),
                  "line 7, column 1: ENCODING 1114112 is no code point"},
        BrokenBdf{"PlacedFarFromItsOrigin",
                  kHead + "CHARS 1\n" + Glyph("65", "8 1 1025 0", "FF\n") + "ENDFONT\n",
                  "line 9: BBX places the glyph 1025 dots from its origin, more than 1024"},
        BrokenBdf{"BoxBeyondTheLimit", kHead + "CHARS 1\n" + Glyph("65", "256 1 0 0", ""),
                  "line 9: BBX 256 x 1: glyphs of at most 255 x 255 dots are read"},
        // A keyword after blanks is the same keyword, checked the same.
        BrokenBdf{"BoxAfterABlank",
                  kHead + "CHARS 1\n" + Glyph("65", "1 1 0 0", "80\n") +
                      "STARTCHAR h\nENCODING 66\n BBX 40000 40000 0 0\n",
                  "line 15: BBX 40000 x 40000: glyphs of at most 255 x 255 dots are read"},
        BrokenBdf{"PlaceAfterATab",
                  kHead + "CHARS 1\nSTARTCHAR g\nENCODING 65\n\tBBX 8 8 2000000000 0\n",
                  "line 8: BBX places the glyph 2000000000 dots from its origin, more than 1024"},
        BrokenBdf{"PlaceOfElevenDigits",
                  kHead + "CHARS 1\n" + Glyph("65", "8 1 99999999999 0", "FF\n") + "ENDFONT\n",
                  "line 9: BBX places the glyph 99999999999 dots from its origin, more than 1024"},
        BrokenBdf{"PlaceBeyondAnyNumber",
                  kHead + "CHARS 1\n" + Glyph("65", "8 1 999999999999 0", "FF\n") + "ENDFONT\n",
                  "line 9: BBX takes four numbers: 'BBX 8 1 999999999999 0'"},
        BrokenBdf{"NoEncoding",
                  kHead + "CHARS 1\nSTARTCHAR g\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\n"
                          "ENDFONT\n",
                  "line 11, column 1: the glyph that STARTCHAR on line 6 began has no ENCODING"},
        BrokenBdf{"KeywordInLowerCase",
                  kHead + "CHARS 1\nSTARTCHAR g\nENCODING 65\nDWIDTH 8 0\nbbx 8 1 0 0\n",
                  "line 9, column 1: 'bbx' is no keyword: BDF's are in upper case (BBX)"},
        BrokenBdf{"RowsWithoutABox",
                  kHead + "CHARS 1\nSTARTCHAR g\nENCODING 65\nDWIDTH 8 0\nBITMAP\nFF\n",
                  "line 9, column 1: BITMAP before the glyph's BBX"},
        BrokenBdf{"MoreRowsThanTheBox",
                  kHead + "CHARS 1\n" + Glyph("65", "8 1 0 0", "FF\n81\n") + "ENDFONT\n",
                  "line 12, column 1: '81' after the glyph's 1 rows, where ENDCHAR belongs"},
        BrokenBdf{"RowWithLetters", kHead + "CHARS 1\n" + Glyph("65", "8 1 0 0", "18ZZ\n"),
                  "line 11, column 3: no hexadecimal digit"},
        BrokenBdf{"BoxAfterTheRows",
                  kHead + "CHARS 1\nSTARTCHAR g\nENCODING 65\nDWIDTH 8 0\nBBX 8 1 0 0\n"
                          "BITMAP\nFF\nBBX 2 4 0 0\nENDCHAR\nENDFONT\n",
                  "line 12, column 1: a second BBX in the glyph"},
        BrokenBdf{"TwoEncodings", kHead + "CHARS 1\nSTARTCHAR g\nENCODING 65\nENCODING 66\n",
                  "line 8, column 1: a second ENCODING in the glyph (the first is on line 7)"},
        BrokenBdf{"TwoFontsJoined",
                  kHead + "CHARS 1\n" + Glyph("65", "8 1 0 0", "FF\n") + "ENDFONT\n" + kHead +
                      "CHARS 1\n" + Glyph("66", "8 1 0 0", "FF\n") + "ENDFONT\n",
                  "line 14, column 1: text after ENDFONT: one file holds one font, and nothing "
                  "follows it"},
        BrokenBdf{"AFontInsideAFont",
                  kHead + "CHARS 2\n" + Glyph("65", "8 1 0 0", "FF\n") + kHead + "CHARS 1\n" +
                      Glyph("66", "8 1 0 0", "FF\n") + "ENDFONT\n",
                  "line 13, column 1: 'STARTFONT' between glyphs, where STARTCHAR or ENDFONT "
                  "belongs"},
        BrokenBdf{"VerticalMetricsOnly", "STARTFONT 2.2\nMETRICSSET 2\nCHARS 0\nENDFONT\n",
                  "line 2, column 1: METRICSSET 2: the font has only metrics for writing down the "
                  "page, and fonts written across it are read"},
        BrokenBdf{"Surrogate", kHead + "CHARS 1\n" + Glyph("55296", "8 1 0 0", "FF\n"),
                  "line 7, column 1: ENCODING 55296 is U+D800, a surrogate: no character"},
        BrokenBdf{"GreyLevelsOfTwoDepths",
                  "STARTFONT 2.3\nSIZE 8 75 75 4\nSTARTPROPERTIES 1\nBITS_PER_PIXEL 8\n"
                  "ENDPROPERTIES\nCHARS 0\nENDFONT\n",
                  "line 4, column 16: BITS_PER_PIXEL 8, where SIZE states 4 bits a pixel"},
        // A second number belongs to ENCODING -1 alone.
        BrokenBdf{"CodeWithASecondNumber", kHead + "CHARS 1\n" + Glyph("65 200", "8 1 0 0", "FF\n"),
                  "line 7, column 13: ENCODING takes one number, and '200' follows it"},
        BrokenBdf{"LineBeyondAnyGlyph",
                  "STARTFONT 2.1\nSTARTPROPERTIES 1\nFONT_ASCENT 1280\nENDPROPERTIES\nCHARS "
                  "0\nENDFONT\n",
                  "line 3, column 13: FONT_ASCENT 1280: from 0 to 1279 are read"},
        BrokenBdf{"PropertiesWithoutTheirEnd",
                  "STARTFONT 2.1\nSTARTPROPERTIES 1\nFONT_ASCENT 1\nCHARS 0\nENDFONT\n",
                  "line 5, column 1: the file ends before ENDPROPERTIES"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
