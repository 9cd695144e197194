// A command that writes a font back writes it as the kind of file it names,
// and to standard output as the kind it read: compose of an image map, a BDF
// and a .hex font, to a file and to "-", gives the same bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>

#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

struct KindCase {
    const char* name;
    const char* file;   // the worked example, and A and B in a .hex font
    const char* start;  // how the kind's text begins
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

const KindCase kKinds[] = {
    {"ImageMap", "f.imp", "' 3, 10, 65, 66"},
    {"Bdf", "f.bdf", "STARTFONT 2.1"},
    {"Hex", "f.hex", "0041:"},
};

class WrittenKindTest : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override {
        imageMap =
            testing::WriteFile(folder, "f.imp", QByteArray::fromStdString(testing::kWorkedExample));
        ASSERT_FALSE(imageMap.isEmpty());
        ASSERT_EQ(RunCliCaptured({"export", imageMap, "--format", "bdf", "-o", Path("f.bdf")}).code,
                  0);
        // A .hex glyph is 8 x 16: A and B drawn so.
        ASSERT_FALSE(testing::WriteFile(folder, "f.hex",
                                        "0041:0000000018242442427E424242420000\n"
                                        "0042:000000007C4242427C424242427C0000\n")
                         .isEmpty());
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
    QString imageMap;
};

TEST_P(WrittenKindTest, ComposeToStandardOutputWritesTheKindItRead) {
    const QString font = Path(GetParam().file);
    const QString named = Path(QStringLiteral("out.") + QString(GetParam().file).section('.', 1));
    const auto toFile = RunCliCaptured({"compose", font, "-o", named});
    const QByteArray written = testing::ReadFile(named);
    EXPECT_TRUE(written.startsWith(GetParam().start)) << written.left(80).toStdString();

    QProcess cli;
    cli.start(DOTSMITH_CLI, {"compose", font, "-o", "-"});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), toFile.code) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.readAllStandardOutput(), written);
}

// An image map is written back only as an image map, and a BDF or .hex
// font only as one of them: a refused output is not made.
TEST_P(WrittenKindTest, ComposeWritesBackOnlyToItsKind) {
    const QString font = Path(GetParam().file);
    const bool imageMap = QString(GetParam().file).endsWith(".imp");
    const QStringList others = imageMap ? QStringList{"o.bdf", "o.hex"} : QStringList{"o.imp"};
    for (const QString& other : others) {
        const auto composed = RunCliCaptured({"compose", font, "-o", Path(other)});
        EXPECT_EQ(composed.code, 2) << other.toStdString();
        EXPECT_TRUE(composed.err.contains("OUT is of FONT's kind")) << composed.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path(other))) << other.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrittenKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
