// The export formats' table is the one list: the help, the completion and the
// manual page name exactly its formats, and each format refuses the options
// of the others.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <sstream>

#include "cli/Commands.h"
#include "formats/Formats.h"
#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith::cli {
namespace {

QString Names(const char* separator) {
    return QString::fromStdString(ExportFormatNames(separator));
}

TEST(ExportFormatsTest, CompletionAndManualNameEveryFormat) {
    const QString completion =
        QString::fromUtf8(testing::ReadFile(DOTSMITH_PACKAGING "/dotsmith-cli.bash"));
    EXPECT_TRUE(completion.contains("--format) _dotsmith_cli_words \"" + Names(" ") + "\""))
        << "the completion's formats differ from " << Names(" ").toStdString();
    const QString manual =
        QString::fromUtf8(testing::ReadFile(DOTSMITH_PACKAGING "/man/dotsmith-cli.1.scd"));
    EXPECT_TRUE(manual.contains("*--format* _" + Names("|") + "_"));
    for (const ExportFormat& format : ExportFormats())
        EXPECT_TRUE(manual.contains("*" + QString::fromStdString(format.name) + "*:"))
            << format.name << " has no paragraph in the manual";

    const testing::CliOutcome help = testing::RunCliCaptured({"export", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("--format " + Names("|")));
}

std::set<std::string> FormatNames() {
    std::set<std::string> names;
    for (const ExportFormat& format : ExportFormats()) names.insert(format.name);
    return names;
}

// The names between backquotes in text, as formats are named: not file
// names (".hex") nor options ("-o").
std::set<std::string> Quoted(const QString& text) {
    std::set<std::string> words;
    static const QRegularExpression quoted(QStringLiteral("`([a-z0-9-]+)`"));
    for (auto match = quoted.globalMatch(text); match.hasNext();)
        words.insert(match.next().captured(1).toStdString());
    return words;
}

// The command-line guide's list of the export formats, its table of what each holds and
// the export command's row name the table's formats and no others.
TEST(ExportFormatsTest, CommandLineGuideNamesEveryFormat) {
    const QString guide = QString::fromUtf8(testing::ReadFile(DOTSMITH_GUIDE));
    EXPECT_TRUE(guide.contains("| `export FILE --format " + Names("\\|") + " "))
        << "the guide's export row lacks --format " << Names("\\|").toStdString();

    // "- `gfx`: an Adafruit GFX font ...", one item a format.
    std::set<std::string> listed;
    static const QRegularExpression item(QStringLiteral("^- `([^`]+)`:"),
                                         QRegularExpression::MultilineOption);
    for (auto match = item.globalMatch(guide); match.hasNext();)
        listed.insert(match.next().captured(1).toStdString());
    EXPECT_EQ(listed, FormatNames());

    const qsizetype table = guide.indexOf("| format | characters |");
    ASSERT_GE(table, 0) << "the guide has no table of what each format holds";
    std::set<std::string> rows;
    for (const QString& line : guide.mid(table).split('\n').mid(2)) {
        if (!line.startsWith('|')) break;
        const std::set<std::string> named = Quoted(line.section('|', 1, 1));
        rows.insert(named.begin(), named.end());
    }
    EXPECT_EQ(rows, FormatNames());
}

// The names that open a paragraph of text, as pattern finds them.
std::set<std::string> Heads(const QString& text, const QString& pattern) {
    std::set<std::string> heads;
    const QRegularExpression head(pattern, QRegularExpression::MultilineOption);
    for (auto match = head.globalMatch(text); match.hasNext();)
        heads.insert(match.next().captured(1).toStdString());
    return heads;
}

// export --help and the manual's export section give a paragraph to each
// format, and none to what is neither a format nor a byte layout.
TEST(ExportFormatsTest, HelpAndManualDescribeEachFormat) {
    const QString help = testing::RunCliCaptured({"export", "--help"}).out;
    static const QRegularExpression layoutOption(QStringLiteral("\n    --layout LAYOUT +(.*)\n"));
    const QString layouts = layoutOption.match(help).captured(1);  // "columns, rows or pages."
    ASSERT_TRUE(layouts.contains("rows")) << help.toStdString();
    const auto formats = [&](std::set<std::string> heads) {
        for (const QString& word : layouts.split(QRegularExpression("[^a-z]+"), Qt::SkipEmptyParts))
            heads.erase(word.toStdString());
        return heads;
    };

    const QString description = help.section("\nDESCRIPTION\n", 1).section("\nOPTIONS\n", 0, 0);
    const QString manual =
        QString::fromUtf8(testing::ReadFile(DOTSMITH_PACKAGING "/man/dotsmith-cli.1.scd"));
    const QString section = manual.section("\n## export\n", 1).section("\n## ", 0, 0);
    ASSERT_FALSE(section.isEmpty());
    EXPECT_EQ(formats(Heads(description, "^    ([a-z0-9-]+): ")), FormatNames())
        << "in export --help";
    EXPECT_EQ(formats(Heads(section, "^\\*([a-z0-9-]+)\\*: ")), FormatNames()) << "in the manual";
}

// Where the help, the manual and the guide list the formats info sizes or
// import reads back, they list those the table gives a size or a reader.
TEST(ExportFormatsTest, SizedAndReadFormatsAreListedAsTheTableHasThem) {
    QStringList sized{"image map"};
    for (const ExportFormat& format : ExportFormats())
        if (format.size) sized << QString::fromStdString(format.name);
    const QStringList read = QString::fromStdString(SourceFormatNames()).split(", ");
    ASSERT_GE(read.size(), 2);
    QString readAnd = read.join(", ");
    readAnd.replace(readAnd.lastIndexOf(", "), 2, " and ");
    QString manualRead = "*" + read.join("*, *") + "*";
    manualRead.replace(manualRead.lastIndexOf(", "), 2, " and ");

    const QString infoHelp = testing::RunCliCaptured({"info", "--help"}).out.simplified();
    const QString exportHelp = testing::RunCliCaptured({"export", "--help"}).out.simplified();
    const QString manual =
        QString::fromUtf8(testing::ReadFile(DOTSMITH_PACKAGING "/man/dotsmith-cli.1.scd"))
            .simplified();
    const QString guide = QString::fromUtf8(testing::ReadFile(DOTSMITH_GUIDE)).simplified();
    const QString sizes = "(" + sized.join(", ") + ")";
    for (const auto& [where, text] :
         {std::pair{"info --help", infoHelp}, std::pair{"the manual", manual},
          std::pair{"the guide", guide}})
        EXPECT_TRUE(text.contains(sizes)) << where << " lacks " << sizes.toStdString();
    EXPECT_TRUE(exportHelp.contains("import reads " + readAnd + " back."))
        << "export --help lacks: import reads " << readAnd.toStdString() << " back.";
    EXPECT_TRUE(manual.contains("*import* reads " + manualRead + " back."))
        << "the manual lacks: *import* reads " << manualRead.toStdString() << " back.";
    EXPECT_TRUE(guide.contains("(`" + read.join("`, `") + "`)"))
        << "the guide lacks (`" << read.join("`, `").toStdString() << "`)";
}

// The options a format takes are options of export, which its help lists.
TEST(ExportFormatsTest, EveryFormatsOptionIsAnExportOption) {
    const QString help = testing::RunCliCaptured({"export", "--help"}).out;
    ASSERT_TRUE(help.contains("\nOPTIONS\n"));
    const QString options = "\n" + help.section("\nOPTIONS\n", 1);
    for (const ExportFormat& format : ExportFormats())
        for (const std::string& option : format.options)
            EXPECT_TRUE(options.contains("\n    --" + QString::fromStdString(option) + " "))
                << format.name << " takes --" << option << ", which export --help does not list";
}

// Every option that only some formats take is refused by the others, naming
// the formats that take it.
TEST(ExportFormatsTest, EachFormatTakesOnlyItsOwnOptions) {
    QTemporaryDir folder;
    const QString source =
        testing::WriteFile(folder, "font.imp", QByteArray::fromStdString(testing::kWorkedExample));
    const std::vector<std::pair<QString, QString>> options = {
        {"layout", "rows"}, {"bit-order", "lsb"}, {"header", folder.filePath("f.h")},
        {"progmem", ""},    {"widths", ""},       {"baseline", "1"},
        {"advance", "4"},   {"space", "2"},       {"label", "Font"}};
    for (const ExportFormat& format : ExportFormats())
        for (const auto& [option, value] : options) {
            QStringList args{"export",
                             source,
                             "--format",
                             QString::fromStdString(format.name),
                             "--" + option,
                             "-o",
                             folder.filePath("out")};
            if (!value.isEmpty()) args.insert(5, value);
            const auto [code, out, err] = testing::RunCliCaptured(args + QStringList{"--force"});
            const bool takes =
                std::count(format.options.begin(), format.options.end(), option.toStdString()) > 0;
            EXPECT_EQ(code, takes ? 0 : 2)
                << format.name << " --" << option.toStdString() << ": " << err.toStdString();
            if (!takes) {
                EXPECT_TRUE(err.contains("--" + option + " applies to --format"))
                    << err.toStdString();
            }
        }
}

// GFX's print() takes 10 and 13 as line controls; LVGL also looks up no
// glyph for 0 and takes 9 as a tab. Neither draws their dots.
TEST(ExportFormatsTest, WarnsOfDotsInCodesTheLibraryNeverDraws) {
    QTemporaryDir folder;
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(4, 4, 0, 14, 0);
    font.SetCell(10, 1, 1, 1);
    font.SetCell(9, 1, 1, 1);
    font.SetCell(12, 1, 1, 1);
    std::ostringstream text;
    WriteImageMap(text, font);
    const QString source =
        testing::WriteFile(folder, "font.imp", QByteArray::fromStdString(text.str()));
    for (const auto& [format, warning] :
         {std::pair{"gfx",
                    "export: warning: code 10 holds dots, but the library's print() takes 10 as "
                    "a line feed and 13 as a carriage return and never draws them\n"},
          std::pair{
              "lvgl",
              "export: warning: codes 9, 10 hold dots, but LVGL never draws them: it looks "
              "up no glyph for 0, draws 9 as a tab's space and breaks lines at 10 and 13\n"}}) {
        const testing::CliOutcome all = testing::RunCliCaptured(
            {"export", source, "--format", format, "-o", folder.filePath(format)});
        EXPECT_EQ(all.code, 0);
        EXPECT_EQ(all.err.toStdString(), warning);
        EXPECT_EQ(testing::RunCliCaptured({"export", source, "--format", format, "--range", "11-14",
                                           "-o", folder.filePath(QString("part-") + format)})
                      .err,
                  "");
    }
}

// The bytes an LVGL export's tables take: its bitmaps, 8 bytes a glyph's
// descriptor and the reserved one's, 20 a character map and 2 a listed code.
int LvglTableBytes(const QString& text) {
    const auto values = [&](int open) {
        const int close = text.indexOf("};", open);
        QString inside = text.mid(open, close - open);
        inside.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/")));
        return static_cast<int>(inside.count(QStringLiteral("0x")));
    };
    int lists = 0;
    for (int at = text.indexOf("unicode_list_"); at >= 0;
         at = text.indexOf("unicode_list_", at + 1))
        if (text.mid(at).contains(QRegularExpression(QStringLiteral("^unicode_list_\\d+\\[\\]"))))
            lists += values(at);
    return values(text.indexOf("glyph_bitmap[] = {")) + 8 * text.count("{.bitmap_index") +
           20 * text.count(".range_start =") + 2 * lists;
}

// An image map of codes 32 to 255 whose codes 127 to 159 hold nothing, as an
// ISO 8859-5 font's: LVGL gets no blank glyphs for them unless they are
// asked for by --range or --chars; the blank space and no-break space stay.
TEST(ExportFormatsTest, LvglLeavesOutTheCodesAnImageMapLeavesEmpty) {
    QTemporaryDir folder;
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(4, 4, 32, 255, 0);
    for (int code = 33; code <= 255; ++code)
        if (code < 127 || code > 160) font.SetCell(code, code % 4, 3 - code % 3, 1);
    std::ostringstream text;
    WriteImageMap(text, font);
    const QString source =
        testing::WriteFile(folder, "cyr.imp", QByteArray::fromStdString(text.str()));
    const auto lvgl = [&](const QStringList& options) {
        const testing::CliOutcome run =
            testing::RunCliCaptured(QStringList{"export", source, "--format", "lvgl"} + options);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return run.out;
    };
    const QString plain = lvgl({});
    const QString cyrillic = lvgl({"--encoding", "iso-8859-5"});
    for (const QString& exported : {plain, cyrillic}) {
        EXPECT_EQ(exported.count("{.bitmap_index"), 1 + 1 + 94 + 96);
        EXPECT_TRUE(exported.contains("/* U+0020 */")) << exported.toStdString();
        EXPECT_TRUE(exported.contains("/* U+00A0 */"));
        for (int code = 0x7F; code <= 0x9F; ++code)
            EXPECT_FALSE(exported.contains(
                QStringLiteral("/* U+%1 */")
                    .arg(QString::number(code, 16).toUpper().rightJustified(4, '0'))))
                << code;
    }
    EXPECT_TRUE(cyrillic.contains("/* U+0416 */"));

    const QString ranged = lvgl({"--range", "32-255"});
    EXPECT_EQ(ranged.count("{.bitmap_index"), 1 + 224);
    EXPECT_TRUE(ranged.contains("/* U+007F */"));
    const QString chosen = lvgl({"--chars", QString::fromUtf8("A\u0085")});
    EXPECT_EQ(chosen.count("{.bitmap_index"), 1 + 2);
    EXPECT_TRUE(chosen.contains("/* U+0085 */"));

    // info's figure is what the export without --range takes.
    const testing::CliOutcome info = testing::RunCliCaptured({"info", source});
    EXPECT_TRUE(info.out.contains(
        QRegularExpression(QStringLiteral("\\blvgl %1(,|\n)").arg(LvglTableBytes(plain)))))
        << info.out.toStdString() << LvglTableBytes(plain);
}

// Past 32,760 bytes the library's own fonts stand inside an #ifdef, since
// AVR's compilers refuse larger arrays: so do these, with a word why, and
// they read back whole.
TEST(ExportFormatsTest, LargeU8x8AndU8g2FontsNeedTheLibrarysLargeFonts) {
    QTemporaryDir folder;
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(32, 32, 0, 255, 0);
    for (int code = 0; code <= 255; ++code)
        for (int column = 0; column < 32; ++column)
            for (int row = 0; row < 32; ++row)
                font.SetCell(code, column, row, (code + column * 3 + row * 5) % 7 < 3);
    std::ostringstream text;
    WriteImageMap(text, font);
    const QByteArray imageMap = QByteArray::fromStdString(text.str());
    const QString source = testing::WriteFile(folder, "big.imp", imageMap);
    for (const char* format : {"u8x8", "u8g2"}) {
        const QString out = folder.filePath(QString(format) + ".c");
        const testing::CliOutcome exported =
            testing::RunCliCaptured({"export", source, "--format", format, "-o", out});
        ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
        EXPECT_TRUE(
            exported.err.contains("more than 32760: it stands inside #ifdef "
                                  "U8G2_USE_LARGE_FONTS"))
            << exported.err.toStdString();
        const QByteArray written = testing::ReadFile(out);
        EXPECT_TRUE(written.contains("*/\n#ifdef U8G2_USE_LARGE_FONTS\nconst uint8_t big["));
        EXPECT_TRUE(written.endsWith("\";\n#endif /* U8G2_USE_LARGE_FONTS */\n"));
        const QString back = folder.filePath(QString(format) + ".imp");
        ASSERT_EQ(testing::RunCliCaptured({"import", out, "-o", back}).code, 0);
        EXPECT_EQ(testing::ReadFile(back), imageMap) << format;
    }
}

// export --format hex writes what import -o OUT.hex writes of the same
// characters, and refuses, naming it, a glyph a .hex font cannot hold.
TEST(ExportFormatsTest, HexIsWhatImportWritesOfTheFont) {
    const QString unifont = "/usr/share/unifont/unifont.hex";
    if (!QFile::exists(unifont)) GTEST_SKIP() << "unifont is not installed";
    QTemporaryDir folder;
    const QStringList range{"--range", "U+0400-U+04FF,0x41,U+4E00"};
    const testing::CliOutcome exported =
        testing::RunCliCaptured(QStringList{"export", unifont, "--format", "hex"} + range);
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const QString imported = folder.filePath("imported.hex");
    ASSERT_EQ(testing::RunCliCaptured(QStringList{"import", unifont, "-o", imported} + range).code,
              0);
    EXPECT_EQ(exported.out.toUtf8(), testing::ReadFile(imported));
    EXPECT_TRUE(exported.out.startsWith("0041:")) << exported.out.left(80).toStdString();

    const QString narrow = testing::WriteFile(folder, "narrow.imp",
                                              QByteArray::fromStdString(testing::kWorkedExample));
    const QString out = folder.filePath("narrow.hex");
    const testing::CliOutcome refused =
        testing::RunCliCaptured({"export", narrow, "--format", "hex", "-o", out});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("U+0041")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// export --format sheet draws what render draws, plain cells included, and
// refuses --plain of a font as it is as render does.
TEST(ExportFormatsTest, SheetIsWhatRenderDraws) {
    QTemporaryDir folder;
    const QString imageMap =
        testing::WriteFile(folder, "font.imp", QByteArray::fromStdString(testing::kWorkedExample));
    const QString bdf = folder.filePath("font.bdf");
    ASSERT_EQ(testing::RunCliCaptured({"export", imageMap, "--format", "bdf", "-o", bdf}).code, 0);
    for (const auto& [file, options] :
         {std::pair{imageMap, QStringList{}}, std::pair{imageMap, QStringList{"--scale", "3"}},
          std::pair{imageMap, QStringList{"--plain", "--scale", "1"}},
          std::pair{imageMap, QStringList{"--range", "66"}}, std::pair{bdf, QStringList{}},
          std::pair{bdf, QStringList{"--scale", "2", "--range", "0x41"}}}) {
        const QString rendered = folder.filePath("rendered.png");
        const QString exported = folder.filePath("exported.png");
        ASSERT_EQ(testing::RunCliCaptured(QStringList{"render", file, "-o", rendered, "--force"} +
                                          options)
                      .code,
                  0);
        const testing::CliOutcome run = testing::RunCliCaptured(
            QStringList{"export", file, "--format", "sheet", "-o", exported, "--force"} + options);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(testing::ReadFile(exported), testing::ReadFile(rendered))
            << file.toStdString() << " " << options.join(' ').toStdString();
    }
    const testing::CliOutcome plain =
        testing::RunCliCaptured({"export", bdf, "--format", "sheet", "--plain"});
    EXPECT_EQ(plain.code, 2);
    EXPECT_TRUE(plain.err.contains("--plain draws an image map's cells"))
        << plain.err.toStdString();
}

}  // namespace
}  // namespace dotsmith::cli
