// Export... and Export Again, driven as a user drives them: the file the
// dialog writes is byte for byte what dotsmith-cli writes of the same file
// with the same options, and so is what the command line it shows writes;
// the size it shows is info's; Ctrl+E after an edit rewrites the file.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <memory>
#include <sstream>
#include <tuple>

#include "formats/bdf/BdfDocument.h"
#include "imagemap/ImageMap.h"
#include "tests/support/UnicodeGlyphs.h"
#include "tests/ui/EditorUnderTest.h"
#include "tests/ui/TinyGreyBdf.h"
#include "tests/ui/Typing.h"
#include "ui/DepthDialog.h"
#include "ui/DocumentExports.h"
#include "ui/ExportDialog.h"
#include "ui/FontWindow.h"
#include "ui/GlyphCanvas.h"
#include "ui/GlyphEditor.h"
#include "ui/NewFontDialog.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// Digits of 40 x 56 dots, as a clock's: wider and taller than an image map holds.
QByteArray ClockDigits() {
    std::vector<PlacedGlyph> glyphs;
    for (int code = '0'; code <= '9'; ++code)
        glyphs.push_back(testing::PatternedGlyph(code, 40, 56, 1, -56, 42));
    UnicodeFont font = testing::FontOf(glyphs);
    // An X logical font name, whose figures agree with the font: the pixel size 64 is ascent 58
    // plus descent 6, and the average width 420 is in tenths of a dot, the 42 given last to each
    // glyph above. Change them together.
    font.name = "-test-clock-medium-r-normal--64-640-75-75-c-420-iso10646-1";
    font.ascent = 58;
    font.descent = 6;
    return QByteArray::fromStdString(WriteBdfDocument(font));
}

// Digits of 8 x 16 dots at 4 bits a dot, every level standing somewhere.
QByteArray GreyDigits() {
    std::vector<int> digits;
    for (int code = '0'; code <= '9'; ++code) digits.push_back(code);
    // 3 and 16 share no factor, so 16 values of i in a row give all 16 levels. For '0', code 48,
    // 48 * 7 = 336 leaves 0, and the levels run 0, 3, 6, 9, 12, 15, 2 and on.
    UnicodeFont font =
        testing::GreyDigits(4, digits, [](int code, int i) { return (code * 7 + i * 3) % 16; });
    font.name = "-test-grey-medium-r-normal--16-160-75-75-c-80-iso10646-1";
    return QByteArray::fromStdString(WriteBdfDocument(font));
}

// The clock's digits, kerned as a proportional font's are.
QByteArray KernedDigits() {
    // Starts from the clock's BDF text read back, so these digits differ from ClockDigits by the
    // three pairs alone. The pairs have both signs, and they reach the editor and the command line
    // through the BDF written here.
    BdfDocument clock = ReadBdfDocument(ClockDigits().toStdString());
    for (const auto& [left, right, parts] :
         {std::tuple{'1', '0', -40}, std::tuple{'7', '4', -24}, std::tuple{'4', '1', 8}})
        clock.font.kerning.Set(left, right, parts);
    return QByteArray::fromStdString(WriteBdfDocument(clock.font));
}

// The clock digits at 4 bits a dot, their dots at levels that vary along each row.
QByteArray GreyClockDigits() {
    std::vector<PlacedGlyph> glyphs;
    for (int code = '0'; code <= '9'; ++code) {
        PlacedGlyph g = testing::PatternedGlyph(code, 40, 56, 1, -56, 42);
        // The factor 1 + i / 5 % 15 keeps one level for five dots, then goes up by one: dots 0 to
        // 4 get 1, dots 5 to 9 get 2, dots 70 to 74 get 15, and dot 75 starts at 1 again. An empty
        // dot stays 0, since it is multiplied.
        for (std::size_t i = 0; i < g.dots.size(); ++i)
            g.dots[i] = static_cast<std::uint8_t>(g.dots[i] * (1 + i / 5 % 15));
        glyphs.push_back(g);
    }
    UnicodeFont font = testing::FontOf(glyphs);
    // The highest level made above is 15, the most that 4 bits hold; the depth has to go with the
    // levels.
    font.depth = 4;
    font.ascent = 58;
    font.descent = 6;
    return QByteArray::fromStdString(WriteBdfDocument(font));
}

// An image map of 8 x 16 cells (u8x8's tiles), codes 32 to 126, each glyph its own dots.
QByteArray AsciiImageMap() {
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(8, 16, 32, 126, 0);
    // Code 32 is left out and stays blank, as do column 7 and rows 0, 1, 14 and 15 of the other
    // cells. For code 33, row 2, column 0 the sum is 99 + 10 + 0 = 109, which leaves 1, so the dot
    // is off; column 1 gives 116, which divides by 4, so it is on.
    for (int code = 33; code <= 126; ++code)
        for (int row = 2; row < 14; ++row)
            for (int column = 0; column < 7; ++column)
                font.SetCell(code, column, row, (code * 3 + row * 5 + column * 7) % 4 == 0);
    std::ostringstream text;
    WriteImageMap(text, font);
    return QByteArray::fromStdString(text.str());
}

// 6x13 from the X fonts, as a BDF; empty where pcf2bdf or the font is missing.
QByteArray XFont6x13() {
    const QString pcf = QStringLiteral("/usr/share/fonts/X11/misc/6x13.pcf.gz");
    QTemporaryDir folder;
    // Each failure on the way returns empty bytes instead of failing a check, since this runs
    // while the data table is built. The test then skips the rows that hold no bytes.
    if (!QFile::exists(pcf) || !folder.isValid()) return {};
    QProcess gunzip;
    gunzip.setStandardOutputFile(folder.filePath("6x13.pcf"));
    gunzip.start("gzip", {"-dc", pcf});
    // waitForFinished is also false when the program could not be started, so a missing tool ends
    // here as well as one that ran and failed.
    if (!gunzip.waitForFinished() || gunzip.exitCode() != 0) return {};
    QProcess pcf2bdf;
    pcf2bdf.start("pcf2bdf", {"-o", folder.filePath("6x13.bdf"), folder.filePath("6x13.pcf")});
    if (!pcf2bdf.waitForFinished() || pcf2bdf.exitCode() != 0) return {};
    // The bytes are read into memory before the return, because the temporary folder deletes
    // itself and its files when this function ends.
    return testing::ReadFile(folder.filePath("6x13.bdf"));
}

struct Run {
    // Stays -1 when the program did not start, did not finish in time or was not run at all, so a
    // check for exit code 0 or 1 fails then.
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// The built dotsmith-cli, as a build script runs it.
Run RunCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(DOTSMITH_CLI), arguments);
    if (!cli.waitForFinished(60000)) return {};
    return {cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
}

// A line as the dialog shows it, run by the shell with dotsmith-cli the built one.
Run RunShown(const QString& line) {
    const QString program = QStringLiteral("dotsmith-cli ");
    if (!line.startsWith(program)) return {};
    QProcess shell;
    // With sh -c, the argument after the script becomes $0. The shell therefore splits and
    // unquotes the shown arguments as a user's shell would, while the program's name is replaced
    // by the built one's path, quoted in case it holds spaces. For "dotsmith-cli export a.bdf" the
    // script is "$0" export a.bdf.
    shell.start("sh", {"-c", "\"$0\" " + line.mid(program.size()), QStringLiteral(DOTSMITH_CLI)});
    if (!shell.waitForFinished(60000)) return {};
    return {shell.exitCode(), shell.readAllStandardOutput(), shell.readAllStandardError()};
}

}  // namespace

// Each test loads a file with Open, answers the export dialog through a callback and compares what
// came out with a run of dotsmith-cli. What a test wants from the dialog it copies to its own
// variables inside the callback, while the dialog is up, and checks after the key press has
// returned.
class ExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test and each row of its table, so no open
    // document, export choice or dialog count passes from one row to the next.
    void init();
    void cleanup();
    void writesWhatTheCliWrites_data();
    void writesWhatTheCliWrites();
    void showsTheSizeInfoGives_data();
    void showsTheSizeInfoGives();
    void showsTheClisWarnings();
    void offersEveryFormatWithTheOptionsItTakes();
    void offersAThresholdForAGreyFontOnly_data();
    void offersAThresholdForAGreyFontOnly();
    void exportAgainRewritesTheFileAfterAnEdit();
    void exportAgainWithNoExportYetAsks();
    void eachWindowTakesTheKeys();
    void aRefusedExportWritesNothing();
    void aFailedWriteIsShownAndKeepsTheChoices();
    void exportAgainInALaterRunRewritesTheSameWay();
    void aGreyFontIsToldTheWayToAFormatOfOneBit_data();
    void aGreyFontIsToldTheWayToAFormatOfOneBit();
    void aClockMadeInTheEditorGoesToTheFirmware_data();
    void aClockMadeInTheEditorGoesToTheFirmware();

private:
    void Open(const QString& path);
    void Press(QWidget* window, const QKeySequence& keys) { QTest::keySequence(window, keys); }
    // Opens the dialog with Ctrl+Shift+E; choose answers it (false: Cancel).
    void ExportWith(QWidget* window, const std::function<bool(ExportDialog&)>& choose);

    std::unique_ptr<testing::EditorUnderTest> editor;
    // Points into *editor, so it has to be set again whenever editor is replaced, as the test of a
    // later run does.
    TMainForm* form = nullptr;
};

void ExportDialogTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    // Keyboard shortcuts go to the active window, and showing the window does not make sure that
    // it is active.
    QApplication::setActiveWindow(form);
}

void ExportDialogTest::cleanup() {
    editor.reset();
}

void ExportDialogTest::Open(const QString& path) {
    // The path is queued before the key is pressed, because the file dialog asks for it while the
    // key press is still being handled. A failed comparison below marks the test as failed but
    // returns from Open alone, and the calling test goes on.
    editor->dialogs.Answer(path);
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(form->FileName(), path);
}

void ExportDialogTest::ExportWith(QWidget* window,
                                  const std::function<bool(ExportDialog&)>& choose) {
    // Kept by value: the answer stays for the dialogs a later key opens.
    editor->dialogs.AnswerDialog([choose](QDialog& dialog) {
        auto* exporting = qobject_cast<ExportDialog*>(&dialog);
        // A dialog of another kind is cancelled, so that a wrong one shows up as an export that
        // did not happen.
        if (!exporting) return false;
        // Shown, as the user sees it: a row the format does not take cannot be clicked.
        exporting->show();
        return choose(*exporting);
    });
    Press(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
}

// Sets a choice as a user does, by the long name of the option it stands for.
void Choose(ExportDialog& dialog, const QString& option, const QString& value) {
    // Choices are found by the data behind an item, not by its text, so the values here are the
    // ones the command line takes. An unknown value gives index -1, which leaves the box with
    // nothing selected.
    const auto pick = [&value](QComboBox* box) { box->setCurrentIndex(box->findData(value)); };
    const auto type = [&value](QAbstractSpinBox* box) {
        // The number already in the box is selected first, so that the typed digits replace it
        // instead of joining it.
        box->selectAll();
        QTest::keyClicks(box, value);
    };
    if (option == "format") pick(dialog.Format);
    if (option == "layout") pick(dialog.Layout);
    if (option == "bit-order") pick(dialog.BitOrder);
    if (option == "encoding") pick(dialog.CodePage);
    // The text fields are typed into without being cleared, so the value joins what the field
    // already holds.
    if (option == "name") QTest::keyClicks(dialog.Name, value);
    if (option == "label") QTest::keyClicks(dialog.Label, value);
    if (option == "range") QTest::keyClicks(dialog.Range, value);
    if (option == "chars") QTest::keyClicks(dialog.Characters, value);
    // A check box is clicked, which turns it over, and value is not looked at. Choosing the same
    // option twice in one dialog would turn it off again.
    if (option == "progmem") QTest::mouseClick(dialog.Progmem, Qt::LeftButton);
    if (option == "widths") QTest::mouseClick(dialog.Widths, Qt::LeftButton);
    if (option == "baseline") type(dialog.Baseline);
    if (option == "advance") type(dialog.Advance);
    if (option == "space") type(dialog.Space);
    if (option == "scale") type(dialog.Scale);
    if (option == "plain") QTest::mouseClick(dialog.Plain, Qt::LeftButton);
    if (option == "threshold") type(dialog.Threshold);
    if (option == "bpp") pick(dialog.Bpp);
    if (option == "no-kerning") QTest::mouseClick(dialog.NoKerning, Qt::LeftButton);
    if (option == "compress") QTest::mouseClick(dialog.Compress, Qt::LeftButton);
}

void ExportDialogTest::writesWhatTheCliWrites_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    // Option and value pairs, as dotsmith-cli export takes them.
    QTest::addColumn<QStringList>("options");
    const QByteArray clock = ClockDigits();
    const QByteArray ascii = AsciiImageMap();
    const QByteArray grey = GreyDigits();
    // The format comes first in each row, because Choose takes the pairs in order and the dialog
    // shows the fields that the chosen format takes. An empty value, as with widths or plain,
    // marks an option that has none: its box is clicked, and the command line gets its name alone.
    // The ending of the file name, .bdf or .imp, goes with the kind of bytes in the row.
    QTest::newRow("clock-u8g2") << "clock.bdf" << clock << QStringList{"format", "u8g2"};
    QTest::newRow("clock-u8g2-named")
        << "clock.bdf" << clock << QStringList{"format", "u8g2", "name", "clock_56"};
    QTest::newRow("clock-lvgl-some")
        << "clock.bdf" << clock << QStringList{"format", "lvgl", "range", "0x30-0x35"};
    QTest::newRow("clock-lvgl-bin") << "clock.bdf" << clock << QStringList{"format", "lvgl-bin"};
    QTest::newRow("clock-gfx") << "clock.bdf" << clock << QStringList{"format", "gfx"};
    QTest::newRow("clock-gfx-advance")
        << "clock.bdf" << clock << QStringList{"format", "gfx", "advance", "44", "chars", "0123"};
    QTest::newRow("clock-c-rows-lsb")
        << "clock.bdf" << clock
        << QStringList{"format", "c", "layout", "rows", "bit-order", "lsb", "widths", ""};
    QTest::newRow("clock-bdf") << "clock.bdf" << clock << QStringList{"format", "bdf"};
    QTest::newRow("kerned-lvgl") << "kerned.bdf" << KernedDigits() << QStringList{"format", "lvgl"};
    QTest::newRow("kerned-lvgl-no-kerning")
        << "kerned.bdf" << KernedDigits() << QStringList{"format", "lvgl", "no-kerning", ""};
    QTest::newRow("grey-clock-lvgl-compressed")
        << "grey.bdf" << GreyClockDigits() << QStringList{"format", "lvgl", "compress", ""};
    QTest::newRow("ascii-u8g2") << "ascii.imp" << ascii << QStringList{"format", "u8g2"};
    QTest::newRow("ascii-u8g2-baseline")
        << "ascii.imp" << ascii << QStringList{"format", "u8g2", "baseline", "8"};
    QTest::newRow("ascii-lvgl-cp437")
        << "ascii.imp" << ascii << QStringList{"format", "lvgl", "encoding", "cp437"};
    QTest::newRow("ascii-gfx-space")
        << "ascii.imp" << ascii << QStringList{"format", "gfx", "space", "3", "range", "32-90"};
    QTest::newRow("ascii-c-pages")
        << "ascii.imp" << ascii << QStringList{"format", "c", "layout", "pages", "progmem", ""};
    QTest::newRow("ascii-u8x8") << "ascii.imp" << ascii << QStringList{"format", "u8x8"};
    QTest::newRow("ascii-sheet") << "ascii.imp" << ascii << QStringList{"format", "sheet"};
    QTest::newRow("ascii-sheet-plain")
        << "ascii.imp" << ascii << QStringList{"format", "sheet", "scale", "2", "plain", ""};
    QTest::newRow("clock-sheet-small")
        << "clock.bdf" << clock << QStringList{"format", "sheet", "scale", "1", "chars", "12"};
    QTest::newRow("ascii-hex") << "ascii.imp" << ascii << QStringList{"format", "hex"};
    QTest::newRow("ascii-raw") << "ascii.imp" << ascii << QStringList{"format", "raw"};
    QTest::newRow("clock-vlw") << "clock.bdf" << clock << QStringList{"format", "vlw"};
    QTest::newRow("ascii-pbasic-label")
        << "ascii.imp" << ascii << QStringList{"format", "pbasic", "label", "Ascii"};
    QTest::newRow("grey-u8g2-threshold")
        << "grey.bdf" << grey << QStringList{"format", "u8g2", "threshold", "8"};
    // 15 and the 1 of the next table entry are the two ends of the threshold for 4 bits a dot,
    // whose levels run from 0 to 15; the 8 above lies between them.
    QTest::newRow("grey-c-threshold")
        << "grey.bdf" << grey << QStringList{"format", "c", "threshold", "15"};
    QTest::newRow("grey-bdf-threshold")
        << "grey.bdf" << grey << QStringList{"format", "bdf", "threshold", "1"};
    QTest::newRow("grey-lvgl-bpp2")
        << "grey.bdf" << grey << QStringList{"format", "lvgl", "bpp", "2"};
    QTest::newRow("grey-lvgl-bpp1-threshold")
        << "grey.bdf" << grey << QStringList{"format", "lvgl", "bpp", "1", "threshold", "5"};
    QTest::newRow("ascii-lvgl-bpp4")
        << "ascii.imp" << ascii << QStringList{"format", "lvgl", "bpp", "4"};
    // Without the X font or pcf2bdf the bytes are empty, and the row is still listed but reported
    // as skipped.
    QTest::newRow("6x13-u8g2") << "6x13.bdf" << XFont6x13() << QStringList{"format", "u8g2"};
    QTest::newRow("6x13-lvgl-latin1")
        << "6x13.bdf" << XFont6x13()
        << QStringList{"format", "lvgl", "range", "U+0020-U+007E,0xE9"};
}

void ExportDialogTest::writesWhatTheCliWrites() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    if (bytes.isEmpty()) QSKIP("the X font 6x13 or pcf2bdf is not installed");
    const QString path = editor->WriteFile(file, bytes);
    Open(path);
    const QString output = editor->folder.filePath("exported");
    QString shown;
    bool pictured = false;
    ExportWith(form, [&](ExportDialog& dialog) {
        for (int i = 0; i + 1 < options.size(); i += 2) Choose(dialog, options[i], options[i + 1]);
        // Selected first, so that the typed path takes the place of whatever the field offers.
        dialog.Output->selectAll();
        QTest::keyClicks(dialog.Output, output);
        // Read after the last choice and the output path are in, since the line has to stand for
        // all of them when it is run below.
        shown = dialog.CommandLine->text();
        pictured = dialog.PicturePreview->isVisible();
        // Accepts the dialog if its OK button could be pressed. If not, it is cancelled, no file
        // is written and the check for empty bytes below fails.
        return dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
    });
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    // The message may be built even when the check holds, so it must not take the first of an
    // empty list.
    QVERIFY2(editor->dialogs.messages.empty(),
             qPrintable(editor->dialogs.messages.empty() ? "" : editor->dialogs.messages[0].text));
    const QByteArray written = testing::ReadFile(output);
    QVERIFY(!written.isEmpty());
    // A sheet shows as the picture it is, anything else as its first lines.
    QCOMPARE(pictured, written.startsWith("\x89PNG"));

    // The command line writes to a file of another name, and the bytes must still match: nothing
    // in an export may depend on the name of its output.
    QStringList arguments{"export", path, "-o", editor->folder.filePath("by-cli")};
    for (int i = 0; i + 1 < options.size(); i += 2) {
        arguments << "--" + options[i];
        if (!options[i + 1].isEmpty()) arguments << options[i + 1];
    }
    const Run cli = RunCli(arguments);
    QVERIFY2(cli.code == 0, cli.err.constData());
    QCOMPARE(written, testing::ReadFile(editor->folder.filePath("by-cli")));

    // The command shown writes the same file again.
    QVERIFY(QFile::remove(output));
    const Run again = RunShown(shown);
    QVERIFY2(again.code == 0, qPrintable(shown + "\n" + again.err));
    QCOMPARE(testing::ReadFile(output), written);
}

void ExportDialogTest::showsTheSizeInfoGives_data() {
    QTest::addColumn<QString>("format");
    for (const ExportFormat& format : ExportFormats())
        if (format.size) QTest::newRow(format.name.c_str()) << QString::fromStdString(format.name);
}

void ExportDialogTest::showsTheSizeInfoGives() {
    QFETCH(QString, format);
    const QString path = editor->WriteFile("ascii.imp", AsciiImageMap());
    Open(path);
    const Run info = RunCli({"info", path});
    QCOMPARE(info.code, 0);
    // "bytes in firmware: image map 1140, c 1140, gfx 1012, ..."
    const QString figures = QString::fromUtf8(info.out).section("bytes in firmware: ", 1).trimmed();
    QString figure;
    // The first word of each part is matched against the format and the rest is its figure. From
    // "c 1140" the format c gets 1140, while "image map 1140" starts with "image" and so is not
    // taken for a format called "map".
    for (const QString& part : figures.split(", "))
        if (part.section(' ', 0, 0) == format) figure = part.section(' ', 1);
    QVERIFY2(!figure.isEmpty() && figure != "-", qPrintable(figures));
    QString size;
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", format);
        size = dialog.Size->text();
        // Cancelled, as the label is all this test needs; no file is written.
        return false;
    });
    QCOMPARE(size, QStringLiteral("%1 bytes in the firmware").arg(figure));

    // Fewer characters, fewer bytes, as the export of them takes.
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", format);
        // Codes 65 to 70 are 6 of the map's 95, so the figure shown has to drop below the one for
        // the whole font.
        Choose(dialog, "range", "65-70");
        size = dialog.Size->text();
        return false;
    });
    QVERIFY2(size.section(' ', 0, 0).toInt() < figure.toInt(), qPrintable(size));
}

void ExportDialogTest::showsTheClisWarnings() {
    FontMap font;
    font.SetDefaults();
    // The range 8 to 14 lies wholly among the control characters, and dots stand in codes 10 and
    // 12 alone. Both formats below export such a font with a warning.
    font.ApplySettings(4, 4, 8, 14, 0);
    font.SetCell(10, 1, 1, 1);
    font.SetCell(12, 1, 1, 1);
    std::ostringstream text;
    WriteImageMap(text, font);
    const QString path = editor->WriteFile("controls.imp", QByteArray::fromStdString(text.str()));
    Open(path);
    for (const char* format : {"gfx", "lvgl"}) {
        // Without -o the exported text goes to standard output, which leaves standard error to the
        // warning.
        const Run cli = RunCli({"export", path, "--format", format});
        QCOMPARE(cli.code, 0);
        QString shown;
        ExportWith(form, [&](ExportDialog& dialog) {
            Choose(dialog, "format", format);
            shown = dialog.Messages->text();
            return false;
        });
        QVERIFY(!cli.err.isEmpty());
        // Compares the whole of standard error, so the dialog must show the same words as the
        // command line, less the prefix and the line end, and neither may say more than the other.
        QCOMPARE("export: warning: " + shown + "\n", QString::fromUtf8(cli.err));
    }
}

void ExportDialogTest::offersEveryFormatWithTheOptionsItTakes() {
    Open(editor->WriteFile("ascii.imp", AsciiImageMap()));
    int formats = 0;
    // Collected and compared after the dialog has closed: QCOMPARE returns without a value when it
    // fails, which a callback that returns bool cannot do. A failure then also names all the wrong
    // rows at once.
    QStringList wrong;  // "gfx --layout", for a row shown or hidden wrongly
    ExportWith(form, [&](ExportDialog& dialog) {
        formats = dialog.Format->count();
        // The threshold is not among these rows, because whether it shows depends on the font as
        // well as the format; the next test covers it.
        const std::vector<std::pair<std::string, QWidget*>> rows = {
            {"name", dialog.Name},       {"label", dialog.Label},
            {"layout", dialog.Layout},   {"bit-order", dialog.BitOrder},
            {"header", dialog.Header},   {"progmem", dialog.Progmem},
            {"widths", dialog.Widths},   {"baseline", dialog.Baseline},
            {"advance", dialog.Advance}, {"space", dialog.Space},
            {"scale", dialog.Scale},     {"plain", dialog.Plain},
            {"bpp", dialog.Bpp},         {"compress", dialog.Compress}};
        for (const ExportFormat& format : ExportFormats()) {
            Choose(dialog, "format", QString::fromStdString(format.name));
            for (const auto& [option, widget] : rows)
                if (widget->isVisible() != Takes(format, option))
                    wrong << QString::fromStdString(format.name + " --" + option);
        }
        return false;
    });
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    // The loop above walks the list of formats, so an extra entry in the box would pass it unseen;
    // the count catches that.
    QCOMPARE(formats, int(ExportFormats().size()));
    QCOMPARE(wrong, QStringList());
}

void ExportDialogTest::offersAThresholdForAGreyFontOnly_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("offered");
    QTest::newRow("grey") << "grey.bdf" << GreyDigits() << true;
    QTest::newRow("one-bit") << "clock.bdf" << ClockDigits() << false;
    QTest::newRow("image-map") << "ascii.imp" << AsciiImageMap() << false;
}

// Every format takes a threshold, and only a grey font has levels to choose
// it from: the font's own, up to its darkest. Without one a format of one
// bit says why it writes nothing and how to give one.
void ExportDialogTest::offersAThresholdForAGreyFontOnly() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, offered);
    Open(editor->WriteFile(file, bytes));
    QStringList wrong;
    int darkest = 0;
    QString said;
    bool writable = true;
    ExportWith(form, [&](ExportDialog& dialog) {
        for (const ExportFormat& format : ExportFormats()) {
            Choose(dialog, "format", QString::fromStdString(format.name));
            if (dialog.Threshold->isVisible() != offered)
                wrong << QString::fromStdString(format.name);
        }
        // The top of the box is the font's darkest level, 2 to the power 4 less 1, or 15, for 4
        // bits a dot.
        darkest = dialog.Threshold->maximum();
        // The loop ends on whichever format is listed last, so u8g2 is chosen again before its
        // message and its OK button are read.
        Choose(dialog, "format", "u8g2");
        said = dialog.Messages->text();
        writable = dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
        return false;
    });
    QCOMPARE(wrong, QStringList());
    // For a font of one bit the hidden field is all there is to check; its maximum and the message
    // below concern grey fonts.
    if (!offered) return;
    QCOMPARE(darkest, 15);
    QVERIFY(!writable);
    QVERIFY2(said.contains("the font has 4 bits a dot, and --format u8g2 holds one; give "
                           "--threshold N (1 to 15)"),
             qPrintable(said));
}

void ExportDialogTest::exportAgainRewritesTheFileAfterAnEdit() {
    const QString path = editor->WriteFile("clock.bdf", ClockDigits());
    Open(path);
    const QString output = editor->folder.filePath("clock.h");
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", "lvgl");
        Choose(dialog, "name", "clock");
        dialog.Output->setText(output);
        return true;
    });
    const QByteArray before = testing::ReadFile(output);
    QVERIFY(!before.isEmpty());

    // A dot drawn in the glyph editor, then Ctrl+E there: no dialog, the file follows.
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    GlyphCanvas* canvas = glyphs->Canvas;
    // The frame tells where the glyph's origin and baseline lie on the canvas. The dot clicked is
    // 3 columns right of the origin and 5 rows above the baseline, which is inside a digit 40 wide
    // and 56 high.
    const GlyphFrame frame = canvas->Frame();
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      canvas->CellCentre({frame.originColumn + 3, frame.baselineRow - 5}));
    // Shows that the click landed on a dot and made one edit. Without it, the comparison of the
    // two exports could fail for a click that missed.
    QCOMPARE(form->UndoStack().count(), 1);
    Press(glyphs, QKeySequence(Qt::CTRL | Qt::Key_E));
    // Still the one dialog from the first export: Ctrl+E used its choices and asked nothing.
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    const QByteArray after = testing::ReadFile(output);
    QVERIFY(after != before);

    // What the CLI writes of the font as saved.
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_S));
    const Run cli = RunCli({"export", path, "--format", "lvgl", "--name", "clock"});
    QCOMPARE(cli.code, 0);
    QCOMPARE(after, cli.out);
    QVERIFY(editor->dialogs.messages.empty());
}

void ExportDialogTest::exportAgainWithNoExportYetAsks() {
    Open(editor->WriteFile("ascii.imp", AsciiImageMap()));
    bool asked = false;
    editor->dialogs.AnswerDialog([&asked](QDialog& dialog) {
        // Notes that the dialog that came is the export dialog, then cancels it, so the folder
        // must end up with the loaded file alone.
        asked = qobject_cast<ExportDialog*>(&dialog) != nullptr;
        return false;
    });
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(asked);
    QCOMPARE(QDir(editor->folder.path()).entryList(QDir::Files), QStringList{"ascii.imp"});
}

// Ctrl+Shift+E and Ctrl+E run once from each window, the glyph editor's
// File menu names them, and Ctrl+E with the file exported asks no more.
void ExportDialogTest::eachWindowTakesTheKeys() {
    const QString path = editor->WriteFile("ascii.imp", AsciiImageMap());
    Open(path);
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    FontWindow* fonts = form->ShowFontWindow();
    QVERIFY(QTest::qWaitForWindowExposed(fonts));
    int shown = 0;
    // The three pointers have different types, so the list's type has to be spelled out for the
    // loop to take them.
    for (QWidget* window : std::initializer_list<QWidget*>{form, glyphs, fonts}) {
        QApplication::setActiveWindow(window);
        ExportWith(window, [](ExportDialog&) { return false; });
        // Exactly one more dialog for each key press: a key that no window took, or that two took,
        // would break the count. As each dialog is cancelled, no choices are kept and Ctrl+E has
        // to ask as well, which makes 6 dialogs for the three windows.
        QCOMPARE(editor->dialogs.dialogsShown, ++shown);
        Press(window, QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(editor->dialogs.dialogsShown, ++shown);
    }
    QStringList items;
    // An item names its key in its text, or, for the window's own, as its shortcut.
    for (const QAction* action : glyphs->menuBar()->actions().front()->menu()->actions())
        items << (action->shortcut().isEmpty()
                      ? action->text()
                      : action->text() + "\t" + action->shortcut().toString());
    QVERIFY2(items.contains("&Export...\tCtrl+Shift+E"), qPrintable(items.join(", ")));
    QVERIFY2(items.contains("Export A&gain\tCtrl+E"), qPrintable(items.join(", ")));

    const QString output = editor->folder.filePath("ascii.h");
    ExportWith(glyphs, [&](ExportDialog& dialog) {
        dialog.Output->setText(output);
        return true;
    });
    QCOMPARE(editor->dialogs.dialogsShown, ++shown);
    // Removed, so that its return below proves that Ctrl+E wrote it.
    QVERIFY(QFile::remove(output));
    // Pressed in the font window, though the export was made from the glyph editor: the choices
    // belong to the document and not to the window they were made in. The count stays at 7.
    Press(fonts, QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(editor->dialogs.dialogsShown, shown);
    QVERIFY(QFile::exists(output));
}

void ExportDialogTest::aRefusedExportWritesNothing() {
    Open(editor->WriteFile("clock.bdf", ClockDigits()));
    // Holds known text at the very path the dialog is given, so that a refused export that still
    // opened the file for writing would be noticed.
    const QString output = editor->WriteFile("kept.h", "kept\n");
    bool offered = true;
    QString said;
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", "u8g2");
        // 7 is in the font and A is not: one missing character refuses the whole export, and the 7
        // is not written alone.
        Choose(dialog, "chars", "7A");  // the font has no A
        dialog.Output->setText(output);
        offered = dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
        said = dialog.Messages->text();
        return false;
    });
    QVERIFY(!offered);
    const Run cli = RunCli(
        {"export", editor->folder.filePath("clock.bdf"), "--format", "u8g2", "--chars", "7A"});
    QCOMPARE(cli.code, 1);
    // The command line puts a prefix and a colon before its message, so the dialog's words are
    // compared with the end of it.
    QVERIFY2(cli.err.endsWith(": " + said.toUtf8() + "\n"), qPrintable(said + " / " + cli.err));
    QCOMPARE(testing::ReadFile(output), QByteArray("kept\n"));
}

void ExportDialogTest::aFailedWriteIsShownAndKeepsTheChoices() {
    Open(editor->WriteFile("ascii.imp", AsciiImageMap()));
    const QString output = editor->folder.filePath("ascii.h");
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", "gfx");
        dialog.Output->setText(output);
        return true;
    });
    QVERIFY(QFile::exists(output));
    // Where the file was now stands a folder: Ctrl+E says so and writes nothing.
    QVERIFY(QFile::remove(output));
    // A folder at the output path cannot be opened for writing by any user, root included, which a
    // file with its write permission removed would not ensure.
    QVERIFY(QDir(editor->folder.path()).mkdir("ascii.h"));
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t(1));
    QVERIFY2(editor->dialogs.messages[0].text.startsWith(output + " could not be written"),
             qPrintable(editor->dialogs.messages[0].text));
    QCOMPARE(editor->dialogs.messages[0].flags, MB_ICONERROR);
    // The folder gone, the same choices write again.
    QVERIFY(QDir(editor->folder.path()).rmdir("ascii.h"));
    // No choice is made again here: the write that failed must have left the format and the path
    // as they were.
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(testing::ReadFile(output),
             RunCli({"export", editor->folder.filePath("ascii.imp"), "--format", "gfx"}).out);
}

void ExportDialogTest::aGreyFontIsToldTheWayToAFormatOfOneBit_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("grey");
    QTest::newRow("u8g2") << "u8g2" << false;
    QTest::newRow("gfx") << "gfx" << false;
    QTest::newRow("c") << "c" << false;
    QTest::newRow("lvgl") << "lvgl" << true;
    QTest::newRow("bdf") << "bdf" << true;
}

void ExportDialogTest::aGreyFontIsToldTheWayToAFormatOfOneBit() {
    QFETCH(QString, format);
    QFETCH(bool, grey);
    Open(editor->WriteFile("grey.bdf", testing::TinyGreyBdf()));
    // The test rests on a font of 4 bits; with one bit each format would accept it and the rows
    // would tell nothing.
    QCOMPARE(form->Document().Glyphs().depth, 4);
    bool accepted = false;
    QString messages;
    // The Depth dialog, when it comes, is accepted as it opens: one bit at
    // the threshold half way.
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        auto* exporting = qobject_cast<ExportDialog*>(&dialog);
        if (!exporting) return qobject_cast<DepthDialog*>(&dialog) != nullptr;
        exporting->show();
        Choose(*exporting, "format", format);
        // Holds whether OK could be pressed, not whether the dialog was accepted, which it never
        // is here.
        accepted = exporting->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
        messages = exporting->Messages->text();
        return false;
    });
    Press(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QCOMPARE(accepted, grey);
    QCOMPARE(messages.contains("Font Depth..."), !grey);
    if (grey) return;
    QVERIFY2(messages.contains("the font has 4 bits a dot"), qPrintable(messages));
    QVERIFY2(messages.contains("lvgl") && messages.contains("bdf"), qPrintable(messages));

    // The way out: the font at one bit, and the same export is written.
    Press(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QCOMPARE(form->Document().Glyphs().depth, 1);
    Press(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QVERIFY2(accepted, qPrintable(messages));
    QVERIFY(!messages.contains("Font Depth..."));
}

void ExportDialogTest::aClockMadeInTheEditorGoesToTheFirmware_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("u8g2") << "u8g2";
    QTest::newRow("lvgl") << "lvgl";
    QTest::newRow("gfx") << "gfx";
}

// A clock's digits of 40 x 56 made with New Font from DejaVu Sans at 56 px,
// saved, and exported from the dialog: byte for byte what dotsmith-cli
// writes of the saved file, with no command line along the way.
void ExportDialogTest::aClockMadeInTheEditorGoesToTheFirmware() {
    QFETCH(QString, format);
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(dejaVu)) QSKIP("DejaVu Sans is not installed (fonts-dejavu-core)");
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        auto* newFont = qobject_cast<NewFontDialog*>(&dialog);
        if (!newFont) return false;
        newFont->show();
        testing::Type(newFont->CellWidth, "40");
        testing::Type(newFont->CellHeight, "56");
        testing::Type(newFont->Ascent, "44");
        testing::Type(newFont->CharacterList, "0-9");
        QTest::mouseClick(newFont->DrawnGlyphs, Qt::LeftButton);
        testing::Type(newFont->FontFile, dejaVu);
        testing::Type(newFont->PixelSize, "56");
        // Presses the real OK button and then returns the result the dialog reached, so an entry
        // that the dialog refuses makes the test fail instead of being forced through.
        QTest::mouseClick(newFont->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return newFont->result() == QDialog::Accepted;
    });
    Press(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // The list 0-9 stands for the ten digits, and each must have become a glyph.
    QCOMPARE(form->Document().Glyphs().Size(), std::size_t{10});

    const QString path = editor->folder.filePath("clock.bdf");
    // A font just made has no file yet, so Ctrl+S asks for a path, and this is the answer it gets.
    editor->dialogs.Answer(path);
    // The New Font dialog was shown as a window of its own, so the editor is made active again
    // before its shortcut is pressed.
    QApplication::setActiveWindow(form);
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(form->Document().FileName(), path);

    const QString output = editor->folder.filePath("clock." + format + ".h");
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", format);
        dialog.Output->selectAll();
        QTest::keyClicks(dialog.Output, output);
        return dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
    });
    QVERIFY2(editor->dialogs.messages.empty(),
             qPrintable(editor->dialogs.messages.empty() ? "" : editor->dialogs.messages[0].text));
    const QByteArray written = testing::ReadFile(output);
    QVERIFY(!written.isEmpty());
    const QString byCli = editor->folder.filePath("by-cli.h");
    const Run cli = RunCli({"export", path, "--format", format, "-o", byCli});
    QVERIFY2(cli.code == 0, cli.err.constData());
    // The dialog exported the open document and the command line read the saved BDF, so equal
    // bytes also show that saving lost nothing the format uses.
    QCOMPARE(written, testing::ReadFile(byCli));
}

// The choices are the document file's in the next run of the editor too:
// Ctrl+E there rewrites the firmware's file without asking.
void ExportDialogTest::exportAgainInALaterRunRewritesTheSameWay() {
    // Declared outside the editors because each of them has a temporary folder of its own, which
    // goes when it is replaced.
    QTemporaryDir work;  // the files and the settings, through both runs
    QVERIFY(work.isValid());
    const QString path = testing::WriteFile(work, "clock.bdf", ClockDigits());
    const QString output = work.filePath("clock.h");
    // Runs as beforeShow, after the editor's constructor has pointed the settings at its own
    // folder, so this path is the one that holds when the window is shown.
    const auto useSettings = [&work](testing::EditorUnderTest&) {
        testing::EditorUnderTest::UseSettingsIn(work.path());
    };
    const auto run = [&] {
        // The old editor is destroyed before the new one is built. Assigning alone would build the
        // new one first, and two editors would be alive at once on the same settings.
        editor.reset();
        editor = std::make_unique<testing::EditorUnderTest>(useSettings);
        form = &editor->form;
        QApplication::setActiveWindow(form);
        return editor->Exposed();
    };
    // Replaces the editor that init made, whose settings are in its own folder and would not reach
    // the second run.
    QVERIFY(run());
    Open(path);
    ExportWith(form, [&](ExportDialog& dialog) {
        Choose(dialog, "format", "lvgl");
        Choose(dialog, "name", "clock_56");
        Choose(dialog, "range", "0x30-0x35");
        dialog.Output->selectAll();
        QTest::keyClicks(dialog.Output, output);
        return true;
    });
    // Leaves the second run to write the file; one kept from the first would pass the comparison
    // at the end.
    QVERIFY(QFile::remove(output));

    QVERIFY(run());
    Open(path);
    Press(form, QKeySequence(Qt::CTRL | Qt::Key_E));
    // The new editor counts its dialogs from zero, and the file dialog used by Open is not
    // counted, so 0 means that Ctrl+E asked nothing.
    QCOMPARE(editor->dialogs.dialogsShown, 0);
    QVERIFY2(editor->dialogs.messages.empty(),
             qPrintable(editor->dialogs.messages.empty() ? "" : editor->dialogs.messages[0].text));
    const QString byCli = work.filePath("by-cli.h");
    // Names the same format, name and range as the first run chose, so a choice lost between the
    // runs would change the bytes.
    const Run cli = RunCli({"export", path, "--format", "lvgl", "--name", "clock_56", "--range",
                            "0x30-0x35", "-o", byCli});
    QVERIFY2(cli.code == 0, cli.err.constData());
    QCOMPARE(testing::ReadFile(output), testing::ReadFile(byCli));
}

// Makes the main function, with the application object that widgets need before any is built. The
// moc output is included after it because the class with Q_OBJECT is declared in this .cpp and not
// in a header.
QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
