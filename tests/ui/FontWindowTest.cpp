// The Font window: every code of the range and a sample line, following the
// editor live; a click on a code chooses it in the editor.
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "fontimport/FontDocument.h"
#include "tests/support/Glyph.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/KeyList.h"

using namespace dotsmith;
using namespace dotsmith::ui;
using testing::Rows;

namespace {

const QRgb kOn = qRgb(0, 0, 0);

// The dots of a glyph painted at zoom with its cell (0, 0) at origin, as rows.
Rows PaintedRows(const QImage& image, QPoint origin, int zoom, int width, int height) {
    Rows rows(height, std::string(width, '.'));
    // One pixel in the middle of each dot decides it: at zoom 5, column 2 spans pixels 10 to 14
    // from origin and pixel 12 is read. The colour must be exactly kOn, so a dot painted in a
    // different colour counts as unset.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (image.pixel(origin.x() + column * zoom + zoom / 2,
                            origin.y() + row * zoom + zoom / 2) == kOn)
                rows[row][column] = '#';
    return rows;
}

}  // namespace

// QTest runs init before each test function, and again before each row of its data, so no test
// sees another's font, scroll position or undo steps.
class FontWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnceAndIsMadeOnFirstUse();
    void clickingACodeSelectsItInTheEditor();
    void aFlipShowsAtOnce();
    void theSampleSetsTheGlyphs_data();
    void theSampleSetsTheGlyphs();
    void followsConfigAndUndo();
    void theEditorsKeysWorkHere_data();
    void theEditorsKeysWorkHere();
    void theSampleLineKeepsItsTextKeys();
    void keepsTheCurrentCodeInView();
    void theKeyListClosesWithEscape();
    void aFontAsItIsShowsEveryGlyphByBlock();
    void theBlockListFollowsTheView_data();
    void theBlockListFollowsTheView();
    void aResizeKeepsTheFirstCodeInView_data();
    void aResizeKeepsTheFirstCodeInView();
    void theSampleShowsTheWholeOfATallLine();

private:
    // Opens unifont, as a user would; false when it is not installed.
    bool OpenUnifont();
    // The code first in the table's view.
    int FirstShown() const {
        // The scroll bar's value is the table's y at the top of the view, so it can be passed to
        // CodeAt as it stands; x = 0 picks the first column of that row.
        return window->Table->CodeAt(QPoint(0, window->TableArea->verticalScrollBar()->value()));
    }
    // Where the table paints code's picture.
    QPoint TableOrigin(int code) {
        // The picture is centred across the cell, below a label one text line high with 3 pixels
        // above and below it. In a cell 40 wide, 5 columns at zoom 4 take 20 pixels and start 10
        // in. This repeats the table's own layout, so a change there must be made here as well.
        const QRect cell = window->Table->CodeRect(code);
        const int zoom = window->Table->Zoom();
        const int label = window->Table->fontMetrics().height();
        return {cell.left() + (cell.width() - form->Font().CharWidth() * zoom) / 2,
                cell.top() + 3 + label + 3};
    }
    // grab() renders the table at the moment of the call, so the rows tell what it draws for the
    // font as it is now, without waiting for a paint event.
    Rows TableRows(int code) {
        const QImage image = window->Table->grab().toImage();
        return PaintedRows(image, TableOrigin(code), window->Table->Zoom(),
                           form->Font().CharWidth(), form->Font().CharHeight());
    }

    // Owns the form, and through it the Font window, which is found as the form's child. The two
    // plain pointers below are set again by init and must not be used once editor is reset.
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    FontWindow* window = nullptr;
};

void FontWindowTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
    FontMap& font = form->Font();
    // Size and range are set on the font directly, not through a dialog, so ApplyLayout has to
    // follow before the form is used. The undo stack is still empty afterwards, which the step
    // counts in the tests rely on.
    font.SetSize(5, 4);
    font.SetRange(65, 90);
    testing::DrawGlyph(font, 65, {".#...", "#.#..", "###..", "#.#.."});  // ink 3 wide
    testing::DrawGlyph(font, 73, {"..#..", "..#..", "..#..", "..#.."});  // ink 1 wide, at column 2
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(65);
    QVERIFY(!form->findChild<FontWindow*>());  // nothing made before F2
    QTest::keyClick(form, Qt::Key_F2);
    window = form->findChild<FontWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(form);  // the keys below go to the editor, as after a click on it
}

void FontWindowTest::cleanup() {
    editor.reset();
}

void FontWindowTest::opensOnceAndIsMadeOnFirstUse() {
    QCOMPARE(window->windowTitle(), QString("Font"));
    QCOMPARE(window->SampleText->text().left(3),
             QString("ABC"));  // the range's printable characters
    // A hidden window is still a child of the form, so the count of one below shows that the
    // second F2 brought the same window back and did not make another.
    window->hide();
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F2);
    QVERIFY(window->isVisible());
    QCOMPARE(form->findChildren<FontWindow*>().size(), 1);
}

void FontWindowTest::clickingACodeSelectsItInTheEditor() {
    const QRect cell = window->Table->CodeRect(73);
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(window->Table, Qt::LeftButton, {}, cell.center());
    QCOMPARE(form->Font().CurChar(), 73);
    QCOMPARE(form->CSpinEdit1->Text(), QString("73"));
    QCOMPARE(form->HexLbl->Caption(), QString("0x49"));
    QCOMPARE(form->Box->grab().toImage().pixel(25, 5), kOn);  // the grid shows the I
    QCOMPARE(window->Table->CodeAt(cell.center()), 73);
    QCOMPARE(window->Table->CodeAt({-1, 0}), -1);
}

void FontWindowTest::aFlipShowsAtOnce() {
    QCOMPARE(TableRows(65), testing::GlyphRows(form->Font(), 65, 5, 4));
    QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(45, 35));  // column 4, row 3
    QCOMPARE(TableRows(65), Rows({".#...", "#.#..", "###..", "#.#.#"}));
    // Alt+H mirrors left to right, so .#... becomes ...#. while the bottom row #.#.# reads the
    // same both ways. The flip and the mirror are one undo step each, hence two undos to get back
    // to the first picture.
    QTest::keySequence(form, QKeySequence(Qt::ALT | Qt::Key_H));
    QCOMPARE(TableRows(65), Rows({"...#.", "..#.#", "..###", "#.#.#"}));
    QTest::keySequence(form, QKeySequence::Undo);
    QTest::keySequence(form, QKeySequence::Undo);
    QCOMPARE(TableRows(65), testing::GlyphRows(form->Font(), 65, 5, 4));
}

void FontWindowTest::theSampleSetsTheGlyphs_data() {
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<int>("zoom");
    QTest::newRow("cell-width") << false << 2;
    QTest::newRow("cell-width-zoom-5") << false << 5;
    QTest::newRow("proportional") << true << 3;
}

void FontWindowTest::theSampleSetsTheGlyphs() {
    QFETCH(bool, proportional);
    QFETCH(int, zoom);
    window->SampleText->setText("AIa");  // "a" is outside the range
    window->ZoomSpin->setValue(zoom);
    window->ProportionalBox->setChecked(proportional);
    // Text, zoom and proportional setting are in place before this is read, as each of them moves
    // the boxes.
    const auto& placed = window->Sample->Placement();
    QCOMPARE(placed.size(), std::size_t{3});
    QCOMPARE(placed[0].code, 65);
    QCOMPARE(placed[1].code, 73);
    QCOMPARE(placed[2].code, -1);

    // The A advances its ink (3) and a column, or the cell; the I its ink (1) and a column.
    const int left = SampleLine::kMargin;
    QCOMPARE(placed[0].box.left(), left);
    // At zoom 3 the proportional A takes (3 + 1) × 3 = 12 pixels and the I (1 + 1) × 3 = 6. By
    // cell width at zoom 2, each takes 5 × 2 = 10.
    QCOMPARE(placed[1].box.left(), left + (proportional ? 4 : 5) * zoom);
    QCOMPARE(placed[2].box.left(), placed[1].box.left() + (proportional ? 2 : 5) * zoom);
    // A character without a glyph has no ink to measure, so its box is a full cell wide in
    // proportional setting too: 15 pixels at zoom 3.
    QCOMPARE(placed[2].box.width(), 5 * zoom);

    const QImage image = window->Sample->grab().toImage();
    const int top = SampleLine::kMargin;
    const int aWidth = proportional ? 4 : 5;  // the columns in the A's box
    QCOMPARE(PaintedRows(image, {left, top}, zoom, aWidth, 4),
             testing::GlyphRows(form->Font(), 65, aWidth, 4));
    // A proportional glyph starts at its ink: the I's columns 2 and 3 fill its box.
    const int iSkipped = proportional ? 2 : 0;
    const int iWidth = proportional ? 2 : 5;
    Rows iExpected = testing::GlyphRows(form->Font(), 73, 5, 4);
    // Cuts each expected row down to the columns the box shows: proportional, ..#.. from column 2
    // for two columns gives #. and the ink stands at the box's left edge.
    for (std::string& row : iExpected) row = row.substr(iSkipped, iWidth);
    QCOMPARE(PaintedRows(image, {placed[1].box.left(), top}, zoom, iWidth, 4), iExpected);
    // The character outside the range is an outlined empty box.
    const QRect box = placed[2].box;
    QCOMPARE(image.pixel(box.topLeft()), qRgb(200, 200, 200));
    QCOMPARE(image.pixel(box.center()), qRgb(245, 245, 245));
}

void FontWindowTest::followsConfigAndUndo() {
    QVERIFY(editor->RunConfig([](TCfgForm& dialog) {
        // Width and first code change in one dialog, so that the single undo further down has to
        // bring back both: the cell's five columns and the codes 65 to 69.
        dialog.XSpin->SetValue(3);
        dialog.F1Spin->SetValue(70);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    }));
    QApplication::setActiveWindow(form);
    QVERIFY(window->Table->CodeRect(65).isEmpty());
    // The table begins with the first code of the range, wherever that is, so 70 takes the corner
    // that 65 had.
    QCOMPARE(window->Table->CodeRect(70).topLeft(), QPoint(0, 0));
    QCOMPARE(window->Sample->Placement()[0].code, -1);  // the A left the range
    QTest::keySequence(form, QKeySequence::Undo);
    QCOMPARE(window->Table->CodeRect(65).topLeft(), QPoint(0, 0));
    QCOMPARE(TableRows(65), testing::GlyphRows(form->Font(), 65, 5, 4));
}

void FontWindowTest::theEditorsKeysWorkHere_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("steps");    // on the undo stack afterwards
    QTest::addColumn<int>("current");  // the current code afterwards
    QTest::newRow("invert") << QKeySequence(Qt::ALT | Qt::Key_I) << 1 << 65;
    QTest::newRow("clear") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << 1 << 65;
    QTest::newRow("flip") << QKeySequence(Qt::ALT | Qt::Key_H) << 1 << 65;
    // Moving to another code changes no dots and leaves nothing to undo, so these rows expect 0
    // steps. From 65 the next code is 66, and the last is the end of the range, 90.
    QTest::newRow("next-code") << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << 0 << 66;
    QTest::newRow("last-code") << QKeySequence(Qt::CTRL | Qt::Key_End) << 0 << 90;
}

// After a click on a code there, the keys act on the font without a click back.
void FontWindowTest::theEditorsKeysWorkHere() {
    QFETCH(QKeySequence, key);
    QFETCH(int, steps);
    QFETCH(int, current);
    QApplication::setActiveWindow(window);
    window->Table->setFocus();
    QTest::keySequence(window, key);
    QCOMPARE(form->UndoStack().count(), steps);
    QCOMPARE(form->Font().CurChar(), current);
    if (steps == 0) return;
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Z));  // undo, from here too
    // The index is checked here, not the count: an undone step stays on the stack for redo, so
    // count() would still be 1.
    QCOMPARE(form->UndoStack().index(), 0);
    QCOMPARE(testing::GlyphRows(form->Font(), 65, 5, 4),
             Rows({".#...", "#.#..", "###..", "#.#.."}));
}

void FontWindowTest::theSampleLineKeepsItsTextKeys() {
    QApplication::setActiveWindow(window);
    // Gives the font one step to undo, so that the index below tells whether Ctrl+Z reached the
    // font or stayed with the text.
    QTest::keySequence(window, QKeySequence(Qt::ALT | Qt::Key_I));
    QCOMPARE(form->UndoStack().index(), 1);
    window->SampleText->setFocus();
    window->SampleText->selectAll();
    QTest::keyClicks(window->SampleText, "xyz");
    // Undo is the font's whatever control has the focus; the text keeps its other keys.
    QTest::keySequence(window->SampleText, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(form->UndoStack().index(), 0);
    QCOMPARE(window->SampleText->text(), QString("xyz"));
    QTest::keySequence(window->SampleText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(form->UndoStack().index(), 1);
    window->SampleText->selectAll();
    QTest::keySequence(window->SampleText, QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(QApplication::clipboard()->text(), QString("xyz"));
    // The text is still selected from the selectAll before the copy, so one Backspace empties the
    // whole line.
    QTest::keyClick(window->SampleText, Qt::Key_Backspace);
    QCOMPARE(window->SampleText->text(), QString());
}

void FontWindowTest::keepsTheCurrentCodeInView() {
    window->resize(300, 200);
    // 256 glyphs of 32 × 32 dots cannot fit a window of 300 × 200 even at one pixel a dot, so code
    // 255 comes into view only if the table scrolls.
    form->Font().SetSize(32, 32);
    form->Font().SetRange(0, 255);
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(0);
    // Lets pending layout and scroll events run with code 0 current, so that the jump to 255
    // starts from a settled table.
    QTest::qWait(0);
    form->CSpinEdit1->SetValue(255);
    const QRect cell = window->Table->CodeRect(255);
    // CodeRect is in the table's coordinates, which move with scrolling; mapping to the viewport
    // gives the place on view.
    const QPoint centre = window->Table->mapTo(window->TableArea->viewport(), cell.center());
    QVERIFY(window->TableArea->viewport()->rect().contains(centre));
}

void FontWindowTest::theKeyListClosesWithEscape() {
    QTest::keyClick(form, Qt::Key_F1);
    auto* keys = form->findChild<KeyListWindow*>();
    QVERIFY(keys);
    QVERIFY(QTest::qWaitForWindowExposed(keys));
    QApplication::setActiveWindow(keys);
    QTest::keyClick(keys, Qt::Key_Escape);
    QVERIFY(!keys->isVisible());
}

// unifont's 57,086 glyphs: each listed at its code point, a Unicode block a
// choice away, a click choosing the glyph, and each picture placed on the line.
void FontWindowTest::aFontAsItIsShowsEveryGlyphByBlock() {
    editor->dialogs.Answer(QString("/usr/share/unifont/unifont.hex"));
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(form->Document().HoldsGlyphs());
    QCOMPARE(form->Document().ListedCodes().size(), std::size_t{57086});
    QVERIFY(window->BlockBox->isVisible());
    QVERIFY(!window->ProportionalBox->isVisible());
    const int cyrillic = window->BlockBox->findText("Cyrillic");
    // findText gives -1 when there is no such entry, and 0 would be the first in the list;
    // Cyrillic must be a later one.
    QVERIFY(cyrillic > 0);
    QCOMPARE(window->BlockBox->itemData(cyrillic).toInt(), 0x400);
    window->BlockBox->setCurrentIndex(cyrillic);
    // Qt sends activated only when a user picks an entry, not from setCurrentIndex, so the signal
    // is sent by hand to have the table scroll.
    emit window->BlockBox->activated(cyrillic);
    const QRect cell = window->Table->CodeRect(0x416);
    QCOMPARE(window->TableArea->verticalScrollBar()->value(), window->Table->CodeRect(0x400).top());
    QTest::mouseClick(window->Table, Qt::LeftButton, {}, cell.center());
    QCOMPARE(form->Document().CurrentCode(), 0x416);
    QCOMPARE(form->HexLbl->Caption(), QString("U+0416"));
    // Ж as the file holds it, dot for dot, placed on the line as every picture is.
    const QImage table = window->Table->grab(cell).toImage();
    // The image holds just this cell, so the picture's rectangle is moved from table coordinates
    // to ones that start at the cell's corner.
    const QRect picture = window->Table->PictureRect(0x416).translated(-cell.topLeft());
    const int zoom = window->Table->Zoom();
    const PlacedGlyph* zhe = form->Document().Glyphs().Glyph(0x416);
    QVERIFY(zhe);
    const GlyphReach reach = form->Document().Reach();
    for (int row = 0; row < zhe->height; ++row)
        for (int column = 0; column < zhe->width; ++column) {
            // Reach is the corner that pictures are placed from: with zhe->x 1 and reach.left -1,
            // column 0 is painted 2 dots in, and at zoom 2 its middle is pixel 2 × 2 + 1 = 5.
            const QPoint at =
                picture.topLeft() + QPoint((zhe->x + column - reach.left) * zoom + zoom / 2,
                                           (zhe->top + row - reach.top) * zoom + zoom / 2);
            // Compares set and unset dots alike, so a stray dot fails the test as much as a
            // missing one.
            QCOMPARE(table.pixel(at) == kOn, zhe->Dot(column, row));
        }
}

bool FontWindowTest::OpenUnifont() {
    const QString path = "/usr/share/unifont/unifont.hex";
    // Callers skip their test on false, so a machine without the font reports a skip and not a
    // failure.
    if (!QFile::exists(path)) return false;
    editor->dialogs.Answer(path);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    return form->Document().HoldsGlyphs();
}

void FontWindowTest::theBlockListFollowsTheView_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("block");
    QTest::newRow("cyrillic") << 0x442 << "Cyrillic";
    QTest::newRow("braille") << 0x2840 << "Braille Patterns";
    QTest::newRow("back-to-latin") << 0x41 << "Basic Latin";
}

void FontWindowTest::theBlockListFollowsTheView() {
    QFETCH(int, code);
    QFETCH(QString, block);
    if (!OpenUnifont()) QSKIP("unifont is not installed");
    // Goes halfway down first, so that the move to the wanted code really scrolls. Basic Latin is
    // at the top already, and its row would otherwise pass without any movement.
    window->TableArea->verticalScrollBar()->setValue(
        window->TableArea->verticalScrollBar()->maximum() / 2);
    window->TableArea->verticalScrollBar()->setValue(window->Table->CodeRect(code).top());
    QCOMPARE(window->BlockBox->currentText(), block);
}

void FontWindowTest::aResizeKeepsTheFirstCodeInView_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 300;
    QTest::newRow("wider") << 900;
}

void FontWindowTest::aResizeKeepsTheFirstCodeInView() {
    QFETCH(int, width);
    if (!OpenUnifont()) QSKIP("unifont is not installed");
    window->TableArea->verticalScrollBar()->setValue(window->Table->CodeRect(0x442).top());
    const int first = FirstShown();
    // The first code in view is the start of the row holding 0x442, so it may be somewhat lower,
    // but must still be Cyrillic for the block name checked at the end.
    QVERIFY(first >= 0x400 && first <= 0x442);
    const int columns = window->Table->Columns();
    window->resize(width, window->height());
    // The resize takes effect only as events are handled. Waiting for another column count keeps
    // the check below from passing on the old layout.
    QTRY_VERIFY(window->Table->Columns() != columns);
    // The row of the code that was first is the top row again.
    const auto firstOnTop = [&] {
        // With other columns the code may land in the middle of a row, so it is enough that its
        // cell spans the top edge of the view; comparing it with FirstShown() would be too strict.
        const QRect row = window->Table->CodeRect(first);
        const int top = window->TableArea->verticalScrollBar()->value();
        return row.top() <= top && row.bottom() >= top;
    };
    QTRY_VERIFY2(firstOnTop(), qPrintable(QString::number(FirstShown(), 16)));
    QCOMPARE(window->BlockBox->currentText(), QString("Cyrillic"));
}

// Digits 66 rows high, as a clock's: the sample at 2x shows them whole.
void FontWindowTest::theSampleShowsTheWholeOfATallLine() {
    UnicodeFont font;
    font.name = "clock";
    font.ascent = 64;
    font.descent = 2;
    for (int code = '0'; code <= '9'; ++code) {
        PlacedGlyph glyph;
        glyph.code = code;
        glyph.width = 40;
        glyph.height = 66;
        // Rows -63 to 2 make the 66: 64 of them down to row 0, as the ascent says, and 2 below, as
        // the descent says.
        glyph.top = -63;
        glyph.advance = 42;
        glyph.dots.assign(40 * 66, 1);
        QVERIFY(font.SetGlyph(glyph).empty());
    }
    std::string error;
    const QString path = editor->WriteFile(
        "clock.bdf", QByteArray::fromStdString(WriteFontDocument(font, DocumentKind::Bdf, error)));
    editor->dialogs.Answer(path);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(form->Document().HoldsGlyphs());
    QCOMPARE(window->ZoomSpin->value(), 2);
    window->SampleText->setText("0123");
    // visibleRegion leaves out what parent widgets clip, so equal heights mean that no part of the
    // line is cut off. The layout follows the new text through events, hence the retry.
    QTRY_COMPARE(window->Sample->visibleRegion().boundingRect().height(), window->Sample->height());
    QVERIFY(window->Sample->height() >= 66 * 2);
}

QTEST_MAIN(FontWindowTest)
#include "FontWindowTest.moc"
