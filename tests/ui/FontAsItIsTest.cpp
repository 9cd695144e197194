// BDF and .hex fonts in the editor: opened as they are, drawn in the glyph
// editor, and saved byte for byte but for what was drawn.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "fileio/ImageMapFile.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontimport/Gzip.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/source/CSourceReader.h"
#include "tests/support/Glyph.h"
#include "tests/support/KernedLvgl.h"
#include "tests/support/RichBdf.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/DocumentFiles.h"
#include "ui/GlyphCanvas.h"
#include "ui/GlyphEditor.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// Opens BDF and .hex fonts in the editor through the keys and the mouse, and compares what the
// grid, the glyph editor and the saved file then hold. The helpers and constants ahead of the test
// class supply fonts as bytes; a test writes them into the editor's temporary folder and opens
// them from there. Answers to dialogs are queued before the key press that raises the dialog.
// While such a font is open the document holds glyphs, each with a box of its own; saving it as an
// image map or loading one ends that, which the tests read from HoldsGlyphs.
const QString kUnifont = "/usr/share/unifont/unifont.hex";

// A font of three 48 x 64 letters on a line of 52 rows above the baseline
// and 12 below, each a frame with a diagonal, as BDF keeps it.
// An X font as pcf2bdf writes it; empty when either is not installed.
QByteArray XFontAsBdf(const QString& name) {
    const FontBytes pcf =
        Gunzip(ReadFontFile(("/usr/share/fonts/X11/misc/" + name + ".pcf.gz").toStdString()).data);
    QTemporaryDir folder;
    if (!pcf.error.empty() || !folder.isValid()) return {};
    QFile plain(folder.filePath("font.pcf"));
    if (!plain.open(QIODevice::WriteOnly)) return {};
    plain.write(pcf.data.data(), static_cast<qint64>(pcf.data.size()));
    // Closed before pcf2bdf starts, so that the other process finds the whole file and not just
    // what has left the buffer.
    plain.close();
    QProcess pcf2bdf;
    pcf2bdf.start("pcf2bdf", {"-o", folder.filePath("font.bdf"), plain.fileName()});
    // waitForFinished is false both when the program cannot start and when it runs past the
    // default 30 seconds, so a missing pcf2bdf ends here too.
    if (!pcf2bdf.waitForFinished() || pcf2bdf.exitCode() != 0) return {};
    return testing::ReadFile(folder.filePath("font.bdf"));
}

// Made in memory and put through WriteFontDocument, so the file a test opens is already in the
// form that this writer gives.
QByteArray LargeBdf() {
    UnicodeFont font;
    font.name = "-test-large-medium-r-normal--64-640-75-75-c-480-iso10646-1";
    font.ascent = 52;
    font.descent = 12;
    for (int code : {'A', 'B', 'E'}) {
        PlacedGlyph glyph;
        glyph.code = code;
        glyph.width = 48;
        glyph.height = 64;
        // Rows count down from the baseline row, which is 0: the box covers -51 to 12, since -51 +
        // 64 - 1 = 12. That is 52 rows down to the baseline and 12 under it, as the ascent and
        // descent above say.
        glyph.top = -51;
        glyph.advance = 50;
        glyph.dots.assign(48 * 64, 0);
        // One entry per cell, row after row. The box is taller than it is wide, so the diagonal
        // starts again at the left: row 47 has its dot in column 47, row 48 in column 0 and row 50
        // in column 2.
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 48; ++column)
                glyph.dots[row * 48 + column] =
                    row == 0 || row == 63 || column == 0 || column == 47 || column == row % 48;
        font.SetGlyph(glyph);
    }
    std::string error;
    return QByteArray::fromStdString(WriteFontDocument(font, DocumentKind::Bdf, error));
}

// The kerned LVGL font as BDF, its advances finer than a dot and its pairs
// in comments, its 'A' a frame of 5 x 6 dots that still advances 9.5.
QByteArray KernedBdf() {
    UnicodeFont font = ReadLvglSourceFont(ReadCSource(testing::KernedLvglFont(false, 20)), "").font;
    // A copy, so that the code, the place across and the fractional advance stay as the LVGL font
    // has them while the box and the dots are replaced.
    PlacedGlyph a = *font.Glyph('A');
    a.width = 5;
    a.height = 6;
    // Six rows from -5 put the last one on row 0, so the frame stands on the baseline.
    a.top = -5;
    a.dots.assign(30, 0);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 5; ++column)
            a.dots[row * 5 + column] = row == 0 || row == 5 || column == 0 || column == 4;
    font.SetGlyph(a);
    std::string error;
    return QByteArray::fromStdString(WriteFontDocument(font, DocumentKind::Bdf, error));
}

// Tests below rely on these numbers. The E has 4 + 1 + 3 + 1 + 4 = 13 dots in 4 x 5 cells on the
// baseline, and the acute, code 180, has 2 dots in 2 x 2. The line is 5 columns by 6 + 1 rows, so
// one blank row lies above the E and one below it.
const QByteArray kSmallBdf =
    "STARTFONT 2.1\n"
    "FONT -test-small-medium-r-normal--7-70-75-75-c-50-iso10646-1\n"
    "SIZE 7 75 75\nFONTBOUNDINGBOX 5 7 0 -1\n"
    "STARTPROPERTIES 2\nFONT_ASCENT 6\nFONT_DESCENT 1\nENDPROPERTIES\n"
    "CHARS 2\n"
    "STARTCHAR E\nENCODING 69\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
    "F0\n80\nE0\n80\nF0\nENDCHAR\n"
    "STARTCHAR acute\nENCODING 180\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 2 2 1 4\nBITMAP\n"
    "40\n80\nENDCHAR\n"
    "ENDFONT\n";

// A font of E and the euro sign, which Latin-1 has no code for.
const QByteArray kEuroBdf =
    "STARTFONT 2.1\n"
    "FONT -test-euro-medium-r-normal--7-70-75-75-c-50-iso10646-1\n"
    "SIZE 7 75 75\nFONTBOUNDINGBOX 5 7 0 -1\n"
    "STARTPROPERTIES 2\nFONT_ASCENT 6\nFONT_DESCENT 1\nENDPROPERTIES\n"
    "CHARS 2\n"
    "STARTCHAR E\nENCODING 69\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
    "F0\n80\nE0\n80\nF0\nENDCHAR\n"
    "STARTCHAR Euro\nENCODING 8364\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
    "70\n80\nE0\n80\n70\nENDCHAR\n"
    "ENDFONT\n";

// The lines of two texts that differ, by number.
int DifferingLines(const QByteArray& a, const QByteArray& b) {
    const QList<QByteArray> left = a.split('\n'), right = b.split('\n');
    // Lines that only one text has count as differing. The rest are compared by position, so one
    // inserted line would make the lines after it differ as well; a result of 1 therefore means a
    // line changed in place.
    int differing = std::abs(int(left.size()) - int(right.size()));
    for (int i = 0; i < std::min(left.size(), right.size()); ++i) differing += left[i] != right[i];
    return differing;
}

}  // namespace

// Qt Test calls init and cleanup around each data row as well as around each plain test, so no
// document, undo step or queued answer carries over from one row to the next.
class FontAsItIsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensDrawsAndSavesByteForByte_data();
    void opensDrawsAndSavesByteForByte();
    void theGridShowsWhatFitsAndNamesWhatDoesNot_data();
    void theGridShowsWhatFitsAndNamesWhatDoesNot();
    void goToAddsAGlyphTheFontLacks();
    void goToASurrogateAddsNoGlyph_data();
    void goToASurrogateAddsNoGlyph();
    void theKeysEditTheCurrentGlyph_data();
    void theKeysEditTheCurrentGlyph();
    void anAccentedLetterIsBuiltFromTheFontsAccent();
    void savingAsAnImageMapKeepsWhatFits();
    void savingAsAnImageMapOffersBdfForWhatDoesNot();
    void savingAKernedFontAsAnImageMapAsksFirst_data();
    void savingAKernedFontAsAnImageMapAsksFirst();
    void theOfferedBdfReplacesAFileOnlyWhenTheUserSays_data();
    void theOfferedBdfReplacesAFileOnlyWhenTheUserSays();
    void aFileOfAnotherKindIsRefusedAndChangesNothing();
    void theAdvanceMarkerDragsTheAdvance();
    void theFirstSpaceFlipsACellOfTheLine();
    void aWiderReferenceShowsWhole_data();
    void aWiderReferenceShowsWhole();
    void aGrowingFrameKeepsTheCellsOnTheScreen_data();
    void aGrowingFrameKeepsTheCellsOnTheScreen();
    void anImageMapAfterItStartsItsOwnHistory_data();
    void anImageMapAfterItStartsItsOwnHistory();

private:
    // Opens path with Ctrl+O, as a user would.
    void Open(const QString& path);
    // Sent to the main window even while the glyph editor is open; a key meant for the glyph
    // editor has to be sent to that window instead.
    void Press(const QKeySequence& keys) { QTest::keySequence(form, keys); }
    // The current glyph's cells within its frame's body, '#' a dot.
    QStringList Body() const;

    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void FontAsItIsTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    // Qt matches window shortcuts against the active window, and a test platform may not activate
    // one by itself. Without this the key presses below could go unheard.
    QApplication::setActiveWindow(form);
}

void FontAsItIsTest::cleanup() {
    editor.reset();
}

// Makes no check of its own, so a test can also use it for a file that the editor refuses.
void FontAsItIsTest::Open(const QString& path) {
    editor->dialogs.Answer(path);
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
}

// Rows and columns count from the body's corner and not the frame's. Two results can thus be
// compared even when the margin around the body has changed in between.
QStringList FontAsItIsTest::Body() const {
    const GlyphFrame frame = form->Document().CurrentFrame();
    QStringList rows;
    for (int row = frame.body.top; row < frame.body.top + frame.body.height; ++row) {
        QString line;
        for (int column = frame.body.left; column < frame.body.left + frame.body.width; ++column)
            line += frame.Dot(column, row) ? '#' : '.';
        rows << line;
    }
    return rows;
}

void FontAsItIsTest::opensDrawsAndSavesByteForByte_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bdf-48x64") << "large.bdf" << LargeBdf();
    QTest::newRow("unifont-hex") << "unifont.hex" << testing::ReadFile(kUnifont);
    QTest::newRow("rich-bdf") << "rich.bdf" << QByteArray::fromStdString(testing::kRichBdf);
    // The same font with CRLF line ends, which a save has to give back as they were.
    QTest::newRow("rich-bdf-crlf")
        << "rich.bdf"
        << QByteArray::fromStdString(testing::WithLineEnds(testing::kRichBdf, "\r\n"));
    QTest::newRow("6x13-from-pcf2bdf") << "6x13.bdf" << XFontAsBdf("6x13");
    QTest::newRow("kerned-bdf") << "kerned.bdf" << KernedBdf();
}

void FontAsItIsTest::opensDrawsAndSavesByteForByte() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // XFontAsBdf returns nothing when its font or pcf2bdf is missing, and that row then fails here
    // instead of being skipped.
    QVERIFY(!bytes.isEmpty());
    const QString path = editor->WriteFile(name, bytes);
    Open(path);
    QVERIFY(form->Document().HoldsGlyphs());
    QCOMPARE(form->FileName(), path);
    // The drawing and the expected bytes below both work on 'A', so a font added to the rows has
    // to open at that letter.
    QCOMPARE(form->Document().CurrentCode(), int('A'));

    // Saved untouched, every byte is the file's.
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(testing::ReadFile(path), bytes);

    // A pen press in the glyph editor, then Ctrl+S: only that glyph changes.
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    GlyphCanvas* canvas = glyphs->Canvas;
    const GlyphFrame before = canvas->Frame();
    // The cell has to lie inside the box of 'A' in each row's font, because a dot outside it would
    // grow the box and change more than one line. In LargeBdf, three rows above the baseline is
    // row 48 of the box, as -51 + 48 = -3.
    const CellPoint cell{before.originColumn + 2, before.baselineRow - 3};
    // Some fonts have a dot in this cell and others none, so the test expects the opposite of what
    // was there and not a fixed value.
    const bool was = before.Dot(cell.column, cell.row);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->CellCentre(cell));
    QCOMPARE(form->UndoStack().count(), 1);
    QCOMPARE(canvas->Frame().Dot(cell.column, cell.row), !was);
    QVERIFY(form->isWindowModified());
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(!form->isWindowModified());

    const QByteArray saved = testing::ReadFile(path);
    // The expected file is made without the editor: read the original bytes, flip the same cell,
    // and write with the same writer. The line count further down is a separate check, which would
    // catch a writer that changes other glyphs in both files alike.
    DocumentRead original = ReadFontDocument(bytes.toStdString(), {});
    GlyphFrame drawn = FrameOf(original.font, 'A');
    drawn.Set(cell.column, cell.row, !was);
    QVERIFY(original.font.SetGlyph(GlyphOfFrame(drawn, 'A', original.font.Glyph('A'))).empty());
    std::string error;
    QCOMPARE(saved, QByteArray::fromStdString(
                        WriteFontDocument(original.font, KindOfFileName(path), error)));
    // The glyph's box is the file's: a .hex line, or a BDF glyph's bitmap row.
    QCOMPARE(DifferingLines(bytes, saved), 1);
}

void FontAsItIsTest::theGridShowsWhatFitsAndNamesWhatDoesNot_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");
    // This font has to be too large for the grid of the main window, and the next one small enough
    // for it.
    QTest::newRow("48x64") << LargeBdf() << false;
    QTest::newRow("5x7") << kSmallBdf << true;
}

void FontAsItIsTest::theGridShowsWhatFitsAndNamesWhatDoesNot() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);
    Open(editor->WriteFile("font.bdf", bytes));
    QCOMPARE(form->Box->isVisible(), fits);
    QCOMPARE(form->FrameNote->isVisible(), !fits);
    if (!fits) {
        QCOMPARE(form->HexLbl->Caption(), QString("U+0041"));
        QCOMPARE(form->FrameNote->text(),
                 QString("U+0041: 48 x 64, drawn in the glyph editor (F4)"));
        return;
    }
    // The grid is the glyph's frame; a press flips one cell of the glyph, as one step.
    QCOMPARE(form->HexLbl->Caption(), QString("U+0045"));
    const GlyphFrame frame = form->Document().CurrentFrame();
    // The grid covers the whole frame, margin included, which is why the click below adds the
    // body's corner to reach a cell of the line.
    QCOMPARE(form->Box->size(), QSize(frame.width, frame.height) * GlyphGrid::kCellSize);
    const QStringList before = Body();
    QTest::mouseClick(form->Box, Qt::LeftButton, {},
                      GlyphGrid::CellRect(frame.body.left + 1, frame.body.top + 2).center());
    QCOMPARE(form->UndoStack().count(), 1);
    QStringList expected = before;
    // Row 2 and column 1 of the body match the cell clicked. E's row there is "#....", so the
    // press makes it "##....".
    expected[2][1] = expected[2][1] == '#' ? '.' : '#';
    QCOMPARE(Body(), expected);
}

void FontAsItIsTest::goToAddsAGlyphTheFontLacks() {
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    editor->dialogs.AnswerText(QString("latin capital letter e with acute"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(form->Document().CurrentCode(), 0xC9);
    QVERIFY(form->Document().Glyphs().Glyph(0xC9));
    QCOMPARE(form->UndoStack().undoText(), QString("Add U+00C9"));
    QVERIFY(editor->dialogs.yesNoQuestions.empty());  // a font as it is has every code
    Press(QKeySequence::Undo);
    // Undo takes away the glyph itself and not just its dots.
    QVERIFY(!form->Document().Glyphs().Glyph(0xC9));
}

void FontAsItIsTest::goToASurrogateAddsNoGlyph_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::newRow("first") << "U+D800"
                           << "U+D800 is a surrogate code (U+D800 to U+DFFF), which is no "
                              "character";
    // 57343 is 0xDFFF, so the two rows cover both ends of the range and both ways of typing a
    // code.
    QTest::newRow("last-in-decimal") << "57343"
                                     << "U+DFFF is a surrogate code (U+D800 to U+DFFF), which "
                                        "is no character";
}

// A surrogate code is no character: Go to says so, and the font and the
// current code stay as they were.
void FontAsItIsTest::goToASurrogateAddsNoGlyph() {
    QFETCH(QString, typed);
    QFETCH(QString, said);
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    const int current = form->Document().CurrentCode();
    const std::size_t glyphs = form->Document().Glyphs().Size();
    editor->dialogs.AnswerText(typed);
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QCOMPARE(editor->dialogs.messages[0].text, said);
    QCOMPARE(form->Document().CurrentCode(), current);
    QCOMPARE(form->Document().Glyphs().Size(), glyphs);
    // An added glyph would have left a step to undo, as it does in the test before this one.
    QCOMPARE(form->UndoStack().count(), 0);
}

void FontAsItIsTest::theKeysEditTheCurrentGlyph_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("body");  // E's 5 columns by 7 rows, after the keys
    QTest::newRow("clear") << QKeySequence(Qt::CTRL | Qt::Key_Delete)
                           << QStringList{".....", ".....", ".....", ".....",
                                          ".....", ".....", "....."};
    // The flip mirrors the whole line of 5 columns and not the E's box of 4, so "###.." becomes
    // "..###". The shift below gives ".###." for that row, which tells the two apart although
    // their top rows are the same.
    QTest::newRow("flip") << QKeySequence(Qt::ALT | Qt::Key_H)
                          << QStringList{".....", ".####", "....#", "..###",
                                         "....#", ".####", "....."};
    QTest::newRow("shift") << QKeySequence(Qt::ALT | Qt::Key_Right)
                           << QStringList{".....", ".####", ".#...", ".###.",
                                          ".#...", ".####", "....."};
}

void FontAsItIsTest::theKeysEditTheCurrentGlyph() {
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, body);
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    // Checks the starting point, so that a wrong result after the keys is the keys' doing and not
    // the reader's.
    QCOMPARE(Body(), (QStringList{".....", "####.", "#....", "###..", "#....", "####.", "....."}));
    Press(keys);
    QCOMPARE(Body(), body);
    QCOMPARE(form->UndoStack().count(), 1);
}

void FontAsItIsTest::anAccentedLetterIsBuiltFromTheFontsAccent() {
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    editor->dialogs.AnswerText(QString("É"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Go to has just added U+00C9 and made it current. The build then takes its parts from the
    // font: E, and the acute at code 180.
    Press(QKeySequence(Qt::ALT | Qt::Key_A));
    QCOMPARE(form->UndoStack().undoText(), QString("Build É from E + ´"));
    const PlacedGlyph* built = form->Document().Glyphs().Glyph(0xC9);
    QVERIFY(built);
    // The line's 6 rows hold the acute over the E only with a row of the E's
    // middle given up: the letter stays on the baseline, inside the ascent.
    QCOMPARE(std::count(built->dots.begin(), built->dots.end(), 1), 13 - 1 + 2);
    // Rows -5 to 0 are the six of the ascent: four left of the E and two of the acute. The row
    // given up has a single dot, so 13 - 1 + 2 = 14 dots remain.
    QCOMPARE(built->top + built->height - 1, 0);
    QCOMPARE(built->top, -5);
}

void FontAsItIsTest::savingAsAnImageMapKeepsWhatFits() {
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    const QString target = editor->folder.filePath("font.imp");
    editor->dialogs.Answer(target);
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(editor->dialogs.asked.back().title, QString("Save Font"));
    // After the save the document is the image map just written and no longer the BDF font.
    QVERIFY(!form->Document().HoldsGlyphs());
    QCOMPARE(form->FileName(), target);
    FontMap read;
    QVERIFY(ReadImageMapFile(target, read).ok());
    // The range runs from the font's lowest code to its highest, 180 - 69 + 1 = 112 codes for a
    // font of two glyphs.
    QCOMPARE(QList<int>({read.FirstChar(), read.LastChar()}), QList<int>({69, 180}));
    QCOMPARE(testing::CountSetCells(read, 69), 13);
}

void FontAsItIsTest::savingAsAnImageMapOffersBdfForWhatDoesNot() {
    const QByteArray large = LargeBdf();
    const QString path = editor->WriteFile("large.bdf", large);
    Open(path);
    const QString target = editor->folder.filePath("copy.imp");
    editor->dialogs.Answer(target);
    // Yes to the offer of a BDF. The name for it comes from the one typed, with .bdf in place of
    // .imp.
    editor->dialogs.AnswerYesNo(true);
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(editor->dialogs.yesNoQuestions.size(), std::size_t{1});
    QVERIFY(editor->dialogs.yesNoQuestions[0].text.contains("does not fit"));
    QVERIFY(editor->dialogs.yesNoQuestions[0].text.contains("copy.bdf"));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(form->FileName(), editor->folder.filePath("copy.bdf"));
    // Nothing was drawn, so the copy has to equal the opened file byte for byte.
    QCOMPARE(testing::ReadFile(form->FileName()), large);
}

void FontAsItIsTest::savingAKernedFontAsAnImageMapAsksFirst_data() {
    QTest::addColumn<bool>("save");  // the answer to "save it all the same?"
    QTest::newRow("kept-as-it-was") << false;
    QTest::newRow("saved") << true;
}

// Kerning and advances finer than a dot fit no image map: saving one asks,
// and a no writes nothing and keeps the font as it is.
void FontAsItIsTest::savingAKernedFontAsAnImageMapAsksFirst() {
    QFETCH(bool, save);
    const QString path = editor->WriteFile("kerned.bdf", KernedBdf());
    Open(path);
    const QString target = editor->folder.filePath("kerned.imp");
    editor->dialogs.Answer(target);
    editor->dialogs.AnswerYesNo(save);
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(editor->dialogs.yesNoQuestions.size(), std::size_t{1});
    const QString question = editor->dialogs.yesNoQuestions[0].text;
    QVERIFY2(question.contains("kerning pairs and the advances of") &&
                 question.contains("finer than a dot would be lost"),
             qPrintable(question));
    // One answer decides the next three checks: yes leaves an image map under the new name, no
    // leaves the glyphs under the old name with no file written.
    QCOMPARE(QFile::exists(target), save);
    QCOMPARE(form->Document().HoldsGlyphs(), !save);
    QCOMPARE(form->FileName(), save ? target : path);
    if (!save) QVERIFY(!form->Document().Glyphs().kerning.Empty());
}

void FontAsItIsTest::theOfferedBdfReplacesAFileOnlyWhenTheUserSays_data() {
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QString>("wayOut");  // what the question says the editor can do
    QTest::addColumn<bool>("there");      // whether copy.bdf is there before the save
    QTest::addColumn<bool>("replace");    // the answer to "replace it?"
    // The two ways out belong to two reasons: the large letters are too big for a cell, and the
    // euro sign has no code in the current page.
    const QString smaller = "fewer characters, or the current cell to clip them";
    const QString page = "the characters and a code page that has them";
    QTest::newRow("large-none-there") << LargeBdf() << smaller << false << false;
    QTest::newRow("large-kept") << LargeBdf() << smaller << true << false;
    QTest::newRow("large-replaced") << LargeBdf() << smaller << true << true;
    QTest::newRow("euro-kept") << kEuroBdf << page << true << false;
    QTest::newRow("euro-replaced") << kEuroBdf << page << true << true;
}

void FontAsItIsTest::theOfferedBdfReplacesAFileOnlyWhenTheUserSays() {
    QFETCH(QByteArray, font);
    QFETCH(QString, wayOut);
    QFETCH(bool, there);
    QFETCH(bool, replace);
    const QString path = editor->WriteFile("font.bdf", font);
    const QString bdf = editor->folder.filePath("copy.bdf");
    // Bytes that no font writer would produce, so an overwrite cannot pass for the old file.
    const QByteArray other = "another program's notes, not a font\n";
    if (there) editor->WriteFile("copy.bdf", other);
    Open(path);
    Press(QKeySequence(Qt::CTRL | Qt::Key_Delete));  // unsaved, so the window's state tells
    const int steps = form->UndoStack().count();

    editor->dialogs.Answer(editor->folder.filePath("copy.imp"));
    editor->dialogs.AnswerYesNo(true);  // save it as copy.bdf instead
    // Queued even when copy.bdf is not there. In that case the question must not come up, which
    // the count of replaceQuestions below checks.
    editor->dialogs.AnswerReplace(replace);
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    QCOMPARE(editor->dialogs.yesNoQuestions.size(), std::size_t{1});
    const QString question = editor->dialogs.yesNoQuestions[0].text;
    QVERIFY2(question.contains(wayOut), qPrintable(question));
    QVERIFY2(question.contains("Ctrl+I"), qPrintable(question));
    // The question is shown in a window, so it must name what the editor offers and not the
    // options of a command line.
    for (const char* option : {"--chars", "--range", "--encoding", "--cell"})
        QVERIFY2(!question.contains(option), qPrintable(question));
    QCOMPARE(editor->dialogs.replaceQuestions.size(), std::size_t(there ? 1 : 0));
    if (there) QCOMPARE(editor->dialogs.replaceQuestions[0].text, bdf);
    QVERIFY(!QFile::exists(editor->folder.filePath("copy.imp")));
    QVERIFY(editor->dialogs.messages.empty());
    // A refused replacement leaves everything as it was: the other file's bytes, the font's name
    // and the unsaved step. The other rows end with the font saved under the new name.
    if (there && !replace) {
        QCOMPARE(testing::ReadFile(bdf), other);
        QCOMPARE(form->FileName(), path);
        QCOMPARE(form->UndoStack().count(), steps);
        QVERIFY(!form->UndoStack().isClean());
    } else {
        QCOMPARE(form->FileName(), bdf);
        QVERIFY(form->UndoStack().isClean());
        // Read back from disk, as a clean undo stack alone does not show that the file is a whole
        // font.
        const DocumentRead read = ReadFontDocument(testing::ReadFile(bdf).toStdString(), {});
        QVERIFY2(read.error.empty(), read.error.c_str());
        QCOMPARE(read.font.Size(), form->Document().Glyphs().Size());
    }
}

void FontAsItIsTest::aFileOfAnotherKindIsRefusedAndChangesNothing() {
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    // An unsaved change, so that a failed load which touched the document or its history would
    // show in the checks below.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Open(editor->WriteFile("notes.hex", "these are notes\n"));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QVERIFY(editor->dialogs.messages[0].text.contains("not a .hex font"));
    QVERIFY(form->FileName().endsWith("font.bdf"));
    QCOMPARE(form->UndoStack().count(), 1);
    // Clearing took the E's dots but left the glyph in the font, so it is still found here.
    QVERIFY(form->Document().Glyphs().Glyph('E'));
}

void FontAsItIsTest::theAdvanceMarkerDragsTheAdvance() {
    const QString path = editor->WriteFile("font.bdf", kSmallBdf);
    Open(path);
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    GlyphCanvas* canvas = glyphs->Canvas;
    const GlyphFrame frame = canvas->Frame();
    QCOMPARE(frame.advance, 5);
    const int zoom = canvas->Zoom();
    const int y = canvas->CellCentre({0, frame.baselineRow}).y();
    // The marker stands at the left edge of the column 5 dots after the origin, where the advance
    // ends. Its place in pixels is therefore a column times the zoom and not the centre of a cell.
    const QPoint marker((frame.originColumn + 5) * zoom, y);
    QTest::mousePress(canvas, Qt::LeftButton, {}, marker);
    // Two zoom steps are two cells, so the advance goes from 5 to 7.
    QTest::mouseMove(canvas, marker + QPoint(2 * zoom, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, marker + QPoint(2 * zoom, 0));
    QCOMPARE(form->Document().Glyphs().Glyph('E')->advance, 7);
    QCOMPARE(form->UndoStack().undoText(), QString("Advance"));
    QCOMPARE(form->UndoStack().count(), 1);  // no dot was drawn
    QCOMPARE(Body().size(), 7);
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    // SWIDTH is in thousandths of the 7 dot size and has to follow DWIDTH: 5 / 7 gives the 714 of
    // the original, 7 / 7 gives 1000.
    QVERIFY(testing::ReadFile(path).contains("ENCODING 69\nSWIDTH 1000 0\nDWIDTH 7 0"));
}

// The cursor starts on the line's top-left cell, not in the margin, where a
// Space would grow the glyph's box and the font's with it.
void FontAsItIsTest::theFirstSpaceFlipsACellOfTheLine() {
    const QString path = editor->WriteFile("font.bdf", kSmallBdf);
    Open(path);
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    GlyphCanvas* canvas = glyphs->Canvas;
    const GlyphFrame::Body body = canvas->Frame().body;
    QCOMPARE(canvas->Cursor().column, body.left);
    QCOMPARE(canvas->Cursor().row, body.top);
    QTest::keyClick(canvas, Qt::Key_Space);
    QCOMPARE(Body().front(), QString("#...."));  // E's line, its top row above the E
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The new dot lies on the sixth row above the descent, so E needs a box one row taller, but
    // the font's box of 5 x 7 already holds that row.
    QVERIFY(testing::ReadFile(path).contains("FONTBOUNDINGBOX 5 7 0 -1\n"));
    // So on the next glyph, whose frame is another.
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    QVERIFY(form->Document().CurrentCode() != 'E');
    const GlyphFrame::Body next = canvas->Frame().body;
    // Asks only that the cursor is somewhere on the new glyph's line, not that it is at the top
    // left again.
    QVERIFY(QRect(next.left, next.top, next.width, next.height)
                .contains(canvas->Cursor().column, canvas->Cursor().row));
}

void FontAsItIsTest::aWiderReferenceShowsWhole_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("chosen") << QKeySequence(Qt::SHIFT | Qt::Key_R);
    QTest::newRow("onion-skin") << QKeySequence(Qt::Key_O);  // the glyph before i: W
}

// W under i: the frame holds all of W, each of its dots faint where i has none.
void FontAsItIsTest::aWiderReferenceShowsWhole() {
    QFETCH(QKeySequence, key);
    // W is 9 columns wide and i just one, so a frame made for i alone could not show all of W.
    // Both boxes start at column 0 and have the same five rows, which the loop below relies on
    // when it compares them row by row.
    const QByteArray bytes =
        "STARTFONT 2.1\n"
        "FONT -test-narrow-medium-r-normal--7-70-75-75-p-50-iso10646-1\n"
        "SIZE 7 75 75\nFONTBOUNDINGBOX 9 7 0 -1\n"
        "STARTPROPERTIES 2\nFONT_ASCENT 6\nFONT_DESCENT 1\nENDPROPERTIES\n"
        "CHARS 2\n"
        "STARTCHAR W\nENCODING 87\nSWIDTH 1285 0\nDWIDTH 9 0\nBBX 9 5 0 0\nBITMAP\n"
        "8080\n8880\n8880\n5500\n2200\nENDCHAR\n"
        "STARTCHAR i\nENCODING 105\nSWIDTH 285 0\nDWIDTH 2 0\nBBX 1 5 0 0\nBITMAP\n"
        "80\n00\n80\n80\n80\nENDCHAR\n"
        "ENDFONT\n";
    const QString path = editor->WriteFile("narrow.bdf", bytes);
    Open(path);
    editor->dialogs.AnswerText("i");
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(form->Document().CurrentCode(), int('i'));
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    GlyphCanvas* canvas = glyphs->Canvas;
    const QStringList body = Body();
    // Only Shift+R asks for a character; an answer queued for the onion skin would be left unused.
    if (key == QKeySequence(Qt::SHIFT | Qt::Key_R)) editor->dialogs.AnswerText("W");
    QTest::keySequence(glyphs, key);
    QVERIFY(editor->dialogs.messages.empty());
    const GlyphFrame& frame = canvas->Frame();
    const PlacedGlyph& w = *form->Document().Glyphs().Glyph('W');
    const PlacedGlyph& i = *form->Document().Glyphs().Glyph('i');
    const QImage shown = canvas->grab().toImage();
    // Has to equal the colour in which the canvas draws a reference dot, since the pixels are
    // compared exactly.
    const QColor faint(0xB8, 0xC8, 0xE8);
    int faintDots = 0;
    for (int row = 0; row < w.height; ++row)
        for (int column = 0; column < w.width; ++column) {
            if (!w.Dot(column, row)) continue;
            const CellPoint cell{frame.originColumn + w.x + column,
                                 frame.baselineRow + w.top + row};
            QVERIFY2(frame.Contains(cell.column, cell.row), qPrintable(QString::number(column)));
            // A dot of i itself is drawn over the reference, so it is not faint. i has one column,
            // hence the test for column 0 before its dots are read.
            const bool own = column == 0 && i.Dot(0, row);
            if (!own) {
                QCOMPARE(QColor(shown.pixel(canvas->CellCentre(cell))), faint);
                ++faintDots;
            }
        }
    // W has 2 + 3 + 3 + 4 + 2 = 14 dots and shares two of them with i, in rows 0 and 2, so 12 are
    // faint. The bound guards against a loop that compared almost nothing.
    QVERIFY(faintDots > 10);
    QCOMPARE(Body(), body);  // i's own line and box, in a wider frame
    QCOMPARE(form->UndoStack().count(), 0);
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The reference is only a view: it adds no undo step, and the file is saved as it was opened.
    QCOMPARE(testing::ReadFile(path), bytes);
}

void FontAsItIsTest::aGrowingFrameKeepsTheCellsOnTheScreen_data() {
    QTest::addColumn<int>("zoom");  // 0: fitted to the window, the canvas within the view
    QTest::newRow("fitted") << 0;
    QTest::newRow("zoomed-in") << 48;
}

// A dot in the margin grows the glyph's box, and the frame around it: the
// glyph's cells stay where they were on the screen, the new dot under the pointer.
void FontAsItIsTest::aGrowingFrameKeepsTheCellsOnTheScreen() {
    QFETCH(int, zoom);
    Open(editor->WriteFile("font.bdf", kSmallBdf));
    GlyphEditor* glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    GlyphCanvas* canvas = glyphs->Canvas;
    QWidget* view = glyphs->Area->viewport();
    const GlyphFrame before = canvas->Frame();
    // Column 0 of the frame is left of the line, so a dot there makes the frame grow to the left
    // and moves the number of each column.
    const CellPoint margin{0, before.baselineRow - 2};
    if (zoom > 0) {
        glyphs->ZoomAt(zoom, canvas->mapTo(view, canvas->CellCentre(margin)));
        // Makes sure this row tests a canvas larger than its view, where the scroll position has
        // to make up for the growth.
        QVERIFY(canvas->height() > view->height() || canvas->width() > view->width());
    }
    // Taken in the view's coordinates, as the canvas itself may move or change size under the
    // pointer.
    const QPoint pointer = canvas->mapTo(view, canvas->CellCentre(margin));
    QVERIFY(view->rect().contains(pointer));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->CellCentre(margin));
    const GlyphFrame after = canvas->Frame();
    const int grown = after.originColumn - before.originColumn;
    QVERIFY(grown > 0);
    // The same cell in the new frame: columns were added on the left, so its number rises by as
    // many, while its row is unchanged.
    const CellPoint drawn{margin.column + grown, margin.row};
    QVERIFY(after.Dot(drawn.column, drawn.row));
    QCOMPARE(canvas->mapTo(view, canvas->CellCentre(drawn)), pointer);
    const CellPoint foot{after.originColumn, after.baselineRow};  // E's foot
    // The foot is 2 rows under the new dot and as many columns to its right as the old frame had
    // before the origin. A second point shows that the scale was kept too, which one fixed point
    // would not.
    QCOMPARE(canvas->mapTo(view, canvas->CellCentre(foot)),
             pointer + QPoint(-margin.column + before.originColumn, 2) * canvas->Zoom());
}

void FontAsItIsTest::anImageMapAfterItStartsItsOwnHistory_data() {
    QTest::addColumn<bool>("load");  // else a new font
    QTest::newRow("load") << true;
    QTest::newRow("new") << false;
}

// No undo gives back the image map as it was before the font as it is,
// under that font's name, where Ctrl+S would write it over the BDF.
void FontAsItIsTest::anImageMapAfterItStartsItsOwnHistory() {
    QFETCH(bool, load);
    const QString bdf = editor->WriteFile("font.bdf", kSmallBdf);
    Open(bdf);
    Press(QKeySequence(Qt::CTRL | Qt::Key_Delete));  // a change, then discarded
    if (load) {
        Open(editor->WriteFile("glyphs.imp", QByteArray::fromStdString(testing::kWorkedExample)));
    } else {
        Press(QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(form->FileName(), QString());
    }
    QVERIFY(!form->Document().HoldsGlyphs());
    QVERIFY(!form->UndoStack().canUndo());
    // Pressed although canUndo is false, to show that the shortcut changes nothing either.
    Press(QKeySequence::Undo);
    QVERIFY(!form->FileName().endsWith(".bdf"));
    // The cleared E was not saved, so the BDF on disk still has the bytes it was opened with.
    QCOMPARE(testing::ReadFile(bdf), kSmallBdf);
}

QTEST_MAIN(FontAsItIsTest)
#include "FontAsItIsTest.moc"
