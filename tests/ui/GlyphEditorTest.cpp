// The glyph editor (F4): drawing tools against pictures, one undo step a
// stroke, keyboard drawing, zoom, Go to code, and the three views agreeing.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tests/support/Glyph.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/toolkit/Colors.h"

using namespace dotsmith;
using namespace dotsmith::ui;
using testing::Rows;

// Draws in the glyph editor with real mouse and key events and checks the dots, the selection, the
// undo stack and what the windows show. Before each test a fresh editor gets an empty 6 × 5 font,
// and F4 opens the glyph editor with the keyboard focus on its canvas. Most strokes go through
// Drag, whose points come from At, and the result is read from the font by Picture. Other tests
// look at pixels instead, to see that the main grid, the Font window and the canvas follow the
// same font, during a drag as well as after it. The undo count is checked along the way, since a
// stroke, a paste or a fill must each be one step.
class GlyphEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithF4AndFromTheFontWindow();
    void aPenStrokeLeavesNoGapsAndIsOneStep();
    void toolsDrawTheirShapes_data();
    void toolsDrawTheirShapes();
    void aSelectionMovesCopiesAndDeletes();
    void theClipboardKeysWorkOnASelection();
    void theKeyboardDraws();
    void zoomKeepsTheCellUnderThePointer();
    void theThreeViewsAgree_data();
    void theThreeViewsAgree();
    void goToCodeTakesNumbersAndCharacters_data();
    void goToCodeTakesNumbersAndCharacters();
    void theStatusBarNamesCodeCellAndSize();
    void theStatusBarSaysTheZoomShown();
    void theStatusBarNamesTheCodeAsTheEditorDoes();
    void rotatesSquareCells();
    void theViewsFollowADragBeforeItEnds();
    void theSelectionFillsAndGoesWithTheTool();
    void mirrorDrawingDrawsEachSide_data();
    void mirrorDrawingDrawsEachSide();
    void theWindowThatOpenedADialogIsActiveAgain();
    void aReferenceGlyphShowsFaintUnderTheGlyph_data();
    void aReferenceGlyphShowsFaintUnderTheGlyph();
    void aReferenceTheFontLacksIsSaid_data();
    void aReferenceTheFontLacksIsSaid();
    void theGuidesStandOnTheCapitalsAndTheSmallLetters();

private:
    QPoint At(int column, int row) { return canvas->CellCentre({column, row}); }
    // Sends a single move, straight to the end point, so the canvas has to fill in the cells
    // between. The modifiers go with the press and the release; QTest's mouseMove takes none. With
    // from equal to to it acts as a click on one cell.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, to);
    }
    // Reads the font and not the screen, for the current code and at 6 × 5, so tests that set
    // another cell size read their rows themselves.
    Rows Picture() { return testing::GlyphRows(form->Font(), form->Font().CurChar(), 6, 5); }

    // Owns the form, which owns the glyph editor found as its child; canvas is taken from that
    // window. All three pointers are stale once this is reset.
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    GlyphEditor* window = nullptr;
    GlyphCanvas* canvas = nullptr;
};

void GlyphEditorTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    // Width and height differ, so a mix-up of columns and rows shows in the pictures.
    form->Font().ApplySettings(6, 5, 65, 90, 0);
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(65);
    QApplication::setActiveWindow(form);
    QVERIFY(!form->findChild<GlyphEditor*>());  // made on first use
    QTest::keyClick(form, Qt::Key_F4);
    window = form->findChild<GlyphEditor*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    canvas = window->Canvas;
    // Arrows, Space and Del are sent to the canvas itself, while tool letters and shortcuts go to
    // the window, so both the focus and the active window matter here.
    canvas->setFocus();
}

void GlyphEditorTest::cleanup() {
    editor.reset();
}

void GlyphEditorTest::opensWithF4AndFromTheFontWindow() {
    QCOMPARE(window->windowTitle(), QString("Glyph"));
    QVERIFY(window->menuBar()->actions().size() >= 6);
    // Hidden first, so that the double click in the Font window has to show it again, and on code
    // 66, not the 65 it was opened with. The count at the end tells that the window was reused.
    window->hide();
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F2);
    auto* fontWindow = form->findChild<FontWindow*>();
    QVERIFY(fontWindow);
    const QRect cell = fontWindow->Table->CodeRect(66);
    QTest::mouseDClick(fontWindow->Table, Qt::LeftButton, {}, cell.center());
    QVERIFY(window->isVisible());
    QCOMPARE(form->Font().CurChar(), 66);
    QCOMPARE(form->findChildren<GlyphEditor*>().size(), 1);
}

void GlyphEditorTest::aPenStrokeLeavesNoGapsAndIsOneStep() {
    Drag(At(0, 0), At(4, 4));  // one move event across five cells
    QCOMPARE(Picture(), Rows({"#.....", ".#....", "..#...", "...#..", "....#."}));
    QCOMPARE(form->UndoStack().count(), 1);
    // A press on a set cell clears along the stroke.
    Drag(At(1, 1), At(3, 3));
    // The first cell pressed sets the mode for the whole stroke: (1, 1) was set, so (1, 1) to (3,
    // 3) are cleared and the two ends of the diagonal stay.
    QCOMPARE(Picture(), Rows({"#.....", "......", "......", "......", "....#."}));
    form->Undo();
    form->Undo();
    QCOMPARE(testing::CountSetCells(form->Font(), 65), 0);
}

void GlyphEditorTest::toolsDrawTheirShapes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<Rows>("picture");
    // Five columns across and two rows down: the line takes two cells in each of its three rows.
    QTest::newRow("line") << int(Qt::Key_L) << QPoint(0, 0) << QPoint(5, 2) << false
                          << Rows({"##....", "..##..", "....##", "......", "......"});
    QTest::newRow("rectangle") << int(Qt::Key_R) << QPoint(1, 1) << QPoint(4, 3) << false
                               << Rows({"......", ".####.", ".#..#.", ".####.", "......"});
    // Dragged from the lower right to the upper left, so the corners have to be put in order
    // before drawing; Shift is what fills it.
    QTest::newRow("filled-rectangle") << int(Qt::Key_R) << QPoint(4, 3) << QPoint(1, 1) << true
                                      << Rows({"......", ".####.", ".####.", ".####.", "......"});
    // A click on an empty glyph: with no set cell to stop at, the fill reaches all 30 cells.
    QTest::newRow("fill") << int(Qt::Key_F) << QPoint(0, 0) << QPoint(0, 0) << false
                          << Rows({"######", "######", "######", "######", "######"});
}

void GlyphEditorTest::toolsDrawTheirShapes() {
    QFETCH(int, key);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, shift);
    QFETCH(Rows, picture);
    QTest::keyClick(window, Qt::Key(key));
    // Shift is held through press and release, but not while the tool's letter is typed, where it
    // could mean another shortcut.
    Drag(At(from.x(), from.y()), At(to.x(), to.y()), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Picture(), picture);
    QCOMPARE(form->UndoStack().count(), 1);
}

void GlyphEditorTest::aSelectionMovesCopiesAndDeletes() {
    // Written to the font directly and not on the undo stack, so the count of 3 further down is
    // the move, the copy and the delete.
    testing::DrawGlyph(form->Font(), 65, {"##", "#."});
    QTest::keyClick(window, Qt::Key_S);
    Drag(At(0, 0), At(1, 1));
    QCOMPARE(canvas->Selection(), QRect(0, 0, 2, 2));
    // A drag that starts inside the selection moves it, where one that starts outside makes a new
    // one. From (0, 0) to (2, 1) the dots go two columns right and one row down, and the selection
    // goes along.
    Drag(At(0, 0), At(2, 1));  // move by two columns and a row
    QCOMPARE(Picture(), Rows({"......", "..##..", "..#...", "......", "......"}));
    QCOMPARE(canvas->Selection(), QRect(2, 1, 2, 2));
    Drag(At(2, 1), At(4, 1), Qt::ControlModifier);  // a copy leaves the dots where they were
    QCOMPARE(Picture(), Rows({"......", "..####", "..#.#.", "......", "......"}));
    // After a copy the selection is on the new dots at (4, 1), so Del removes those and the ones
    // they were copied from stay.
    QTest::keyClick(canvas, Qt::Key_Delete);
    QCOMPARE(Picture(), Rows({"......", "..##..", "..#...", "......", "......"}));
    QCOMPARE(form->UndoStack().count(), 3);
    QTest::keyClick(canvas, Qt::Key_Escape);
    QVERIFY(canvas->Selection().isEmpty());
}

void GlyphEditorTest::theClipboardKeysWorkOnASelection() {
    testing::DrawGlyph(form->Font(), 65, {"##", "#."});
    QTest::keyClick(window, Qt::Key_S);
    Drag(At(0, 0), At(1, 1));
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_C));
    // The clipboard holds plain text, one line a row with # for a set cell, and the last row ends
    // its line too.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("##\n#.\n"));
    Drag(At(3, 2), At(3, 2));  // a new selection of one cell: the paste's corner
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(Picture(), Rows({"##....", "#.....", "...##.", "...#..", "......"}));
    // A paste selects what it placed, so the cut that follows takes exactly the pasted cells.
    QCOMPARE(canvas->Selection(), QRect(3, 2, 2, 2));
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(Picture(), Rows({"##....", "#.....", "......", "......", "......"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("##\n#.\n"));
    // Paste and cut are a step each; copying changes no dots and adds none.
    QCOMPARE(form->UndoStack().count(), 2);
}

void GlyphEditorTest::theKeyboardDraws() {
    QCOMPARE(canvas->Cursor(), CellPoint({0, 0}));
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down);
    // Two steps right and one down from (0, 0) put the cursor on (2, 1); the second Space is at
    // (3, 1).
    QTest::keyClick(canvas, Qt::Key_Space);
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Space);
    QCOMPARE(Picture(), Rows({"......", "..##..", "......", "......", "......"}));
    QCOMPARE(form->UndoStack().count(), 2);  // a step a press
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    // The selection runs from where Shift was first used, (3, 1), to the cursor, now at (2, 2):
    // columns 2 to 3 and rows 1 to 2, though the cursor went left.
    QCOMPARE(canvas->Selection(), QRect(2, 1, 2, 2));
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_A));
    QCOMPARE(canvas->Selection(), QRect(0, 0, 6, 5));
}

void GlyphEditorTest::zoomKeepsTheCellUnderThePointer() {
    window->resize(300, 300);
    QTest::qWait(0);
    const QPoint point(100, 80);  // in the viewport
    window->ZoomAt(24, point);
    window->Area->horizontalScrollBar()->setValue(120);  // room to scroll both ways
    window->Area->verticalScrollBar()->setValue(120);
    // The place under the pointer, counted in cells with a fraction, so it can be compared across
    // zooms: 60 pixels in at zoom 24 and 100 at zoom 40 are both 2.5 cells.
    const auto cellUnder = [&] {
        const QPoint at = canvas->mapFrom(window->Area->viewport(), point);
        return QPointF(double(at.x()) / canvas->Zoom(), double(at.y()) / canvas->Zoom());
    };
    const QPointF before = cellUnder();
    window->ZoomAt(40, point);
    QCOMPARE(canvas->Zoom(), 40);
    const QPointF after = cellUnder();
    // Scroll bars move by whole pixels, so the place can be off a little; 0.05 of a cell is 2
    // pixels at zoom 40.
    QVERIFY2(std::abs(after.x() - before.x()) < 0.05 && std::abs(after.y() - before.y()) < 0.05,
             qPrintable(QString("%1,%2 then %3,%4")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(after.x())
                            .arg(after.y())));
    // A zoom beyond the largest is held at kMaxZoom and not refused.
    window->ZoomAt(100, point);
    QCOMPARE(canvas->Zoom(), GlyphCanvas::kMaxZoom);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
    // Ctrl+0 fits the whole glyph: of the zooms that fit 6 columns across and 5 rows down, the
    // smaller one.
    QCOMPARE(canvas->Zoom(), std::min(window->Area->viewport()->width() / 6,
                                      window->Area->viewport()->height() / 5));
}

void GlyphEditorTest::theThreeViewsAgree_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"pen-stroke", "grid-flip", "invert", "undo", "next-code", "config"})
        QTest::newRow(change) << QString(change);
}

// After each kind of change, the main grid, the Font window's picture and the
// glyph editor all show the font as it is.
void GlyphEditorTest::theThreeViewsAgree() {
    QFETCH(QString, change);
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F2);
    auto* fontWindow = form->findChild<FontWindow*>();
    QVERIFY(fontWindow);
    QApplication::setActiveWindow(window);
    // The stroke is drawn for each row of the data. For pen-stroke it is itself the change under
    // test, which is why that name has no branch below; for undo it is the step taken back.
    Drag(At(0, 0), At(0, 4));
    QTest::qWait(20);  // painted, so that only the change below can bring a view up to date
    if (change == "grid-flip") form->BoxMouseDown(5, 0);
    if (change == "invert") QTest::keySequence(window, QKeySequence(Qt::ALT | Qt::Key_I));
    if (change == "undo") QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    if (change == "next-code")
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    if (change == "config") {
        // Made as an edit of the document, so that the views are told of it as they are for a
        // user's change. The cells shrink from 6 × 5 to 4 × 4, and the loops below take their size
        // from the font.
        form->Document().Edit("Config", [this] { form->Font().ApplySettings(4, 4, 65, 90, 0); });
        QTest::qWait(0);
    }
    QTest::qWait(0);  // the updates the change asked for are painted
    const FontMap& font = form->Font();
    // Read after the change, because next-code moves to 66 and all three windows must show that
    // glyph.
    const int code = font.CurChar();
    // What each window shows now, not a fresh rendering of it.
    const auto shown = [](QWidget* widget) {
        const QPixmap screen = widget->screen()->grabWindow(widget->window()->winId());
        // The screen grab covers the whole window, so the widget's part is cut out at its place
        // within it; the pixel positions below then count from the widget's own corner.
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
        return screen.toImage().copy(QRect(at, widget->size()));
    };
    const QImage grid = shown(form->Box);
    const QImage drawn = shown(canvas);
    const QImage table = shown(fontWindow->Table);
    const QRect picture = fontWindow->Table->PictureRect(code);
    const int zoom = fontWindow->Table->Zoom();
    const QColor on = ToQColor(font.OnColor());
    for (int row = 0; row < font.CharHeight(); ++row)
        for (int column = 0; column < font.CharWidth(); ++column) {
            // Each check compares a yes or no from the pixel with this one, so a dot left over
            // from before fails as well as one not yet drawn.
            const bool set = font.Cell(code, column, row) != 0;
            const QString where = QString("%1 at %2,%3").arg(change).arg(column).arg(row);
            QVERIFY2((QColor(grid.pixel(column * 10 + 5, row * 10 + 5)) == on) == set,
                     qPrintable("grid " + where));
            QVERIFY2((QColor(drawn.pixel(At(column, row))) == on) == set,
                     qPrintable("glyph editor " + where));
            QVERIFY2((QColor(table.pixel(picture.left() + column * zoom + zoom / 2,
                                         picture.top() + row * zoom + zoom / 2)) == on) == set,
                     qPrintable("Font window " + where));
        }
}

void GlyphEditorTest::goToCodeTakesNumbersAndCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::newRow("decimal") << "70" << 70;
    QTest::newRow("hexadecimal") << "0x42" << 66;
    QTest::newRow("character") << "C" << 67;
    QTest::newRow("latin-1") << "É" << 201;
    // Neither a number nor a single character, so the current code stays 65 and one message is
    // shown.
    QTest::newRow("no-code") << "zz" << 65;
}

void GlyphEditorTest::goToCodeTakesNumbersAndCharacters() {
    QFETCH(QString, typed);
    QFETCH(int, code);
    // É is 201, which the range 65 to 90 set in init does not hold.
    form->Font().SetRange(0, 255);
    editor->dialogs.AnswerText(typed);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_G));
    // The dialog must have been asked for once, no matter whether the typed text names a code.
    QCOMPARE(editor->dialogs.texts.size(), 1);
    QCOMPARE(form->Font().CurChar(), code);
    QCOMPARE(form->CSpinEdit1->Text(), QString::number(code));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t(typed == "zz" ? 1 : 0));
}

void GlyphEditorTest::theStatusBarNamesCodeCellAndSize() {
    QTest::keyClick(canvas, Qt::Key_Right);
    // Zoom 48 is what fits the cells in the window at its opening size, so another default size
    // changes this text.
    QCOMPARE(window->Status->text(), QString("Code 65 0x41 'A'   cell 1, 0   6 × 5   zoom 48"));
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    QVERIFY(window->Status->text().startsWith("Code 66 0x42 'B'"));
}

void GlyphEditorTest::theStatusBarSaysTheZoomShown() {
    const auto zoomShown = [&] {
        // Takes the number from the text itself, after the word zoom, so the test compares what a
        // user reads with what the canvas uses.
        return window->Status->text().section(QStringLiteral("zoom "), 1).toInt();
    };
    QCOMPARE(zoomShown(), canvas->Zoom());  // as the window opened, fitted to the cells
    QVERIFY(canvas->Zoom() != 24);
    // 32 × 32 cells need a smaller zoom than 6 × 5 in the same window, so the fit really changes
    // it and the text must follow.
    form->Font().ApplySettings(32, 32, 65, 90, 0);
    form->ApplyLayout();
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
    QVERIFY(canvas->Zoom() < 24);
    QCOMPARE(zoomShown(), canvas->Zoom());
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(zoomShown(), canvas->Zoom());
}

void GlyphEditorTest::theStatusBarNamesTheCodeAsTheEditorDoes() {
    form->Font().ApplySettings(6, 5, 192, 255, 0);
    form->ApplyLayout();
    // 0xC5 has a letter among its hex digits, so a difference in case between the main window's
    // label and the status bar would show.
    form->CSpinEdit1->SetValue(0xC5);
    QCOMPARE(form->HexLbl->Caption(), QString("0xC5"));
    QVERIFY2(window->Status->text().startsWith("Code 197 0xC5 "),
             qPrintable(window->Status->text()));
}

void GlyphEditorTest::rotatesSquareCells() {
    form->Font().ApplySettings(3, 3, 65, 90, 0);
    testing::DrawGlyph(form->Font(), 65, {"##."});
    QTest::keySequence(window, QKeySequence(Qt::ALT | Qt::Key_R));
    // A quarter turn clockwise: the cell at column c, row r goes to column 2 - r, row c, so (0, 0)
    // lands on (2, 0) and (1, 0) on (2, 1). With equal sides the result fits the same cell size.
    QCOMPARE(testing::GlyphRows(form->Font(), 65, 3, 3), Rows({"..#", "..#", "..."}));
    QCOMPARE(form->UndoStack().count(), 1);
}

// While the button is held, the grid, the Font window's table and its sample
// line show what the stroke will leave, not only once it is released.
void GlyphEditorTest::theViewsFollowADragBeforeItEnds() {
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F2);
    auto* fontWindow = form->findChild<FontWindow*>();
    QVERIFY(fontWindow && QTest::qWaitForWindowExposed(fontWindow));
    QApplication::setActiveWindow(window);
    // Press and move are sent without Drag, because the checks have to run before the release.
    QTest::mousePress(canvas, Qt::LeftButton, {}, At(1, 1));
    QTest::mouseMove(canvas, At(3, 1));
    QCOMPARE(form->UndoStack().count(), 0);  // nothing is done yet
    const QColor on = ToQColor(form->Font().OnColor());
    const auto dotShown = [&](QWidget* widget, QPoint at) {
        return QColor(widget->grab().toImage().pixel(at)) == on;
    };
    const int zoom = fontWindow->Table->Zoom();
    const QRect picture = fontWindow->Table->PictureRect(65);
    const QRect sample = fontWindow->Sample->Placement().front().box;  // the 'A'
    const int sampleZoom = fontWindow->Sample->Zoom();
    for (int column = 1; column <= 3; ++column) {
        QTRY_VERIFY(dotShown(form->Box, GlyphGrid::CellRect(column, 1).center()));
        // Middle of the dot at this column in row 1: at zoom 4 and column 2 that is 10 across and
        // 6 down from the picture's corner.
        QTRY_VERIFY(dotShown(fontWindow->Table, picture.topLeft() + QPoint(column * zoom + zoom / 2,
                                                                           zoom + zoom / 2)));
        QTRY_VERIFY(dotShown(fontWindow->Sample,
                             sample.topLeft() + QPoint(column * sampleZoom, sampleZoom)));
    }
    // Column 4 is past the pointer, so a view that filled the whole row would be caught here.
    QVERIFY(!dotShown(form->Box, GlyphGrid::CellRect(4, 1).center()));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, At(3, 1));
    QCOMPARE(form->UndoStack().count(), 1);
    QCOMPARE(Picture(), Rows({"......", ".###..", "......", "......", "......"}));
    // Once the button is up the stroke is in the font as one step, and no draft may be left for
    // the views to show in its place.
    QVERIFY(form->Document().Draft() == nullptr);
}

void GlyphEditorTest::theSelectionFillsAndGoesWithTheTool() {
    QTest::keyClick(window, Qt::Key_S);
    // Selects columns 1 to 2 and rows 1 to 3, which Return then fills as one named step.
    Drag(At(1, 1), At(2, 3));
    QTest::keyClick(canvas, Qt::Key_Return);
    QCOMPARE(Picture(), Rows({"......", ".##...", ".##...", ".##...", "......"}));
    QCOMPARE(form->UndoStack().undoText(), QString("Fill the selection"));
    QTest::keyClick(window, Qt::Key_P);  // another tool: the selection is dropped
    QVERIFY(canvas->Selection().isEmpty());
    QTest::keyClick(canvas, Qt::Key_Delete);  // so Del clears nothing
    QCOMPARE(Picture(), Rows({"......", ".##...", ".##...", ".##...", "......"}));
}

void GlyphEditorTest::mirrorDrawingDrawsEachSide_data() {
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<Rows>("picture");
    // The stroke covers columns 0 and 1 of row 1. Across six columns c goes with 5 - c, so 0 and 1
    // give 5 and 4; down five rows r goes with 4 - r, so row 1 gives row 3.
    QTest::newRow("left-to-right") << QList<QKeySequence>{QKeySequence(Qt::Key_M)}
                                   << Rows({"......", "##..##", "......", "......", "......"});
    QTest::newRow("top-to-bottom") << QList<QKeySequence>{QKeySequence(Qt::SHIFT | Qt::Key_M)}
                                   << Rows({"......", "##....", "......", "##....", "......"});
    // The two keys switch separate directions that work together, so the stroke appears in all
    // four corners of the mirrored area.
    QTest::newRow("both") << QList<QKeySequence>{QKeySequence(Qt::Key_M),
                                                 QKeySequence(Qt::SHIFT | Qt::Key_M)}
                          << Rows({"......", "##..##", "......", "##..##", "......"});
}

void GlyphEditorTest::mirrorDrawingDrawsEachSide() {
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(Rows, picture);
    for (const QKeySequence& key : keys) QTest::keySequence(window, key);
    Drag(At(0, 1), At(1, 1));
    QCOMPARE(Picture(), picture);
    QCOMPARE(form->UndoStack().count(), 1);  // a stroke and its mirror are one step
}

// Config from the glyph editor: once the dialog closes, the glyph editor's
// keys work again without a click.
void GlyphEditorTest::theWindowThatOpenedADialogIsActiveAgain() {
    // Set up before F3, since the key press does not return while the dialog is open; the timer
    // fires from the dialog's own event loop and closes it.
    QTimer::singleShot(0, editor->cfg, [this] {
        QApplication::setActiveWindow(editor->cfg);
        editor->cfg->done(mrCancel);
    });
    QTest::keyClick(window, Qt::Key_F3);
    // The cast gives both sides the type QWidget*, which QTRY_COMPARE needs. It retries because
    // activation comes back through events.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
}

void GlyphEditorTest::aReferenceGlyphShowsFaintUnderTheGlyph_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("chosen") << QKeySequence(Qt::SHIFT | Qt::Key_R);
    QTest::newRow("onion-skin") << QKeySequence(Qt::Key_O);  // the code before: E
}

void GlyphEditorTest::aReferenceGlyphShowsFaintUnderTheGlyph() {
    QFETCH(QKeySequence, key);
    // E and F differ only in the bottom row, at columns 1 to 3, so a cell there shows the
    // reference and nothing of the glyph being drawn.
    testing::DrawGlyph(form->Font(), 69, {"####..", "#.....", "###...", "#.....", "####.."});
    testing::DrawGlyph(form->Font(), 70, {"####..", "#.....", "###...", "#.....", "#....."});
    // F has to be current, as the onion skin shows the code just before it, 69.
    form->SelectCode(70);
    editor->dialogs.AnswerText(QString("E"));
    QTest::keySequence(window, key);
    const auto shown = [&](int column, int row) {
        return QColor(canvas->grab().toImage().pixel(At(column, row)));
    };
    const QColor faint(0xB8, 0xC8, 0xE8);
    QCOMPARE(shown(1, 4), faint);                             // E's foot, which F has not
    QCOMPARE(shown(0, 4), ToQColor(form->Font().OnColor()));  // F's own dot stays
    // Set in neither glyph, so the faint colour must not cover cells that the reference leaves
    // empty.
    QCOMPARE(shown(5, 4), ToQColor(form->Font().OffColor()));
    QCOMPARE(form->UndoStack().count(), 0);  // a view: nothing in the font changes
    // Shift+O takes the reference away again, and the cell goes back to the plain off colour.
    QTest::keySequence(window, QKeySequence(Qt::SHIFT | Qt::Key_O));
    QCOMPARE(shown(1, 4), ToQColor(form->Font().OffColor()));
}

void GlyphEditorTest::aReferenceTheFontLacksIsSaid_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    // The typed code is hexadecimal, 8, and lies below the range's first code, 65; Z, 90, is in
    // the range but was never drawn. The two cases get different messages.
    QTest::newRow("beyond-the-range") << "U+0008"
                                      << "The font has no glyph for 8.";
    QTest::newRow("empty-glyph") << "Z"
                                 << "The font's glyph for 90 LATIN CAPITAL LETTER Z has no dots "
                                    "to show.";
}

void GlyphEditorTest::aReferenceTheFontLacksIsSaid() {
    QFETCH(QString, typed);
    QFETCH(QString, said);
    editor->dialogs.AnswerText(typed);
    QTest::keySequence(window, QKeySequence(Qt::SHIFT | Qt::Key_R));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(editor->dialogs.messages.front().text, said);
}

void GlyphEditorTest::theGuidesStandOnTheCapitalsAndTheSmallLetters() {
    // The range has to reach 120, as the guides are measured on H, 72, and x, 120.
    form->Font().ApplySettings(6, 9, 65, 120, 0);
    testing::DrawGlyph(
        form->Font(), 'H',
        {"......", "#...#.", "#...#.", "#####.", "#...#.", "#...#.", "#...#.", "......", "......"});
    testing::DrawGlyph(
        form->Font(), 'x',
        {"......", "......", "......", "#...#.", ".#.#..", "..#...", ".#.#..", "#...#.", "......"});
    form->Document().Edit("Settings", [] {});
    // DrawGlyph writes the font without telling the views, so the signal is sent by hand for the
    // canvas to work out its guides from the new letters.
    emit form->Document().FontChanged();
    // Rows count from the top of the cell: H has its first dots in row 1 and x in row 3.
    QCOMPARE(canvas->GuideRows().capHeight, std::optional<int>(1));
    QCOMPARE(canvas->GuideRows().xHeight, std::optional<int>(3));
    QVERIFY(!canvas->GuideRows().ascent);  // an image map states none
}

QTEST_MAIN(GlyphEditorTest)
#include "GlyphEditorTest.moc"
