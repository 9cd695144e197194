// TFT_eSPI smooth fonts through the commands: a grey font exported as .vlw
// and imported back keeps its glyphs, each level scaled to 8 bits; what the
// library's loader cannot keep is refused, and the file asked for is left
// as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

// Only the round-trip test needs this installed font, and it skips itself where the file is
// absent; the refusal test writes its own one-glyph BDF and so runs anywhere.
const QString kVlwDejaVuSansFile =
    QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

class VlwCommandsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    // Each test gets a fixture of its own, so a new empty directory: the fixed file names can't
    // collide between tests, and the directory goes when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(VlwCommandsTest, GreyFontComesBackAtEightBits) {
    if (!QFile::exists(kVlwDejaVuSansFile)) GTEST_SKIP() << "DejaVu Sans is not installed";
    ASSERT_EQ(RunCliCaptured({"import", kVlwDejaVuSansFile, "--bpp", "4", "--range",
                              "U+0041-U+005A", "-o", Path("grey.bdf")})
                  .code,
              0);
    const auto exported =
        RunCliCaptured({"export", Path("grey.bdf"), "--format", "vlw", "-o", Path("grey.vlw")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const auto imported = RunCliCaptured({"import", Path("grey.vlw"), "-o", Path("back.bdf")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains("; 8 bits a dot: ")) << imported.out.toStdString();
    // The reference is the 4-bit BDF that was exported, not the TrueType outlines, so the
    // comparison doesn't depend on how the import rasterised them.
    const BdfDocument grey = ReadBdfDocument(testing::ReadFile(Path("grey.bdf")).toStdString());
    const BdfDocument back = ReadBdfDocument(testing::ReadFile(Path("back.bdf")).toStdString());
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.font.depth, 8);
    EXPECT_EQ(back.font.ascent, grey.font.ascent);
    EXPECT_EQ(back.font.descent, grey.font.descent);
    // Equal counts, together with the loop finding every code of grey in back, rule out extra
    // glyphs as well as lost ones.
    ASSERT_EQ(back.font.Size(), grey.font.Size());
    for (const auto& [codePoint, glyph] : grey.font.Glyphs()) {
        // The glyph read back has its box tight around the ink, so the reference is cropped the
        // same way before boxes and dots are compared.
        const PlacedGlyph ink = CroppedToInk(glyph);
        const PlacedGlyph* read = back.font.Glyph(codePoint);
        ASSERT_NE(read, nullptr) << CodePointName(codePoint);
        EXPECT_TRUE(read->SameBox(ink)) << CodePointName(codePoint);
        EXPECT_EQ(read->advance, ink.advance) << CodePointName(codePoint);
        std::vector<std::uint8_t> scaled;
        // The factor is 255 / 15 = 17, which is exact: level 0 stays 0, 8 becomes 136 and 15
        // becomes 255, so no rounding is involved and the product fits a byte.
        for (const std::uint8_t level : ink.dots) scaled.push_back(level * 17);  // 15 is 255
        EXPECT_EQ(read->dots, scaled) << CodePointName(codePoint);
    }
    // show draws the smooth font as it is, as it draws the font read from it.
    const auto shown = RunCliCaptured({"show", Path("grey.vlw"), "--range", "U+0041-U+0043"});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out,
              RunCliCaptured({"show", Path("back.bdf"), "--range", "U+0041-U+0043"}).out);
    EXPECT_TRUE(shown.out.contains("U+0042")) << shown.out.toStdString();
    // At 8 bits the file goes round unchanged.
    ASSERT_EQ(
        RunCliCaptured({"export", Path("back.bdf"), "--format", "vlw", "-o", Path("again.vlw")})
            .code,
        0);
    // The first .vlw was made from 4-bit levels and this one from the 8-bit levels read out of it;
    // equal bytes show that the scaling happens once and the second trip loses nothing.
    EXPECT_EQ(testing::ReadFile(Path("again.vlw")), testing::ReadFile(Path("grey.vlw")));
}

TEST_F(VlwCommandsTest, CodeBeyondTheLoaderLeavesTheFile) {
    // 65536 is 0x10000, the first code that 16 bits can't hold. The rest of the glyph is plain: C0
    // is binary 11000000, two ink dots filling the 2 x 1 box.
    const QString font = testing::WriteFile(folder, "wide.bdf",
                                            "STARTFONT 2.1\nFONT wide\nSIZE 8 75 75\n"
                                            "FONTBOUNDINGBOX 2 1 0 0\nCHARS 1\nSTARTCHAR u10000\n"
                                            "ENCODING 65536\nSWIDTH 500 0\nDWIDTH 3 0\n"
                                            "BBX 2 1 0 0\nBITMAP\nC0\nENDCHAR\nENDFONT\n");
    // The output exists beforehand with known text, so truncating it or writing part of a font
    // before the refusal would show in the final comparison.
    const QString output = testing::WriteFile(folder, "font.vlw", "untouched\n");
    const auto exported =
        RunCliCaptured({"export", font, "--format", "vlw", "-o", output, "--force"});
    EXPECT_EQ(exported.code, 1);
    EXPECT_TRUE(exported.err.contains(
        "U+10000 is beyond U+FFFF: TFT_eSPI's loader keeps a code in 16 bits"))
        << exported.err.toStdString();
    EXPECT_EQ(testing::ReadFile(output), "untouched\n");
}

}  // namespace
}  // namespace dotsmith
