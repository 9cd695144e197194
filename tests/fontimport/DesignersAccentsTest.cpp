// Accented letters built from an X font's own letters and spacing accents,
// set beside the ones the font's designer drew: a built letter never stands
// lower than its base, and most come within a few dots of the designer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fontimport/Accents.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontimport/Gzip.h"
#include "fontimport/TextCodes.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

// The fonts xfonts-base and xfonts-75dpi install, in their Unicode encoding.
const char* const kFonts[] = {
    "misc/5x8",      "misc/6x10",     "misc/6x12",     "misc/6x13",
    "misc/7x13",     "misc/7x14",     "misc/8x13",     "misc/9x15",
    "misc/9x18",     "misc/10x20",    "75dpi/helvR08", "75dpi/helvR10",
    "75dpi/helvR12", "75dpi/helvR14", "75dpi/helvR18", "75dpi/helvR24",
};

// How many dots a built letter may differ from the designer's and still pass as theirs.
constexpr int kNearDots = 3;

using Dots = std::set<std::pair<int, int>>;

// The dots in one drawing and not in the other, each against the origin:
// nothing is shifted to line them up, so an accent a row too high counts
// each of its dots twice.
int DifferingDots(const Dots& a, const Dots& b) {
    int differing = 0;
    for (const auto& dot : a) differing += b.count(dot) == 0;
    for (const auto& dot : b) differing += a.count(dot) == 0;
    return differing;
}

int BottomRow(const Dots& dots) {
    int bottom = std::numeric_limits<int>::min();
    for (const auto& dot : dots) bottom = std::max(bottom, dot.second);
    return bottom;
}

// The figures over a set of letters.
struct Tally {
    int letters = 0;
    int lower = 0;    // standing lower than the base letter stands
    int near = 0;     // within kNearDots of the designer's
    std::string far;  // the letters farther off, for a reader to look at

    void Add(const Tally& other) {
        letters += other.letters;
        lower += other.lower;
        near += other.near;
    }
};

std::ostream& operator<<(std::ostream& out, const Tally& t) {
    return out << t.letters << " letters, " << t.lower << " lower than their base, " << t.near
               << " within " << kNearDots << " dots of the designer's";
}

// Every accented letter of Latin-1 the font's designer drew, built again
// from its base and accent, once the font has lost it (and, where alone, all
// its accented letters with it, so that there is nothing to learn from):
// the accents above in above, the cedillas in below.
void Measure(const UnicodeFont& drawn, bool alone, Tally& above, Tally& below) {
    UnicodeFont bare = drawn;
    if (alone)
        for (int codePoint = 0xC0; codePoint <= 0x24F; ++codePoint)
            if (PartsOf(codePoint)) bare.RemoveGlyph(codePoint);
    for (int codePoint = 0xC0; codePoint <= 0xFF; ++codePoint) {
        const auto parts = PartsOf(codePoint);
        const PlacedGlyph* theirs = drawn.Glyph(codePoint);
        if (!parts || !theirs) continue;
        UnicodeFont built = bare;
        built.RemoveGlyph(codePoint);
        const Composed composed = ComposeLetters(built, {codePoint});
        ASSERT_EQ(composed.built.size(), 1u)
            << CodePointName(codePoint) << ": "
            << (composed.lacking.empty() ? "" : composed.lacking.front().why);
        const Dots ours = testing::Drawing(*built.Glyph(codePoint)).first;
        const Dots base = testing::Drawing(*built.Glyph(composed.built[0].base)).first;
        const int differing = DifferingDots(ours, testing::Drawing(*theirs).first);
        Tally& tally = parts->place == MarkPlace::Above ? above : below;
        ++tally.letters;
        tally.lower += BottomRow(ours) > BottomRow(base);
        tally.near += differing <= kNearDots;
        if (differing > kNearDots)
            tally.far += " " + Utf8(static_cast<std::uint32_t>(codePoint)) + "(" +
                         std::to_string(differing) + ")";
    }
}

TEST(DesignersAccentsTest, BuiltLettersStandOnTheBaseAndLookLikeTheDesigners) {
    Tally above, below, aloneAbove, aloneBelow;
    int fonts = 0;
    for (const char* const name : kFonts) {
        const std::string path = std::string("/usr/share/fonts/X11/") + name + ".pcf.gz";
        if (!std::filesystem::exists(path)) continue;
        const FontBytes bytes = Gunzip(ReadFontFile(path).data);
        ASSERT_EQ(bytes.error, "") << path;
        DocumentOptions options;
        options.codePoints = CodeSpans{{0x20, 0x2FF}};  // ASCII, Latin-1, ı and the spacing accents
        const DocumentRead read = ReadFreeTypeFont(bytes.data, options);
        ASSERT_EQ(read.error, "") << path;
        ++fonts;
        Tally fontAbove, fontBelow, alone, aloneCedillas;
        Measure(read.font, false, fontAbove, fontBelow);
        Measure(read.font, true, alone, aloneCedillas);
        EXPECT_EQ(fontAbove.lower, 0) << name;
        EXPECT_EQ(alone.lower, 0) << name << ", with no accented letters to learn from";
        std::cout << name << ": " << fontAbove << "; farther:" << fontAbove.far << "\n";
        above.Add(fontAbove);
        below.Add(fontBelow);
        aloneAbove.Add(alone);
        aloneBelow.Add(aloneCedillas);
    }
    if (fonts == 0) GTEST_SKIP() << "xfonts-base is not installed";
    // A cedilla hangs below its letter by its nature: only how near is told.
    const auto near = [](const Tally& t) {
        return std::to_string(t.letters) + " letters, " + std::to_string(t.near) + " within " +
               std::to_string(kNearDots) + " dots of the designer's";
    };
    std::cout << fonts << " fonts, accents above: " << above << "\n"
              << fonts << " fonts, cedillas: " << near(below) << "\n"
              << fonts << " fonts, nothing to learn from, accents above: " << aloneAbove << "\n"
              << fonts << " fonts, nothing to learn from, cedillas: " << near(aloneBelow) << "\n";
    EXPECT_GE(above.near * 3, above.letters * 2) << above;
}

}  // namespace
}  // namespace dotsmith
