// Grey fonts through the commands: import --bpp keeps FreeType's levels in a
// greymap BDF, the one-bit formats refuse it and leave their file as it was,
// LVGL's compressed font reads back as its plain one, and --bpp is refused
// where its levels could not be kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "formats/bdf/BdfDocument.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

const QString kDejaVuSansFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

class GreyCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(kDejaVuSansFile)) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(GreyCommandsTest, ImportKeepsTheDepthInAGreymap) {
    const auto imported = RunCliCaptured({"import", kDejaVuSansFile, "--bpp", "4", "--range",
                                          "U+0041-U+005A", "-o", Path("grey.bdf")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains("; 4 bits a dot: ")) << imported.out.toStdString();
    const QByteArray text = testing::ReadFile(Path("grey.bdf"));
    EXPECT_TRUE(text.startsWith("STARTFONT 2.3\n"));
    EXPECT_TRUE(text.contains("\nBITS_PER_PIXEL 4\n"));
    const BdfDocument read = ReadBdfDocument(text.toStdString());
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 4);
    EXPECT_EQ(read.font.Size(), 26u);
    // The greymap goes through the commands as it was read.
    ASSERT_EQ(RunCliCaptured({"import", Path("grey.bdf"), "-o", Path("again.bdf")}).code, 0);
    EXPECT_EQ(testing::ReadFile(Path("again.bdf")), text);
}

// Compressed, an LVGL font is smaller and reads back as the plain one does.
TEST_F(GreyCommandsTest, CompressedLvglReadsBackAsThePlainOne) {
    ASSERT_EQ(RunCliCaptured({"import", kDejaVuSansFile, "--bpp", "4", "--pixel-size", "24",
                              "--range", "32-126", "-o", Path("grey.bdf")})
                  .code,
              0);
    for (const QString& kind : {QStringLiteral("plain"), QStringLiteral("compressed")}) {
        QStringList exporting{"export", Path("grey.bdf"), "--format", "lvgl",
                              "-o",     Path(kind + ".c")};
        if (kind == "compressed") exporting << "--compress";
        const auto exported = RunCliCaptured(exporting);
        ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
        ASSERT_EQ(RunCliCaptured({"import", Path(kind + ".c"), "-o", Path(kind + ".bdf")}).code, 0);
    }
    EXPECT_TRUE(testing::ReadFile(Path("compressed.c")).contains(".bitmap_format = "));
    EXPECT_LT(testing::ReadFile(Path("compressed.c")).size(),
              testing::ReadFile(Path("plain.c")).size());
    const QByteArray plain = testing::ReadFile(Path("plain.bdf"));
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_EQ(testing::ReadFile(Path("compressed.bdf")), plain);
}

// An export its format cannot hold at the font's depth: refused with the
// reason, its file kept as it was.
struct RefusedExportCase {
    const char* name;
    const char* bpp;      // the depth the font is imported at
    QStringList options;  // after --format
    const char* says;
};

void PrintTo(const RefusedExportCase& c, std::ostream* out) {
    *out << c.name;
}

const RefusedExportCase kRefusedExports[] = {
    // One bit a dot, and a grey font.
    {"OneBitFormat", "2", {"u8g2"}, "the font has 2 bits a dot, and --format u8g2 holds one"},
    // LVGL 9 draws nothing of a compressed font of 8 bits.
    {"CompressionLvglCannotDraw",
     "8",
     {"lvgl", "--compress"},
     "LVGL 9 decompresses fonts of 2 and 4 bits per pixel only"},
};

class RefusedExportTest : public GreyCommandsTest,
                          public ::testing::WithParamInterface<RefusedExportCase> {};

TEST_P(RefusedExportTest, SaysWhyAndLeavesItsFile) {
    const RefusedExportCase& c = GetParam();
    ASSERT_EQ(RunCliCaptured({"import", kDejaVuSansFile, "--bpp", c.bpp, "--range", "U+0030-U+0039",
                              "-o", Path("grey.bdf")})
                  .code,
              0);
    const QString output = testing::WriteFile(folder, "font.c", "untouched\n");
    const auto exported = RunCliCaptured(QStringList{"export", Path("grey.bdf"), "--format"} +
                                         c.options + QStringList{"-o", output, "--force"});
    EXPECT_EQ(exported.code, 1);  // the font cannot be written so, as any such refusal
    EXPECT_TRUE(exported.err.contains(QString::fromUtf8(c.says))) << exported.err.toStdString();
    EXPECT_EQ(testing::ReadFile(output), "untouched\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, RefusedExportTest, ::testing::ValuesIn(kRefusedExports),
                         [](const auto& info) { return std::string(info.param.name); });

struct BppCase {
    const char* name;
    const char* bpp;
    const char* output;
    const char* says;
};

void PrintTo(const BppCase& c, std::ostream* out) {
    *out << c.name;
}

const BppCase kRefusedBpp[] = {
    {"ThreeBits", "3", "grey.bdf", "import: --bpp needs 1, 2, 4 or 8"},
    {"NoNumber", "four", "grey.bdf", "import: --bpp needs 1, 2, 4 or 8"},
    {"IntoAnImageMap", "4", "grey.imp",
     "import: --bpp 4 keeps grey levels, which an image map does not hold: write -o OUT.bdf"},
};

class RefusedBppTest : public GreyCommandsTest, public ::testing::WithParamInterface<BppCase> {};

TEST_P(RefusedBppTest, IsAUsageErrorAndWritesNothing) {
    const BppCase& c = GetParam();
    const auto run = RunCliCaptured(
        {"import", kDejaVuSansFile, "--bpp", c.bpp, "-o", Path(QString::fromUtf8(c.output))});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path(QString::fromUtf8(c.output))));
}

INSTANTIATE_TEST_SUITE_P(Options, RefusedBppTest, ::testing::ValuesIn(kRefusedBpp),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
