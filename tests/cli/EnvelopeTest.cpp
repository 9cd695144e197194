// Fonts as large as the readers take, through every command: a command holds
// at most its input, the font read from it (two for diff) and the file it
// writes, each once, and a few megabytes over the idle process. show and
// diff write as they go: their text is never held whole.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "tests/cli/MeasuredRun.h"
#include "tests/support/Files.h"
#include "tests/support/LargeFonts.h"

namespace dotsmith::testing {
namespace {

// The pieces written as they go, the buffers of the readers and writers.
constexpr long kSlackKb = 8 * 1024;

enum class Written { AsItGoes, Whole };
// A .hex file is read a line at a time by every command but import.
enum class Read { Whole, ByLines };

struct EnvelopeCase {
    std::string name;
    std::function<LargeFont(const std::string& folder)> make;
    // FONT, OTHER (the font again, a few glyphs changed where it can) and OUT
    // stand for the files of the test.
    QStringList args;
    QString out;  // OUT's name
    Written written = Written::Whole;
    int fonts = 1;  // held at once
    int code = 0;
    Read read = Read::Whole;
};

void PrintTo(const EnvelopeCase& c, std::ostream* out) {
    *out << c.name;
}

LargeFont Hex(const std::string& folder) {
    return WriteLargeHex(folder + "/large.hex");
}
LargeFont EmptyBdf(const std::string& folder) {
    return WriteEmptyGlyphsBdf(folder + "/empty.bdf");
}
LargeFont LargestBdf(const std::string& folder) {
    return WriteLargestGlyphsBdf(folder + "/largest.bdf");
}

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(EnvelopeTest, PeakHoldsTheFontAndTheOutputOnce) {
    if (!kLargeInputsMeasured) GTEST_SKIP() << "the sanitizer's own memory is not the program's";
    const EnvelopeCase& c = GetParam();
    const std::string where = folder.path().toStdString();
    const LargeFont font = c.make(where);
    QString other = QString::fromStdString(font.path);
    if (c.args.contains("OTHER") && QString::fromStdString(font.path).endsWith(".hex"))
        other =
            QString::fromStdString(WriteLargeHex(where + "/other.hex", {65, 1000, 300000}).path);
    const QString tiny = WriteFile(folder, "tiny.hex", "0041:00000000000000000000000000000000\n");
    const auto [idleCode, idleKb] = RunMeasured({"info", tiny}, -1, folder.filePath("idle.txt"));
    ASSERT_EQ(idleCode, 0);

    const QString out = folder.filePath(c.out);
    QStringList args;
    for (const QString& arg : c.args)
        args << (arg == "FONT"    ? QString::fromStdString(font.path)
                 : arg == "OTHER" ? other
                 : arg == "OUT"   ? out
                                  : arg);
    const QString said = folder.filePath("said.txt");
    const auto [code, peakKb] = RunMeasured(args, -1, said);
    EXPECT_EQ(code, c.code) << ReadFile(said).left(400).toStdString();

    const long inputKb =
        static_cast<long>(QFileInfo(QString::fromStdString(font.path)).size() >> 10);
    // A BDF font keeps its file's text (moved there, not held again).
    const bool keepsItsText =
        font.path.size() > 4 && font.path.substr(font.path.size() - 4) == ".bdf";
    const long heldKb = static_cast<long>(HeldBytes(font) >> 10) + (keepsItsText ? inputKb : 0);
    const long readKb = keepsItsText ? 0 : inputKb;
    const long writtenKb =
        c.written == Written::Whole ? static_cast<long>(QFileInfo(out).size() >> 10) : 0;
    EXPECT_LT(peakKb - idleKb, readKb + c.fonts * heldKb + writtenKb + kSlackKb)
        << "input " << inputKb << " KB, font " << heldKb << " KB, written " << writtenKb
        << " KB, idle " << idleKb << " KB";
}

const EnvelopeCase kEnvelopeCases[] = {
    {"HexInfo", Hex, {"info", "FONT"}, "", Written::AsItGoes, 1, 0, Read::ByLines},
    {"HexCheck", Hex, {"check", "FONT"}, "", Written::AsItGoes, 1, 0, Read::ByLines},
    {"HexShow", Hex, {"show", "FONT"}, "", Written::AsItGoes, 1, 0, Read::ByLines},
    {"HexShowRange",
     Hex,
     {"show", "FONT", "--range", "0x41-0x5A"},
     "",
     Written::AsItGoes,
     1,
     0,
     Read::ByLines},
    {"HexDiff", Hex, {"diff", "FONT", "OTHER"}, "", Written::AsItGoes, 2, 1, Read::ByLines},
    {"HexExportC",
     Hex,
     {"export", "FONT", "--format", "c", "-o", "OUT"},
     "out.c",
     Written::Whole,
     1,
     0,
     Read::ByLines},
    {"HexExportBdf",
     Hex,
     {"export", "FONT", "--format", "bdf", "-o", "OUT"},
     "out.bdf",
     Written::Whole,
     1,
     0,
     Read::ByLines},
    {"HexExportChosen",
     Hex,
     {"export", "FONT", "--format", "c", "--range", "0-0xD7FF", "-o", "OUT"},
     "out.c",
     Written::Whole,
     1,
     0,
     Read::ByLines},
    {"HexImportBdf", Hex, {"import", "FONT", "-o", "OUT"}, "out.bdf"},
    {"HexImportHex", Hex, {"import", "FONT", "-o", "OUT"}, "out.hex"},
    {"HexCompose",
     Hex,
     {"compose", "FONT", "-o", "OUT"},
     "out.hex",
     Written::Whole,
     1,
     0,
     Read::ByLines},
    {"HexComposeBdf",
     Hex,
     {"compose", "FONT", "-o", "OUT"},
     "out.bdf",
     Written::Whole,
     1,
     0,
     Read::ByLines},
    {"HexRender",
     Hex,
     {"render", "FONT", "-o", "OUT"},
     "out.png",
     Written::Whole,
     1,
     1,
     Read::ByLines},
    {"EmptyBdfInfo", EmptyBdf, {"info", "FONT"}, "", Written::AsItGoes},
    {"EmptyBdfShow", EmptyBdf, {"show", "FONT"}, "", Written::AsItGoes},
    {"EmptyBdfDiff", EmptyBdf, {"diff", "FONT", "OTHER"}, "", Written::AsItGoes, 2},
    {"EmptyBdfExportC", EmptyBdf, {"export", "FONT", "--format", "c", "-o", "OUT"}, "out.c"},
    {"EmptyBdfImportBdf", EmptyBdf, {"import", "FONT", "-o", "OUT"}, "out.bdf"},
    {"LargestBdfInfo", LargestBdf, {"info", "FONT"}, "", Written::AsItGoes},
    {"LargestBdfShow", LargestBdf, {"show", "FONT"}, "", Written::AsItGoes},
    {"LargestBdfDiff", LargestBdf, {"diff", "FONT", "OTHER"}, "", Written::AsItGoes, 2},
    {"LargestBdfExportC", LargestBdf, {"export", "FONT", "--format", "c", "-o", "OUT"}, "out.c"},
    {"LargestBdfExportBdf",
     LargestBdf,
     {"export", "FONT", "--format", "bdf", "-o", "OUT"},
     "out.bdf"},
    {"LargestBdfImportBdf", LargestBdf, {"import", "FONT", "-o", "OUT"}, "out.bdf"},
    {"LargestBdfRender",
     LargestBdf,
     {"render", "FONT", "--range", "0x100-0x10F", "--scale", "1", "-o", "OUT"},
     "out.png"},
};

INSTANTIATE_TEST_SUITE_P(Commands, EnvelopeTest, ::testing::ValuesIn(kEnvelopeCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dotsmith::testing
