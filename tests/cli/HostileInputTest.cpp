// Inputs that have crashed, hung or exhausted font readers before. Each gives
// the right font or a clean error, leaves the output file as it was on
// error, stays within the memory bound, and reads the same on standard input
// as from its path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <ostream>

#include "formats/bdf/BdfDocument.h"
#include "tests/cli/MeasuredRun.h"
#include "tests/support/Files.h"
#include "tests/support/HostileInputs.h"

namespace dotsmith::testing {

void PrintTo(const HostileInput& input, std::ostream* out) {
    *out << input.name;
}

namespace {

class HostileInputTest : public ::testing::TestWithParam<HostileInput> {
protected:
    QString Said() const { return QString::fromUtf8(ReadFile(folder.filePath("said.txt"))); }
    // Imports the input into the output named, which holds "untouched" until
    // then; gives the exit code, the peak within the bound checked.
    int Import(const QString& name, QString& output) {
        const MadeInput input = GetParam().make(folder.path().toStdString());
        EXPECT_FALSE(input.path.empty());
        output = WriteFile(folder, name, "untouched\n");
        const auto [code, peakKb] =
            RunMeasured({"import", QString::fromStdString(input.path), "-o", output, "--force"}, -1,
                        folder.filePath("said.txt"));
        if (kLargeInputsMeasured) {
            EXPECT_LT(peakKb, kMemoryBoundKb);
        }
        return code;
    }
    // The error the input must give, and the output left as it was.
    void ExpectRefused(int code, const QString& output) {
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(Said().contains(QString::fromStdString(GetParam().says)))
            << Said().toStdString();
        EXPECT_EQ(ReadFile(output), "untouched\n");
    }
    QTemporaryDir folder;
};

TEST_P(HostileInputTest, ImportGivesTheFontOrAnErrorWithinTheBound) {
    QString output;
    const int code = Import("out.imp", output);
    if (!GetParam().says.empty()) return ExpectRefused(code, output);
    EXPECT_EQ(code, 0) << Said().toStdString();
    EXPECT_EQ(ReadFile(output).toStdString(), kLiteralsImageMap);
}

// Read as it is into a BDF font: the same font or the same error.
TEST_P(HostileInputTest, ImportAsItIsGivesTheFontOrAnErrorWithinTheBound) {
    QString output;
    const int code = Import("out.bdf", output);
    if (!GetParam().says.empty()) return ExpectRefused(code, output);
    EXPECT_EQ(code, 0) << Said().toStdString();
    const BdfDocument read = ReadBdfDocument(ReadFile(output).toStdString());
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.font.Size(), 3u);
    // Each glyph the bits of its own code, as in the image map.
    for (const auto& [codePoint, glyph] : read.font.Glyphs()) {
        int bits = 0;
        for (int x = 0; x < glyph.width; ++x) bits |= glyph.Dot(x, 0) << (7 - x - glyph.x);
        EXPECT_EQ(bits, codePoint);
    }
}

TEST_P(HostileInputTest, StandardInputReadsAsThePath) {
    const HostileInput& c = GetParam();
    const MadeInput input = c.make(folder.path().toStdString());
    if (input.writer) GTEST_SKIP() << "a FIFO is read once";
    const QString path = QString::fromStdString(input.path);
    const auto [pathCode, pathPeakKb] =
        RunMeasured({"show", path}, -1, folder.filePath("said.txt"));
    const QString fromPath = Said().replace(path, "-");
    const int fd = open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto [stdinCode, stdinPeakKb] =
        RunMeasured({"show", "-"}, fd, folder.filePath("said.txt"));
    close(fd);
    EXPECT_EQ(stdinCode, pathCode);
    EXPECT_EQ(Said(), fromPath);
    if (kLargeInputsMeasured) {
        EXPECT_LT(stdinPeakKb, kMemoryBoundKb);
    }
    EXPECT_EQ(pathCode, c.says.empty() ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileInputTest, ::testing::ValuesIn(HostileInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace dotsmith::testing
