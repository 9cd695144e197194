// The Font window: every code of the range and a sample line, following the
// editor live; a click on a code chooses it in the editor.
#include <QScrollBar>
#include <QTest>
#include <memory>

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
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (image.pixel(origin.x() + column * zoom + zoom / 2,
                            origin.y() + row * zoom + zoom / 2) == kOn)
                rows[row][column] = '#';
    return rows;
}

}  // namespace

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

private:
    // Where the table paints code's picture.
    QPoint TableOrigin(int code) {
        const QRect cell = window->Table->CodeRect(code);
        const int zoom = window->Table->Zoom();
        const int label = window->Table->fontMetrics().height();
        return {cell.left() + (cell.width() - form->Font().CharWidth() * zoom) / 2,
                cell.top() + 3 + label + 3};
    }
    Rows TableRows(int code) {
        const QImage image = window->Table->grab().toImage();
        return PaintedRows(image, TableOrigin(code), window->Table->Zoom(),
                           form->Font().CharWidth(), form->Font().CharHeight());
    }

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
    const auto& placed = window->Sample->Placement();
    QCOMPARE(placed.size(), std::size_t{3});
    QCOMPARE(placed[0].code, 65);
    QCOMPARE(placed[1].code, 73);
    QCOMPARE(placed[2].code, -1);

    // The A advances its ink (3) and a column, or the cell; the I its ink (1) and a column.
    const int left = SampleLine::kMargin;
    QCOMPARE(placed[0].box.left(), left);
    QCOMPARE(placed[1].box.left(), left + (proportional ? 4 : 5) * zoom);
    QCOMPARE(placed[2].box.left(), placed[1].box.left() + (proportional ? 2 : 5) * zoom);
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
    for (std::string& row : iExpected) row = row.substr(iSkipped, iWidth);
    QCOMPARE(PaintedRows(image, {placed[1].box.left(), top}, zoom, iWidth, 4), iExpected);
    // The character outside the range is an outlined empty box.
    const QRect box = placed[2].box;
    QCOMPARE(image.pixel(box.topLeft()), qRgb(200, 200, 200));
    QCOMPARE(image.pixel(box.center()), qRgb(245, 245, 245));
}

void FontWindowTest::followsConfigAndUndo() {
    QVERIFY(editor->RunConfig([](TCfgForm& dialog) {
        dialog.XSpin->SetValue(3);
        dialog.F1Spin->SetValue(70);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    }));
    QApplication::setActiveWindow(form);
    QVERIFY(window->Table->CodeRect(65).isEmpty());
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
    QCOMPARE(form->UndoStack().index(), 0);
    QCOMPARE(testing::GlyphRows(form->Font(), 65, 5, 4),
             Rows({".#...", "#.#..", "###..", "#.#.."}));
}

void FontWindowTest::theSampleLineKeepsItsTextKeys() {
    QApplication::setActiveWindow(window);
    QTest::keySequence(window, QKeySequence(Qt::ALT | Qt::Key_I));
    QCOMPARE(form->UndoStack().index(), 1);
    window->SampleText->setFocus();
    window->SampleText->selectAll();
    QTest::keyClicks(window->SampleText, "xyz");
    QTest::keySequence(window->SampleText, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(form->UndoStack().index(), 1);  // the text's own undo, not the font's
    QVERIFY(window->SampleText->text() != "xyz");
}

void FontWindowTest::keepsTheCurrentCodeInView() {
    window->resize(300, 200);
    form->Font().SetSize(32, 32);
    form->Font().SetRange(0, 255);
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(0);
    QTest::qWait(0);
    form->CSpinEdit1->SetValue(255);
    const QRect cell = window->Table->CodeRect(255);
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
    QVERIFY(cyrillic > 0);
    QCOMPARE(window->BlockBox->itemData(cyrillic).toInt(), 0x400);
    window->BlockBox->setCurrentIndex(cyrillic);
    emit window->BlockBox->activated(cyrillic);
    const QRect cell = window->Table->CodeRect(0x416);
    QCOMPARE(window->TableArea->verticalScrollBar()->value(), window->Table->CodeRect(0x400).top());
    QTest::mouseClick(window->Table, Qt::LeftButton, {}, cell.center());
    QCOMPARE(form->Document().CurrentCode(), 0x416);
    QCOMPARE(form->HexLbl->Caption(), QString("U+0416"));
    // Ж as the file holds it, dot for dot, placed on the line as every picture is.
    const QImage table = window->Table->grab(cell).toImage();
    const QRect picture = window->Table->PictureRect(0x416).translated(-cell.topLeft());
    const int zoom = window->Table->Zoom();
    const PlacedGlyph* zhe = form->Document().Glyphs().Glyph(0x416);
    QVERIFY(zhe);
    const GlyphReach reach = form->Document().Reach();
    for (int row = 0; row < zhe->height; ++row)
        for (int column = 0; column < zhe->width; ++column) {
            const QPoint at =
                picture.topLeft() + QPoint((zhe->x + column - reach.left) * zoom + zoom / 2,
                                           (zhe->top + row - reach.top) * zoom + zoom / 2);
            QCOMPARE(table.pixel(at) == kOn, zhe->Dot(column, row));
        }
}

QTEST_MAIN(FontWindowTest)
#include "FontWindowTest.moc"
