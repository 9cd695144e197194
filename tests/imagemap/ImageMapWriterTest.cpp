/*
 * Compares the text written for a font with the expected text, byte for byte where that is short
 * and by its shape for the full default font. Each test sets the size and range first and then the
 * dots, and only cells inside both may show in the text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/ImageMapText.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

using testing::CrLf;

using testing::Written;

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Anything after the last CR LF would be lost from the returned lines, so it is reported here.
    EXPECT_EQ(start, text.size()) << "text must end with CR LF";
    return lines;
}

class ImageMapWriterTest : public ::testing::Test {
protected:
    void SetUp() override { font->SetDefaults(); }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

TEST_F(ImageMapWriterTest, WorkedExampleByteForByte) {
    testing::MakeWorkedExample(*font);
    EXPECT_EQ(Written(*font), testing::kWorkedExample);
}

TEST_F(ImageMapWriterTest, SingleDotFont) {
    font->ApplySettings(1, 1, 65, 65, 0);
    // ToggleCell takes no code and works on the current character, which is 65, the only code in
    // the range.
    font->ToggleCell(0, 0);
    EXPECT_EQ(Written(*font), CrLf({"' 1, 1, 65, 65", "FONT  DATA  $01"}));
}

// The lines are a header and 256 codes. Each code has 32 columns of 4 bytes: 12 characters of
// lead, 128 bytes of 3 characters and 127 separators of 2 make 12 + 384 + 254 = 650.
TEST_F(ImageMapWriterTest, DefaultsGive257LinesOf650Characters) {
    const auto lines = SplitCrLf(Written(*font));
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[0], "' 32, 32, 0, 255");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 650u) << "line " << i;
        EXPECT_EQ(lines[i].substr(0, 11), i == 1 ? "FONT  DATA " : "      DATA ") << "line " << i;
        EXPECT_NE(lines[i].back(), ' ');
        EXPECT_NE(lines[i].back(), ',');
    }
}

TEST_F(ImageMapWriterTest, WritesOnlyTheCornerInUse) {
    font->ApplySettings(2, 3, 10, 11, 0);
    font->SetCell(10, 5, 0, 1);   // beyond the width
    font->SetCell(10, 0, 10, 1);  // beyond the height
    font->SetCell(12, 0, 0, 1);   // beyond the range
    font->SetCell(11, 1, 2, 1);
    EXPECT_EQ(Written(*font),
              CrLf({"' 2, 3, 10, 11", "FONT  DATA  $00, $00", "      DATA  $00, $01"}));
}

TEST_F(ImageMapWriterTest, RangeWithLastBelowFirstHasNoCharacterLines) {
    font->ApplySettings(8, 8, 100, 50, 0);
    EXPECT_EQ(Written(*font), CrLf({"' 8, 8, 100, 50"}));
}

TEST_F(ImageMapWriterTest, OutputTypeDoesNotChangeTheText) {
    testing::MakeWorkedExample(*font);
    const std::string bs2 = Written(*font);
    font->ApplySettings(3, 10, 65, 66, 1);
    // Draws the glyph again, so the comparison does not depend on what a change of settings does
    // to the cells.
    testing::DrawGlyph(*font, 65, testing::kWorkedExample65);
    EXPECT_EQ(Written(*font), bs2);
}

}  // namespace
}  // namespace dotsmith
