// The code pages offered by name are one list: iconv knows each, and the
// help, the completion and the manual page name exactly them.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "fontimport/CodePage.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"

namespace dotsmith {
namespace {

// The text with every run of blanks and line breaks one space, and the
// manual's marks of emphasis gone: as a reader reads it.
QString Plain(QString text) {
    text.remove(QLatin1Char('*'));
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

QString Named() {
    return QString::fromStdString(CodePagesNamed());
}

TEST(CodePagesTest, IconvKnowsEveryPageOffered) {
    ASSERT_FALSE(CodePageNames().empty());
    for (const std::string& name : CodePageNames()) {
        const auto page = CodePage::Named(name);
        ASSERT_TRUE(page) << name;
        // Each is a page of its own, not Latin-1 under another name, save Latin-1 itself.
        if (name != "iso-8859-1") {
            bool differs = false;
            for (int code = 128; code < 256 && !differs; ++code)
                differs = page->Character(code) != std::optional<int>(code);
            EXPECT_TRUE(differs) << name;
        }
    }
}

TEST(CodePagesTest, TheSentenceNamesARunByItsEnds) {
    EXPECT_EQ(CodePagesNamed(), "cp437, cp850, cp1252, iso-8859-1 to iso-8859-16, koi8-r");
    // Every page is in the sentence, or within a run it names by its ends.
    for (const std::string& name : CodePageNames())
        EXPECT_TRUE(Named().contains(QString::fromStdString(name)) ||
                    QString::fromStdString(name).startsWith(QStringLiteral("iso-8859-")))
            << name;
}

TEST(CodePagesTest, HelpCompletionAndManualNameTheList) {
    const testing::CliOutcome help = testing::RunCliCaptured({"import", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Plain(help.out).contains("(" + Named() + ": any name iconv knows)"))
        << help.out.toStdString();

    QString words;
    for (const std::string& name : CodePageNames())
        words += (words.isEmpty() ? "" : " ") + QString::fromStdString(name);
    const QString completion =
        QString::fromUtf8(testing::ReadFile(DOTSMITH_PACKAGING "/dotsmith-cli.bash"));
    EXPECT_TRUE(Plain(completion).contains("--encoding) _dotsmith_cli_words \"" + words + "\""))
        << "the completion's code pages differ from " << words.toStdString();

    const QString manual =
        QString::fromUtf8(testing::ReadFile(DOTSMITH_PACKAGING "/man/dotsmith-cli.1.scd"));
    EXPECT_TRUE(Plain(manual).contains("(" + Named() + ": any name iconv knows)"))
        << "the manual's code pages differ from " << Named().toStdString();
}

}  // namespace
}  // namespace dotsmith
