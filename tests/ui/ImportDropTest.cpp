// Importing a font file into the editor (Ctrl+I, through the file dialog
// seam) and dropping files on the window.
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <memory>

#include "fontimport/FontImport.h"
#include "formats/lvgl/LvglBinary.h"
#include "tests/support/Glyph.h"
#include "tests/support/UnicodeGlyphs.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/DropFile.h"
#include "tests/ui/EditorUnderTest.h"
#include "tests/ui/TinyBdf.h"
#include "ui/ImportOptionsDialog.h"

using namespace dotsmith;
using namespace dotsmith::ui;
using testing::Rows;

namespace {

// The 'A' that testing::kTinyBdf is expected to give in its 4 x 5 cell, '#' for a set dot. The
// array test further down writes the same shape as bytes.
const Rows kA = {".##.", "#..#", "####", "#..#", "#..#"};

const QString kOutlineFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

}  // namespace

class ImportDropTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void importsABitmapFontIntoTheRangeAsOneStep();
    void anOutlineFontAsksItsPixelSize_data();
    void anOutlineFontAsksItsPixelSize();
    void aRefusedFileChangesNothing_data();
    void aRefusedFileChangesNothing();
    void thePreviewHoldsEveryGlyphThatWouldComeIn();
    void dropsLoadOrImport_data();
    void dropsLoadOrImport();
    void theDialogTakesTheCurrentCellAndARange();
    void intoTheCurrentFontKeepsTheOtherCharactersAsOneStep();
    void theDialogPreviewsAnArrayInTheChosenLayout();
    void theDialogNamesATypedRangeAsSpans();
    void aUnifontHexImportsItsCharacters();

private:
    void Import(const QString& path) {
        // The whole import runs inside keySequence, its options dialog included, so a test that
        // wants to answer that dialog must call AnswerDialog before Import.
        editor->dialogs.Answer(path);
        QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_I));
    }
    void Drop(const QString& path) { QVERIFY(testing::DropFile(form, path)); }

    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void ImportDropTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
    // Six codes, of which the tiny BDF has 65 and 66: this is where "2 of 6 characters" and "left
    // empty: 67 to 70" in the messages come from. It adds no undo step, so the tests can count
    // from 0.
    form->Font().SetRange(65, 70);
}

void ImportDropTest::cleanup() {
    editor.reset();
}

void ImportDropTest::importsABitmapFontIntoTheRangeAsOneStep() {
    const QString path = editor->WriteFile("tiny.bdf", testing::kTinyBdf);
    // Starts at the wrong answer, so the check below fails if the dialog never appears.
    bool asksPixelSize = true;
    QString before;
    int previewWidth = 0;
    // The callback just notes what the dialog shows, and the checks follow after the import: a
    // failing QVERIFY returns from the function it stands in, which here would be the callback and
    // not the test.
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& choices = static_cast<ImportOptionsDialog&>(dialog);
        asksPixelSize = choices.PixelSize->isEnabled();
        before = choices.Message->text();
        previewWidth = choices.Preview->width();
        return true;
    });
    Import(path);
    const FontMap& font = form->Font();
    QCOMPARE(editor->dialogs.asked.back().title, QString("Import Font"));
    QCOMPARE(QList<int>({font.CharWidth(), font.CharHeight(), font.FirstChar(), font.LastChar()}),
             QList<int>({4, 5, 65, 70}));
    QCOMPARE(testing::GlyphRows(font, 65, 4, 5), kA);
    QCOMPARE(form->CSpinEdit1->Text(), QString("65"));
    // The grid follows the new cell at 10 pixels a dot: 4 x 5 dots are 40 x 50.
    QCOMPARE(form->Box->size(), QSize(40, 50));
    QVERIFY(!asksPixelSize);  // a bitmap font keeps its own size
    // Before OK, the dialog says what will come in, and its preview holds every code of the range.
    QVERIFY2(before.startsWith("Will import 2 of 6 characters into 4 x 5 cells"),
             qPrintable(before));
    // A glyph takes 4 columns of 3 pixels and a gap of 8, so six codes need at least 6 * 20 = 120
    // pixels, the empty ones included.
    QVERIFY(previewWidth >= 6 * (4 * 3 + 8));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    // Rows count from 0, so row 4 is the bottom one of five.
    QCOMPARE(editor->dialogs.messages[0].text,
             QString("Imported 2 of 6 characters into 4 x 5 cells\nRow 4 stands on the "
                     "baseline.\nNo glyph, left empty: 67 to 70"));
    QCOMPARE(form->UndoStack().count(), 1);
    QTest::keySequence(form, QKeySequence::Undo);
    // One undo gives back the cell as well as the dots: 32 is the width the editor started with.
    QCOMPARE(font.CharWidth(), 32);
    QCOMPARE(testing::CountSetCells(font, 65), 0);
}

// Every glyph a range of 95 codes would bring, in a preview that scrolls.
void ImportDropTest::thePreviewHoldsEveryGlyphThatWouldComeIn() {
    const QString path = editor->WriteFile("tiny.bdf", testing::kTinyBdf);
    int previewWidth = 0, viewWidth = 0;
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& choices = static_cast<ImportOptionsDialog&>(dialog);
        // Codes 32 to 126 are 95, at 20 pixels each at least 1900. setText does not emit
        // editingFinished as leaving the field would, so it is emitted by hand before the widths
        // are read.
        choices.Range->setText("32-126");
        emit choices.Range->editingFinished();
        previewWidth = choices.Preview->width();
        viewWidth = choices.PreviewArea->viewport()->width();
        // Cancels the dialog, so the preview can be measured without an import, and the undo stack
        // must stay empty.
        return false;
    });
    Import(path);
    QVERIFY(previewWidth >= 95 * (4 * 3 + 8));
    QVERIFY(viewWidth < previewWidth);       // so it scrolls
    QCOMPARE(form->UndoStack().count(), 0);  // cancelled
}

void ImportDropTest::anOutlineFontAsksItsPixelSize_data() {
    // An empty optional stands for pressing Cancel, a number for the size to enter before OK.
    QTest::addColumn<std::optional<int>>("answer");
    QTest::newRow("10-px") << std::optional<int>(10);
    QTest::newRow("cancelled") << std::optional<int>();
}

// The import dialog offers the pixel size of an outline font.
void ImportDropTest::anOutlineFontAsksItsPixelSize() {
    QFETCH(std::optional<int>, answer);
    if (!QFileInfo::exists(kOutlineFont)) QSKIP("fonts-dejavu-core is not installed");
    bool offered = false;
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& choices = static_cast<ImportOptionsDialog&>(dialog);
        // An outline font has no size of its own, so the field must be enabled, with 16 as its
        // first value. It is read before the answer changes it.
        offered = choices.PixelSize->isEnabled() && choices.PixelSize->value() == 16;
        if (answer) choices.PixelSize->setValue(*answer);
        return answer.has_value();
    });
    Import(kOutlineFont);
    QVERIFY(offered);
    const FontMap& font = form->Font();
    if (!answer) {
        QCOMPARE(form->UndoStack().count(), 0);
        // 32 is the starting cell height, so a cancelled dialog has left the font's cell alone.
        QCOMPARE(font.CharHeight(), 32);
        return;
    }
    // The same font as the command line's import at that size.
    ImportOptions options;
    // The expected font comes from ImportFont called directly with the same range and size, so the
    // test needs no picture of the glyphs and holds whatever FreeType version draws them.
    options.first = 65;
    options.last = 70;
    options.pixelSize = answer;
    FontMap expected = font;
    expected.SetDefaults();
    expected.SetRange(65, 70);
    QCOMPARE(ImportFont(kOutlineFont.toStdString(), options, expected).error, std::string());
    expected.SetCurChar(65);
    QVERIFY(testing::SameFont(font, expected));
    // Two blank fonts would compare equal as well, so some dots are asked for besides.
    QVERIFY(testing::CountSetCells(font, 65) > 0);
    QCOMPARE(form->UndoStack().count(), 1);
}

void ImportDropTest::aRefusedFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: the file is not written
    QTest::addColumn<QString>("reason");
    QTest::newRow("not-a-font")
        << "notes.txt" << QByteArray("hello\n")
        << "not a font: its text holds none of the fonts looked for (c, gfx, u8g2, u8x8, "
           "lvgl), and FreeType does not read it";
    QTest::newRow("missing") << "gone.bdf" << QByteArray() << "No such file or directory";
    // A font whose glyphs lie outside the range 65-70.
    QByteArray digits = testing::kTinyBdf;
    // Moves the BDF's two glyphs to 48 and 49, below the range 65-70 set in init. The file still
    // reads well, and the refusal comes from the range.
    digits.replace("ENCODING 65", "ENCODING 48").replace("ENCODING 66", "ENCODING 49");
    QTest::newRow("no-dots-in-the-range")
        << "digits.bdf" << digits << "no glyph of the range 65-70 has any dots at 5 px";
    // An LVGL binary font whose head states a size far past the file.
    std::string error;
    std::string binary = WriteLvglBinary(
        testing::FontOf({testing::PatternedGlyph('A', 3, 3, 0, -2, 4)}), LvglPlainCoding(), error);
    // Overwrites the three low bytes of the little-endian size and leaves the fourth, 0 in so
    // small a file: 0x00FFFFF0 is 16777200, the number in the message. Three bytes replace three,
    // so the file's true length stays what binary.size() gives.
    binary.replace(0, 3, "\xF0\xFF\xFF");
    QTest::newRow("lying-lvgl-binary")
        << "font.bin" << QByteArray::fromStdString(binary)
        << QString("head: its size 16777200 is not 48 to the %1 bytes left of the file")
               .arg(binary.size());
}

void ImportDropTest::aRefusedFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // A dot to lose: on a blank font, an import that cleared everything would pass for one that
    // changed nothing.
    testing::DrawGlyph(form->Font(), 65, {"#.#"});
    const FontMap before = form->Font();
    // For the missing file, a path in the same folder with nothing written to it.
    const QString path =
        bytes.isEmpty() ? editor->folder.filePath(name) : editor->WriteFile(name, bytes);
    Import(path);
    QVERIFY(testing::SameFont(form->Font(), before));
    QCOMPARE(form->UndoStack().count(), 0);
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QCOMPARE(editor->dialogs.messages[0].text,
             QString("Unable to import %1: %2").arg(path, reason));
    QCOMPARE(editor->dialogs.messages[0].flags, MB_OK | MB_ICONWARNING);
}

void ImportDropTest::dropsLoadOrImport_data() {
    // The kind of drop follows from the name's ending: .imp is loaded, .bdf opened as the
    // document, and the remaining name, an outline font's full path, imported.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("modified");  // the font has unsaved changes first
    QTest::newRow("image-map") << "glyphs.imp" << false;
    QTest::newRow("image-map-over-changes") << "glyphs.imp" << true;
    QTest::newRow("bdf-font") << "tiny.bdf" << false;
    QTest::newRow("bdf-font-over-changes") << "tiny.bdf" << true;
    QTest::newRow("outline-font") << kOutlineFont << false;
}

void ImportDropTest::dropsLoadOrImport() {
    QFETCH(QString, name);
    QFETCH(bool, modified);
    const bool imageMap = name.endsWith(".imp");
    const bool bdf = name.endsWith(".bdf");
    const QString path =
        imageMap ? editor->WriteFile(name, QByteArray::fromStdString(testing::kWorkedExample))
        : bdf    ? editor->WriteFile(name, testing::kTinyBdf)
                 : name;
    // A click on the grid edits a dot, which gives the font an unsaved change.
    if (modified) QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(5, 5));
    // Only the outline font brings up the options dialog, accepted here as it stands.
    if (!imageMap && !bdf) editor->dialogs.AnswerDialog([](QDialog&) { return true; });
    Drop(path);
    // Replacing a changed font must be confirmed, once. An unchanged one goes without a question.
    QCOMPARE(editor->dialogs.questions.size(), std::size_t(modified ? 1 : 0));
    const FontMap& font = form->Font();
    if (imageMap) {
        QCOMPARE(form->FileName(), path);
        QCOMPARE(QList<int>({font.CharWidth(), font.CharHeight(), font.FirstChar()}),
                 QList<int>({3, 10, 65}));
        QCOMPARE(form->CSpinEdit1->Text(), QString("65"));
    } else if (bdf) {
        // A font as it is: the document, its glyph on the grid.
        QCOMPARE(form->FileName(), path);
        QVERIFY(form->Document().HoldsGlyphs());
        QCOMPARE(form->Document().CurrentCode(), 65);
        QCOMPARE(form->HexLbl->Caption(), QString("U+0041"));
        QVERIFY(form->Box->isVisible());
        // Opening replaces the document and is no step to undo: the count is 0 even when the click
        // before had added one.
        QCOMPARE(form->UndoStack().count(), 0);
    } else {
        // An import changes the image map in place, so the document takes neither the font file's
        // name nor its glyphs as they are.
        QVERIFY(form->FileName().isEmpty());
        QVERIFY(!form->Document().HoldsGlyphs());
        QVERIFY(testing::CountSetCells(font, 65) > 0);
        // The import is one step, on top of the click's where there was one. The table's outline
        // row has no change before it, so 1 is what gets checked.
        QCOMPARE(form->UndoStack().count(), modified ? 2 : 1);
    }
}

void ImportDropTest::theDialogTakesTheCurrentCellAndARange() {
    // A cell larger than the BDF's 4 x 5 both ways, so that keeping the current cell and fitting a
    // new one give different sizes.
    form->Font().ApplySettings(6, 7, 65, 70, 0);
    editor->dialogs.AnswerDialog([](QDialog& dialog) {
        auto& choices = static_cast<ImportOptionsDialog&>(dialog);
        choices.CurrentCell->setChecked(true);
        choices.Range->setText("65-66");
        return true;
    });
    Import(editor->WriteFile("tiny.bdf", testing::kTinyBdf));
    const FontMap& font = form->Font();
    // The cell stays 6 x 7, while the range becomes the one typed, 65-66, and no longer ends at
    // 70.
    QCOMPARE(QList<int>({font.CharWidth(), font.CharHeight(), font.FirstChar(), font.LastChar()}),
             QList<int>({6, 7, 65, 66}));
    QCOMPARE(testing::GlyphRows(font, 65, 4, 5), kA);  // the fitted baseline kept
    QCOMPARE(testing::CountSetCells(font, 67), 0);     // out of the range asked for
    QCOMPARE(form->UndoStack().count(), 1);
}

// Into the current font: only the imported codes change, on its cell and
// baseline, and one undo gives the font back as it was.
void ImportDropTest::intoTheCurrentFontKeepsTheOtherCharactersAsOneStep() {
    FontMap& current = form->Font();
    // Codes 60, 66 and 67 are drawn to show what survives. 66 matters most: the BDF has a glyph
    // for it too, which must stay out because the range typed is 65 alone. 67 reaches down to row
    // 5 and so sets the line the import has to stand on.
    current.ApplySettings(6, 8, 60, 70, 0);
    testing::DrawGlyph(current, 60, {"######"});
    testing::DrawGlyph(current, 66, {"#....."});
    testing::DrawGlyph(current, 67, {".....#", ".....#", ".....#", ".....#", ".....#", ".....#"});
    const FontMap before = current;
    // Starts as true, the wrong answer, so a dialog that never came would fail the check below.
    bool cellOffered = true;
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& choices = static_cast<ImportOptionsDialog&>(dialog);
        choices.IntoCurrent->setChecked(true);
        cellOffered = choices.FittedCell->isEnabled();
        choices.Range->setText("65");
        return true;
    });
    Import(editor->WriteFile("tiny.bdf", testing::kTinyBdf));
    const FontMap& font = form->Font();
    QVERIFY(!cellOffered);
    QCOMPARE(QList<int>({font.CharWidth(), font.CharHeight(), font.FirstChar(), font.LastChar()}),
             QList<int>({6, 8, 60, 70}));
    // The A stood on its bottom row; here it stands on row 5, where C stands.
    QCOMPARE(testing::GlyphRows(font, 65, 6, 8), (Rows{"......", ".##...", "#..#..", "####..",
                                                       "#..#..", "#..#..", "......", "......"}));
    // The neighbours are compared with the copy made before the import, over the full 6 x 8 cell.
    for (const int code : {60, 66, 67})
        QCOMPARE(testing::GlyphRows(font, code, 6, 8), testing::GlyphRows(before, code, 6, 8));
    QCOMPARE(form->UndoStack().count(), 1);
    QTest::keySequence(form, QKeySequence::Undo);
    QVERIFY(testing::SameFont(font, before));
}

// An array without a stated layout: the preview shows what each choice of
// layout makes of it, and the count and remainder when the cell does not divide it.
void ImportDropTest::theDialogPreviewsAnArrayInTheChosenLayout() {
    // One byte a row with the leftmost dot in the highest bit: 0x60 is 0110 0000, whose first four
    // bits are ".##.", 0x90 gives "#..#" and 0xF0 "####". Together they are kA.
    const std::string source = "const uint8_t f[] = {0x60, 0x90, 0xF0, 0x90, 0x90};";
    ImportOptionsDialog choices(source, "f.c", form->Font());
    QVERIFY(choices.Refused());
    QVERIFY2(choices.Message->text().contains("choose its cell and layout under Bytes"),
             qPrintable(choices.Message->text()));
    QVERIFY(!choices.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    choices.Bytes->setChecked(true);
    choices.ByteWidth->setValue(4);
    // A row 4 dots wide takes one byte, so a glyph of 2 rows takes 2 bytes, and 5 bytes make 2
    // glyphs with 1 left over.
    choices.ByteHeight->setValue(2);
    choices.ByteLayout->setCurrentText("rows");
    QCOMPARE(choices.Message->text(),
             QString("f: 5 bytes are 2 glyphs of 2 bytes and 1 bytes over"));
    // With 5 rows the five bytes are exactly one glyph, and the dialog no longer refuses. The
    // first code then puts that glyph at 65.
    choices.ByteHeight->setValue(5);
    choices.FirstCode->setValue(65);
    QVERIFY(!choices.Refused());
    QVERIFY(choices.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(testing::GlyphRows(choices.Result(), 65, 4, 5), kA);
    const QImage preview = choices.Preview->grab().toImage();
    // The preview has a margin of 4 pixels and 3 pixels a dot, and 1 more reaches the dot's
    // middle: column 1 of the top row is at (8, 5). Column 0, at (5, 5), is paper, as ".##."
    // begins with a gap.
    QCOMPARE(preview.pixel(4 + 1 * 3 + 1, 4 + 1), qRgb(0, 0, 0));  // the A's top, column 1
    QCOMPARE(preview.pixel(4 + 1, 4 + 1), qRgb(255, 255, 255));
    QVERIFY(testing::CountSetCells(form->Font(), 65) == 0);  // nothing is imported before OK
}

// However the range is typed, the dialog names it as its spans.
void ImportDropTest::theDialogNamesATypedRangeAsSpans() {
    QByteArray digits = testing::kTinyBdf;
    // With the glyphs at 48 and 49, the range typed below holds none of them, so the refusal must
    // name that range, and its wording can be checked.
    digits.replace("ENCODING 65", "ENCODING 48").replace("ENCODING 66", "ENCODING 49");
    const std::string data = digits.toStdString();
    ImportOptionsDialog choices(data, "digits.bdf", form->Font());
    choices.Range->clear();
    // 0x41-0x46 is 65-70 again, and 66 and 67-70 lie within it, so the four parts overlap into the
    // single span 65-70.
    QTest::keyClicks(choices.Range, "65-70,0x41-0x46,66,67-70");
    QVERIFY(choices.Refused());
    QVERIFY2(choices.Message->text().contains("no glyph of the range 65-70 has any dots"),
             qPrintable(choices.Message->text()));
}

// GNU Unifont's .hex: the characters of the range come in, in its cell of 16
// rows, and those it lacks are named.
void ImportDropTest::aUnifontHexImportsItsCharacters() {
    // 32 hex digits are 16 rows of one byte, a glyph 8 wide, and 64 digits are 16 rows of two, 16
    // wide. U+4E16 is outside 65-70, so it does not widen the cell, which stays 8 x 16.
    const QString path = editor->WriteFile(
        "tiny.hex",
        "0041:0000000018242442427E424242420000\n"
        "0042:00000000007C4242427C4242427C0000\n"
        "4E16:00800080008000807FFC01000100010001000100010001000100010001000100\n");
    editor->dialogs.AnswerDialog([](QDialog&) { return true; });
    Import(path);
    const FontMap& font = form->Font();
    QCOMPARE(QList<int>({font.CharWidth(), font.CharHeight(), font.FirstChar(), font.LastChar()}),
             QList<int>({8, 16, 65, 70}));
    // The A's rows set 2 dots in nine places and 6 in its crossbar, 0x7E: 18 + 6 = 24.
    QCOMPARE(testing::CountSetCells(font, 65), 24);
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    // The letters' last inked row is the 14th of 16, row 13 counted from 0, with two empty rows
    // below.
    QCOMPARE(editor->dialogs.messages[0].text,
             QString("Imported 2 of 6 characters into 8 x 16 cells\nRow 13 stands on the "
                     "baseline.\nNo glyph, left empty: 67 to 70"));
    QCOMPARE(form->UndoStack().count(), 1);
}

QTEST_MAIN(ImportDropTest)
#include "ImportDropTest.moc"
