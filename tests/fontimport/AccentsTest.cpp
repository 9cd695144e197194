// Accented letters from their parts, as Unicode decomposes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "fontimport/Accents.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

struct PartsCase {
    const char* name;
    int codePoint;
    int base;
    int mark;
    MarkPlace place;
};

void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.name;
}

class PartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PartsTest, AreUnicodesDecomposition) {
    const PartsCase& c = GetParam();
    const auto parts = PartsOf(c.codePoint);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->base, c.base);
    EXPECT_EQ(parts->mark, c.mark);
    EXPECT_EQ(parts->place, c.place);
}

const PartsCase kParts[] = {
    {"EAcute", 0xC9, 'E', 0x301, MarkPlace::Above},
    {"NTilde", 0xF1, 'n', 0x303, MarkPlace::Above},
    {"ARing", 0xC5, 'A', 0x30A, MarkPlace::Above},
    {"CCedilla", 0xE7, 'c', 0x327, MarkPlace::Below},
    // One step at a time: Ấ is Â and an acute.
    {"ACircumflexAcute", 0x1EA4, 0xC2, 0x301, MarkPlace::Above},
};

INSTANTIATE_TEST_SUITE_P(Letters, PartsTest, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PartsTest, LettersWithoutPartsHaveNone) {
    EXPECT_FALSE(PartsOf('A'));
    EXPECT_FALSE(PartsOf(0xD0));  // Ð is a letter of its own
    EXPECT_FALSE(PartsOf(0x410));
}

// A font of capitals, small letters, the dotless i and the spacing acute
// and circumflex.
UnicodeFont Letters() {
    std::vector<PlacedGlyph> glyphs;
    for (int code = 'A'; code <= 'Z'; ++code)
        glyphs.push_back(testing::PatternedGlyph(code, 5, 7, 0, -6, 6));
    for (int code = 'a'; code <= 'z'; ++code)
        glyphs.push_back(testing::PatternedGlyph(code, 4, 5, 0, -4, 6));
    glyphs.push_back(testing::PatternedGlyph(0x131, 2, 5, 1, -4, 6));  // ı
    glyphs.push_back(testing::PatternedGlyph(0xB4, 2, 2, 0, -9, 6));   // ´
    glyphs.push_back(testing::PatternedGlyph('^', 3, 2, 0, -9, 6));
    UnicodeFont font = testing::FontOf(glyphs);
    font.ascent = 11;
    font.descent = 2;
    return font;
}

TEST(ComposeLettersTest, BuildsWhatHasPartsAndNamesWhatLacksThem) {
    UnicodeFont font = Letters();
    const Composed composed = ComposeLetters(font, {0xC9, 0xED, 0xC2, 0x1EA4, 0xF1, 0xD0, 'A'});
    ASSERT_EQ(composed.built.size(), 4u);
    EXPECT_EQ(DescribeBuilt(composed.built[0]), "É from E + ´");
    EXPECT_EQ(DescribeBuilt(composed.built[1]), "í from ı + ´");  // the dotless i
    EXPECT_EQ(DescribeBuilt(composed.built[2]), "Â from A + ^");
    EXPECT_EQ(DescribeBuilt(composed.built[3]), "Ấ from Â + ´");  // on the letter just built
    ASSERT_EQ(composed.lacking.size(), 2u);  // 'A' has its dots, and is left as it is
    EXPECT_EQ(composed.lacking[0].codePoint, 0xF1);
    EXPECT_EQ(composed.lacking[0].why, "the font has no glyph for U+007E, U+02DC, U+0303");
    EXPECT_EQ(composed.lacking[1].codePoint, 0xD0);
    EXPECT_EQ(composed.lacking[1].why, "Unicode gives it no letter and mark");
    // É is E with the acute above it, one row clear.
    const PlacedGlyph* e = font.Glyph('E');
    const PlacedGlyph* built = font.Glyph(0xC9);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->advance, e->advance);
    EXPECT_EQ(built->top, e->top - 3);
    EXPECT_EQ(built->height, e->height + 3);
}

// All of Unicode asked for: the letters the font has parts for are built, in
// order (Ấ on the Â just built), and what has no parts is a few spans, not a
// million entries.
TEST(ComposeLettersTest, ASpanOfAllUnicodeBuildsWhatItCanAndNamesTheRestAsSpans) {
    UnicodeFont font = Letters();
    const Composed composed = ComposeSpans(font, CodeSpans{{0, kLastCodePoint}});
    std::vector<std::string> built;
    for (const BuiltLetter& letter : composed.built) built.push_back(DescribeBuilt(letter));
    const auto has = [&](const std::string& letter) {
        return std::find(built.begin(), built.end(), letter) != built.end();
    };
    EXPECT_TRUE(has("É from E + ´"));
    EXPECT_TRUE(has("í from ı + ´"));
    EXPECT_TRUE(has("Ấ from Â + ´"));
    EXPECT_FALSE(has("Ñ from N + ~"));          // the font has no tilde
    EXPECT_LT(composed.lacking.size(), 4000u);  // only letters Unicode decomposes
    EXPECT_TRUE(composed.unparted.Contains(0));
    EXPECT_TRUE(composed.unparted.Contains(0xD0));  // Ð
    EXPECT_TRUE(composed.unparted.Contains(kLastCodePoint));
    EXPECT_FALSE(composed.unparted.Contains('A'));   // it has its dots
    EXPECT_FALSE(composed.unparted.Contains(0xC9));  // built
    EXPECT_FALSE(composed.unparted.Contains(0xF1));  // lacking a part, and named so
    EXPECT_LT(composed.unparted.Spans().size(), 4000u);
    // Not asked for by name: what has no parts goes unsaid.
    UnicodeFont again = Letters();
    EXPECT_TRUE(ComposeSpans(again, CodeSpans{{0xC0, 0x17F}}, false).unparted.Empty());
}

// A font with no accent of its own gets a plain one drawn, when asked for,
// grown with the letter: 2 x 2 dots over a letter of 7 rows, 6 x 6 over one of 27.
TEST(ComposeLettersTest, DrawsAnAccentTheFontLacksWhenAsked) {
    for (const auto& [height, accentSide] : {std::pair{7, 2}, std::pair{27, 6}}) {
        UnicodeFont font =
            testing::FontOf({testing::PatternedGlyph('n', 4, height, 0, 1 - height, 6)});
        font.ascent = height + 8;
        font.descent = 2;
        UnicodeFont fromTheFont = font;
        const Composed lacking = ComposeLetters(fromTheFont, {0xF1}, true, AccentSource::Font);
        ASSERT_EQ(lacking.lacking.size(), 1u);
        EXPECT_EQ(lacking.lacking[0].why, "the font has no glyph for U+007E, U+02DC, U+0303");

        const Composed composed = ComposeLetters(font, {0xF1}, true, AccentSource::FontOrDrawn);
        ASSERT_EQ(composed.built.size(), 1u) << height;
        EXPECT_TRUE(composed.built[0].drawnAccent);
        EXPECT_EQ(DescribeBuilt(composed.built[0]), "ñ from n + a drawn ~");
        const PlacedGlyph* n = font.Glyph('n');
        const PlacedGlyph* built = font.Glyph(0xF1);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->top, n->top - accentSide - 1) << height;  // one row clear above
        const auto dots = [](const PlacedGlyph* glyph) {
            return std::count(glyph->dots.begin(), glyph->dots.end(), 1);
        };
        // The tilde's 4 dots, each grown to a square of accentSide / 2 a side.
        EXPECT_EQ(dots(built), dots(n) + 4 * (accentSide / 2) * (accentSide / 2)) << height;
    }
}

// A font whose É shows how its designer draws an accented capital: with the
// two-row form of its two acutes, a row clear, under a row it does not go
// past, the E two rows shorter. Á is built so; without the É, from the
// first acute, as high as the line goes and no lower than the baseline.
TEST(ComposeLettersTest, LettersAreBuiltAsTheFontsOwnAreDrawn) {
    using testing::DrawnGlyph;
    const std::vector<PlacedGlyph> glyphs = {
        DrawnGlyph(
            'A', {"..#..", ".#.#.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
            -8, 6),
        DrawnGlyph(
            'E', {"#####", "#....", "#....", "#....", "####.", "#....", "#....", "#....", "#####"},
            -8, 6),
        DrawnGlyph(0xB4, {"..#", ".#.", "#.."}, -10, 6),
        DrawnGlyph(0x2CA, {".#", "#."}, -10, 6),
        DrawnGlyph(0xC9,
                   {"...#.", "..#..", ".....", "#####", "#....", "#....", "####.", "#....", "#....",
                    "#####"},
                   -9, 6),
    };
    UnicodeFont font = testing::FontOf(glyphs);
    font.ascent = 11;
    const Composed composed = ComposeLetters(font, {0xC1});
    ASSERT_EQ(composed.built.size(), 1u);
    EXPECT_EQ(DescribeBuilt(composed.built[0]), "Á from A + ˊ");
    EXPECT_EQ(*font.Glyph(0xC1), DrawnGlyph(0xC1,
                                            {"...#.", "..#..", ".....", "..#..", ".#.#.", "#...#",
                                             "#...#", "#####", "#...#", "#...#"},
                                            -9, 6));

    UnicodeFont unlearnt = testing::FontOf({glyphs.begin(), glyphs.end() - 1});
    unlearnt.ascent = 11;
    const Composed alone = ComposeLetters(unlearnt, {0xC1});
    ASSERT_EQ(alone.built.size(), 1u);
    EXPECT_EQ(DescribeBuilt(alone.built[0]), "Á from A + ´");
    const PlacedGlyph* built = unlearnt.Glyph(0xC1);
    EXPECT_EQ(built->top, -10);                    // the line's top
    EXPECT_EQ(built->top + built->height - 1, 0);  // the A on its baseline
}

// A letter that cannot be built says why, naming the part at fault, and the
// font is left without it: an empty base is not a missing one, and a letter
// placed farther from its origin than a reader takes is never made.
struct LackingCase {
    const char* name;
    std::vector<PlacedGlyph> glyphs;
    int codePoint;
    std::string why;
};

void PrintTo(const LackingCase& c, std::ostream* os) {
    *os << c.name;
}

class LackingTest : public ::testing::TestWithParam<LackingCase> {};

TEST_P(LackingTest, NamesWhyAndLeavesTheLetterOut) {
    const LackingCase& c = GetParam();
    UnicodeFont font = testing::FontOf(c.glyphs);
    const Composed composed = ComposeLetters(font, {c.codePoint}, true, AccentSource::Font);
    EXPECT_TRUE(composed.built.empty());
    ASSERT_EQ(composed.lacking.size(), 1u);
    EXPECT_EQ(composed.lacking[0].codePoint, c.codePoint);
    EXPECT_EQ(composed.lacking[0].why, c.why);
    EXPECT_EQ(font.Glyph(c.codePoint), nullptr);
}

PlacedGlyph EmptyGlyph(int code) {
    PlacedGlyph g;
    g.code = code;
    g.advance = 6;
    return g;
}

const LackingCase kLacking[] = {
    {"EmptyBase",
     {EmptyGlyph('A'), testing::PatternedGlyph(0xB4, 2, 2, 0, -9, 6)},
     0xC1,
     "the glyph of U+0041 is empty"},
    {"MissingBase",
     {testing::PatternedGlyph(0xB4, 2, 2, 0, -9, 6)},
     0xC1,
     "the font has no glyph for U+0041"},
    {"EmptyAccent",
     {testing::PatternedGlyph('A', 5, 7, 0, -6, 6), EmptyGlyph(0xB4)},
     0xC1,
     "the font has no glyph with dots for U+00B4, U+02CA, U+0301"},
    // A cedilla below a letter whose bottom row is already 1024 dots down.
    {"BelowTheFarthestRow",
     {testing::PatternedGlyph('c', 4, 5, 0, 1020, 6), testing::PatternedGlyph(0xB8, 2, 2, 0, 1, 3)},
     0xE7,
     "the built glyph would lie -1026 dots from its origin, more than 1024"},
    // An accent wider than a letter 1024 dots to the left reaches past it.
    {"LeftOfTheFarthestColumn",
     {testing::PatternedGlyph('A', 1, 7, -1024, -6, 6),
      testing::PatternedGlyph(0xB4, 5, 2, 0, -9, 6)},
     0xC1,
     "the built glyph would lie -1026 dots from its origin, more than 1024"},
};

INSTANTIATE_TEST_SUITE_P(Letters, LackingTest, ::testing::ValuesIn(kLacking),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
