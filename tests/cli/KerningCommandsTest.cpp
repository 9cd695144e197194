// A kerned font with advances finer than a dot through the commands: import
// says what it read, info and show say it, diff compares it and names each
// pair that differs.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/KernedLvgl.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

class KerningCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = testing::WriteFile(
            folder, "kerned.c", QByteArray::fromStdString(testing::KernedLvglFont(false, 20)));
        const auto imported = RunCliCaptured({"import", original, "-o", Path("kerned.bdf")});
        ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
        importedOut = imported.out;
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
    QString original;
    QString importedOut;
};

TEST_F(KerningCommandsTest, ImportInfoAndShowSayIt) {
    EXPECT_TRUE(importedOut.contains("16 kerning pairs")) << importedOut.toStdString();
    const auto info = RunCliCaptured({"info", Path("kerned.bdf")});
    EXPECT_TRUE(info.out.contains("16 kerning pairs")) << info.out.toStdString();
    const auto shown = RunCliCaptured({"show", Path("kerned.bdf"), "--range", "32,65"});
    EXPECT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains("U+0020 advance 3.5\n")) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("U+0041 advance 9.5\n")) << shown.out.toStdString();
}

// Through LVGL again the font is the same to the sixteenth of a dot; a pair
// changed in the BDF's text is the one difference diff names.
TEST_F(KerningCommandsTest, DiffNamesThePairThatDiffers) {
    ASSERT_EQ(RunCliCaptured({"export", Path("kerned.bdf"), "--format", "lvgl", "--name", "font",
                              "-o", Path("again.c")})
                  .code,
              0);
    ASSERT_EQ(RunCliCaptured({"import", Path("again.c"), "-o", Path("again.bdf")}).code, 0);
    const auto same = RunCliCaptured({"diff", Path("kerned.bdf"), Path("again.bdf")});
    EXPECT_EQ(same.code, 0) << same.out.toStdString() << same.err.toStdString();
    QByteArray text = testing::ReadFile(Path("kerned.bdf"));
    const QByteArray pair = "COMMENT dotsmith-kerning U+0050 U+002E -3.375\n";
    ASSERT_TRUE(text.contains(pair)) << text.data();
    text.replace(pair, "COMMENT dotsmith-kerning U+0050 U+002E -3\n");
    testing::WriteFile(folder, "edited.bdf", text);
    const auto differ = RunCliCaptured({"diff", Path("kerned.bdf"), Path("edited.bdf")});
    EXPECT_EQ(differ.code, 1);
    EXPECT_EQ(differ.out, "--- " + Path("kerned.bdf") + " | +++ " + Path("edited.bdf") +
                              "\nkerning U+0050 U+002E: -3.375 | -3\n");
}

// An image map has one advance, the cell's, and no kerning: import says so.
TEST_F(KerningCommandsTest, AnImageMapSaysWhatItDoesNotKeep) {
    const auto imported = RunCliCaptured({"import", original, "-o", Path("kerned.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(
        "Warning: font: 16 kerning pairs and the advances of 16 glyphs finer than a dot are not "
        "kept, as an image map holds whole dots and no kerning; import -o FONT.bdf keeps them\n"))
        << imported.out.toStdString();
    const auto plain = RunCliCaptured({"import", Path("kerned.bdf"), "-o", Path("plain.bdf")});
    EXPECT_FALSE(plain.out.contains("Warning")) << plain.out.toStdString();
}

}  // namespace
}  // namespace dotsmith
