// A grey font in the glyph editor: the tools draw the level chosen on the
// palette, with the step keys or the eyedropper, a stroke is one undo step,
// and every view paints each dot's level in the grey between paper and ink.
#include <QSet>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "fontimport/FontDocument.h"
#include "fontmap/FontDepth.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/GlyphPreview.h"
#include "ui/LevelPalette.h"
#include "ui/toolkit/Colors.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// 'A' of a 4-bit font, a hex digit a dot's level: a ramp of every level, and
// a strip of paper closed in by full ink.
const std::vector<std::string> kLevels = {
    "0123456789abcdef",
    "ffffffffffffffff",
    "f..............f",
    "ffffffffffffffff",
};
// The ramp's dots climb one level a column, so at 4 bits the level expected at (column, kRampRow)
// is the column number itself, and the tests below compare against the column.
constexpr int kRampRow = 0;
constexpr int kInkRow = 1;
// Columns 1 to 14 are paper here. Columns 0 and 15 and the rows above and below are full ink,
// which is what stops a fill.
constexpr int kPaperRow = 2;

// The rows as a glyph of code whose dots are levels at depth, standing on the baseline.
PlacedGlyph LevelGlyph(int code, const std::vector<std::string>& rows, int depth) {
    // Takes its width from the first row, so rows must hold at least one string and the strings
    // must be equally long: the dots are stored row after row with no mark between rows, and a
    // short row would shift those that follow.
    PlacedGlyph glyph;
    glyph.code = code;
    glyph.width = static_cast<int>(rows.front().size());
    glyph.height = static_cast<int>(rows.size());
    // The last row lands on row 0, the baseline: four rows give top = 1 - 4 = -3, so they run from
    // -3 to 0. Cell() counts on the same 3.
    glyph.top = 1 - glyph.height;
    glyph.advance = glyph.width + 1;
    // Each character is read as a 4-bit level and then brought to the depth asked for: '.' and '0'
    // both give 0, 'f' gives 15 before the conversion. Another character that is no hex digit
    // would make std::stoi throw.
    for (const std::string& row : rows)
        for (const char dot : row)
            glyph.dots.push_back(static_cast<std::uint8_t>(LevelAtDepth(
                dot == '.' ? 0 : std::stoi(std::string(1, dot), nullptr, 16), 4, depth)));
    return glyph;
}

// A BDF of kLevels's 'A' at depth.
QByteArray LevelsBdf(int depth) {
    // The depth goes in twice, to the font and to the glyph's dots, and the two must agree, or the
    // dots would be levels on another scale than the one the font states.
    UnicodeFont font;
    font.name = "-test-levels-medium-r-normal--4-40-75-75-c-170-iso10646-1";
    font.ascent = 4;
    font.depth = depth;
    font.SetGlyph(LevelGlyph('A', kLevels, depth));
    std::string error;
    return QByteArray::fromStdString(WriteFontDocument(font, DocumentKind::Bdf, error));
}

}  // namespace

// Qt Test runs init and cleanup around every test function and again around each row of its data,
// so no test sees another's edits. A test calls OpenLevels before the other helpers, because
// glyphs and canvas are null until then.
class GreyEditTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theViewsShowEachLevel_data();
    void theViewsShowEachLevel();
    void thePenDrawsTheChosenLevel_data();
    void thePenDrawsTheChosenLevel();
    void fillTakesTheChosenLevel();
    void aStrokeIsOneStepThatUndoesToTheLevels();
    void theEyedropperPicksALevel_data();
    void theEyedropperPicksALevel();
    void spaceFlipsTheCursorsCellToTheLevel();
    void aMovedSelectionKeepsItsLevels_data();
    void aMovedSelectionKeepsItsLevels();
    void theStepKeysMoveThroughTheLevels_data();
    void theStepKeysMoveThroughTheLevels();
    void thePaletteFollowsTheDepth_data();
    void thePaletteFollowsTheDepth();

private:
    // Opens the levels font at depth with Ctrl+O, and the glyph editor on its 'A'.
    void OpenLevels(int depth = 4);
    // The canvas cell of kLevels's (column, row).
    CellPoint Cell(int column, int row) const {
        // Turns a position in kLevels into one in the frame, which has room around the glyph. Row
        // 3 stands on the baseline and row 0 three above it, so Cell(5, kPaperRow) is column
        // originColumn + 5, row baselineRow - 1.
        const GlyphFrame& frame = canvas->Frame();
        return {frame.originColumn + column, frame.baselineRow - 3 + row};
    }
    int LevelIn(int column, int row) const {
        // Reads the document and not the picture, so that a test can tell a wrong edit from a
        // wrong painting by checking this beside CanvasPixel or PreviewPixel.
        const CellPoint cell = Cell(column, row);
        return form->Document().CurrentFrame().Level(cell.column, cell.row);
    }
    QRgb Grey(int level, int top = 15) const {
        // The colour expected of a level, mixed from the font's own off and on colours. top is the
        // highest level of the depth in use: the default 15 suits 4 bits, and tests at other
        // depths must pass their own.
        const FontMap& colours = form->Document().Font();
        return ToQColor(LevelColor(colours.OffColor(), colours.OnColor(), level, top)).rgb();
    }
    QRgb CanvasPixel(int column, int row) const {
        // grab() renders the widget anew, so the pixel shows the present state without waiting for
        // a repaint. The cell's centre is read, clear of grid lines at its edge. The same point
        // serves as a click position and an image pixel, which agree at a device pixel ratio of 1.
        return canvas->grab().toImage().pixel(canvas->CellCentre(Cell(column, row)));
    }
    // The dot's pixel in the preview's larger picture.
    QRgb PreviewPixel(int column, int row) const {
        // The larger picture lies below a first one that takes one pixel a row: its top is one
        // spacing, the frame's height and a second spacing down. Half a zoom more, both ways,
        // reaches the middle of the enlarged dot.
        const CellPoint cell = Cell(column, row);
        const int zoom = GlyphPreview::kLargeZoom, spacing = GlyphPreview::kSpacing;
        return glyphs->Preview->grab().toImage().pixel(
            spacing + cell.column * zoom + zoom / 2,
            2 * spacing + canvas->Frame().height + cell.row * zoom + zoom / 2);
    }
    void ChooseLevel(int level) {
        // Goes through a real click on the palette, so the tests also cover the way from the
        // palette to the canvas's ink level. The palette has to be visible, which it is above one
        // bit a dot.
        QTest::mouseClick(glyphs->Palette, Qt::LeftButton, {},
                          glyphs->Palette->LevelRect(level).center());
    }
    void ClickCell(int column, int row, Qt::KeyboardModifiers modifiers = {}) {
        // A press and a release on the same cell, thus a whole stroke of one dot with the pen.
        QTest::mouseClick(canvas, Qt::LeftButton, modifiers, canvas->CellCentre(Cell(column, row)));
    }
    void Press(Qt::Key key) {
        // init made the main form the active window, and Qt matches a window's shortcuts while
        // that window is active, so the glyph editor is activated before its key is sent.
        QApplication::setActiveWindow(glyphs);
        QTest::keyClick(glyphs, key);
    }

    // Owns the editor for one test. The three pointers below own nothing: form points into this
    // object, and glyphs and canvas are reached through form.
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    GlyphEditor* glyphs = nullptr;
    GlyphCanvas* canvas = nullptr;
};

void GreyEditTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    // A failure here keeps Qt Test from running the test function, so the tests can take a shown
    // form for granted.
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
}

void GreyEditTest::cleanup() {
    // Cleared before the editor goes, so that no pointer to its windows outlives them. form needs
    // no such step, as init sets it anew.
    glyphs = nullptr;
    canvas = nullptr;
    editor.reset();
}

void GreyEditTest::OpenLevels(int depth) {
    const QString path = editor->WriteFile("levels.bdf", LevelsBdf(depth));
    QVERIFY(!path.isEmpty());
    // The answer must be waiting before the key is sent: the file dialog is asked and the document
    // opened within keySequence, and the next lines read the result without a wait.
    editor->dialogs.Answer(path);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    // Confirms that the BDF was read back at the depth it was written with. The levels checked
    // later mean nothing on another scale.
    QCOMPARE(form->Document().Glyphs().depth, depth);
    QCOMPARE(form->Document().CurrentCode(), int('A'));
    // The glyph editor is opened after the document, and canvas is taken from it, so from here on
    // Cell and the pixel helpers can be used.
    glyphs = form->ShowGlyphEditor();
    QVERIFY(QTest::qWaitForWindowExposed(glyphs));
    canvas = glyphs->Canvas;
}

// The names in this column pick the way of checking in the test: the first two are read dot by
// dot, the last two searched as whole pictures.
void GreyEditTest::theViewsShowEachLevel_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("canvas") << "canvas";
    QTest::newRow("preview") << "preview";
    QTest::newRow("font-window-table") << "table";
    QTest::newRow("sample-line") << "sample";
}

void GreyEditTest::theViewsShowEachLevel() {
    QFETCH(QString, view);
    OpenLevels();
    FontWindow* window = form->ShowFontWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The font has a glyph at 'A' alone, so the sample line needs that letter to show any of the
    // levels.
    window->SampleText->setText("AA");
    // The canvas and the preview, dot by dot; the Font window's pictures are
    // small: each grey is somewhere in them.
    const auto shown = [&](int column) {
        if (view == "canvas") return CanvasPixel(column, kRampRow);
        return PreviewPixel(column, kRampRow);
    };
    if (view == "canvas" || view == "preview") {
        // level serves as the column too: level 7 is looked for at column 7 of the ramp.
        for (int level = 0; level <= 15; ++level)
            QCOMPARE(QColor(shown(level)), QColor(Grey(level)));
        return;
    }
    const QImage image = (view == "table" ? static_cast<QWidget*>(window->Table)
                                          : static_cast<QWidget*>(window->Sample))
                             ->grab()
                             .toImage();
    // Where a dot falls in these pictures is not worked out. The set gathers each distinct colour
    // once, and the loop below asks whether the greys are among them.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    // Starts at 1 because level 0 is paper, which shows where there is no dot as well and so would
    // prove nothing. The level goes into the message, as the loop would otherwise not say which
    // one was missing.
    for (int level = 1; level <= 15; ++level)
        QVERIFY2(colours.contains(Grey(level)), qPrintable(QString::number(level)));
}

// Column 5 starts at level 5 on the ramp, 15 on the ink row and 0 on the paper row, so the rows
// cover a dot below, above and equal to the level chosen.
void GreyEditTest::thePenDrawsTheChosenLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("row");  // of kLevels, at its sixth column
    QTest::addColumn<int>("drawn");
    QTest::newRow("level-7-on-paper") << 7 << kPaperRow << 7;
    QTest::newRow("level-7-over-full-ink") << 7 << kInkRow << 7;
    QTest::newRow("level-7-over-level-5") << 7 << kRampRow << 7;
    // The pen clears a dot that already has the chosen level: 5 on 5 gives 0, while 7 on 5 gives
    // 7.
    QTest::newRow("level-5-on-itself-is-paper") << 5 << kRampRow << 0;
    QTest::newRow("paper-swatch-over-ink") << 0 << kInkRow << 0;
}

void GreyEditTest::thePenDrawsTheChosenLevel() {
    QFETCH(int, level);
    QFETCH(int, row);
    QFETCH(int, drawn);
    OpenLevels();
    // Read before the click, for the undo check at the end: 5, 15 or 0, depending on the row.
    const int before = LevelIn(5, row);
    ChooseLevel(level);
    QCOMPARE(canvas->InkLevel(), level);
    ClickCell(5, row);
    QCOMPARE(LevelIn(5, row), drawn);
    // On the ramp the neighbour at column 4 has level 4. On the ink and paper rows it has the same
    // level as column 5 had, so before serves for it too.
    QCOMPARE(LevelIn(4, row), row == kRampRow ? 4 : before);  // its neighbour untouched
    QCOMPARE(QColor(CanvasPixel(5, row)), QColor(Grey(drawn)));
    QCOMPARE(QColor(PreviewPixel(5, row)), QColor(Grey(drawn)));
    // Edits in the glyph editor land on the main form's undo stack, which is why the undo key goes
    // to form.
    QCOMPARE(form->UndoStack().count(), 1);
    QTest::keySequence(form, QKeySequence::Undo);
    QCOMPARE(LevelIn(5, row), before);
    QCOMPARE(QColor(CanvasPixel(5, row)), QColor(Grey(before)));
}

void GreyEditTest::fillTakesTheChosenLevel() {
    OpenLevels();
    // A copy, kept to build the expected frame from and to compare with after the undos.
    const GlyphFrame before = form->Document().CurrentFrame();
    Press(Qt::Key_F);
    QCOMPARE(canvas->CurrentTool(), ToolId::Fill);
    ChooseLevel(3);
    ClickCell(6, kPaperRow);
    // The closed-in paper and nothing else.
    GlyphFrame expected = before;
    // The strip's 14 paper dots become 3. Comparing whole frames afterwards also catches a fill
    // that leaks through the ink or changes a dot elsewhere.
    for (int column = 1; column <= 14; ++column) {
        const CellPoint cell = Cell(column, kPaperRow);
        expected.SetLevel(cell.column, cell.row, 3);
    }
    QVERIFY(form->Document().CurrentFrame().dots == expected.dots);
    for (const int column : {1, 14}) QCOMPARE(QColor(CanvasPixel(column, kPaperRow)), Grey(3));
    QCOMPARE(QColor(CanvasPixel(0, kPaperRow)), Grey(15));
    // Over the ramp a fill reaches a level's own cells alone: level 9's one.
    ChooseLevel(1);
    // The dot at column 9 has 8 and 10 beside it and 15 below, so its region of equal level is one
    // dot. A fill that took every inked dot for one region would run along the ramp.
    ClickCell(9, kRampRow);
    QCOMPARE(LevelIn(9, kRampRow), 1);
    QCOMPARE(LevelIn(8, kRampRow), 8);
    QCOMPARE(LevelIn(10, kRampRow), 10);
    QCOMPARE(form->UndoStack().count(), 2);
    // One undo for each of the two fills, back to the frame copied at the start.
    QTest::keySequence(form, QKeySequence::Undo);
    QTest::keySequence(form, QKeySequence::Undo);
    QVERIFY(form->Document().CurrentFrame().dots == before.dots);
}

void GreyEditTest::aStrokeIsOneStepThatUndoesToTheLevels() {
    OpenLevels();
    ChooseLevel(5);
    // The pointer jumps from column 0 to column 15 in a single move, so the canvas has to draw the
    // dots between the two points itself.
    QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->CellCentre(Cell(0, kRampRow)));
    QTest::mouseMove(canvas, canvas->CellCentre(Cell(15, kRampRow)));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->CellCentre(Cell(15, kRampRow)));
    // Column 5 had level 5 before the stroke and must keep it. A click starting there would clear
    // it, but this stroke starts on level 0 and so sets level 5 all along its way.
    for (int column = 0; column <= 15; ++column) {
        QCOMPARE(LevelIn(column, kRampRow), 5);
        QCOMPARE(QColor(CanvasPixel(column, kRampRow)), QColor(Grey(5)));
    }
    QCOMPARE(form->UndoStack().count(), 1);
    QTest::keySequence(form, QKeySequence::Undo);
    // The undo must give back sixteen different levels, so a step that remembered dots just as on
    // or off would fail here.
    for (int column = 0; column <= 15; ++column) {
        QCOMPARE(LevelIn(column, kRampRow), column);
        QCOMPARE(QColor(CanvasPixel(column, kRampRow)), QColor(Grey(column)));
        QCOMPARE(QColor(PreviewPixel(column, kRampRow)), QColor(Grey(column)));
    }
    QTest::keySequence(form, QKeySequence::Redo);
    QCOMPARE(LevelIn(15, kRampRow), 5);
}

void GreyEditTest::theEyedropperPicksALevel_data() {
    QTest::addColumn<bool>("byKey");  // I at the cell cursor, else Alt+click
    QTest::newRow("alt-click") << false;
    QTest::newRow("i-at-the-cursor") << true;
}

void GreyEditTest::theEyedropperPicksALevel() {
    QFETCH(bool, byKey);
    OpenLevels();
    const GlyphFrame before = form->Document().CurrentFrame();
    // A level other than the one to be picked, so that the pick is seen to change something and
    // the palette's frame has to move from 2 to 9.
    ChooseLevel(2);
    if (byKey) {
        canvas->setFocus();
        // The cursor starts at the glyph's top-left dot, level 0.
        QCOMPARE(canvas->Cursor().column, Cell(0, kRampRow).column);
        QCOMPARE(canvas->Cursor().row, Cell(0, kRampRow).row);
        // Nine steps from column 0 reach column 9, whose level on the ramp is 9, the same dot the
        // other row of data clicks.
        for (int i = 0; i < 9; ++i) QTest::keyClick(canvas, Qt::Key_Right);
        Press(Qt::Key_I);
    } else {
        ClickCell(9, kRampRow, Qt::AltModifier);
    }
    QCOMPARE(canvas->InkLevel(), 9);
    QVERIFY(form->Document().CurrentFrame().dots == before.dots);  // picking draws nothing
    QCOMPARE(form->UndoStack().count(), 0);
    // The palette frames the level picked.
    const QImage palette = glyphs->Palette->grab().toImage();
    const QRgb mark = glyphs->Palette->palette().highlight().color().rgb();
    // The mark is painted around a swatch and not in it: one pixel up and left of the rectangle's
    // corner has the highlight colour at level 9 and must no longer have it at level 2.
    QCOMPARE(palette.pixel(glyphs->Palette->LevelRect(9).topLeft() - QPoint(1, 1)), mark);
    QVERIFY(palette.pixel(glyphs->Palette->LevelRect(2).topLeft() - QPoint(1, 1)) != mark);
    // Shows that the picked level is the one drawn next, with the pen still the tool: paper
    // becomes 9.
    ClickCell(6, kPaperRow);
    QCOMPARE(LevelIn(6, kPaperRow), 9);
}

void GreyEditTest::spaceFlipsTheCursorsCellToTheLevel() {
    OpenLevels();
    ChooseLevel(6);
    canvas->setFocus();
    // From the glyph's top-left dot to the paper strip's second.
    QTest::keyClick(canvas, Qt::Key_Right);
    // One step right and two down lead from (0, 0) to (1, 2), the first paper dot inside the ink.
    QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Space);
    QCOMPARE(LevelIn(1, kPaperRow), 6);
    QCOMPARE(QColor(CanvasPixel(1, kPaperRow)), QColor(Grey(6)));
    // The status line counts in cells of the frame, hence Cell(), not in kLevels's columns and
    // rows. The spaces after the 6 make sure the number ends there.
    QVERIFY2(glyphs->Status->text().contains(QStringLiteral("cell %1, %2 level 6   ")
                                                 .arg(Cell(1, kPaperRow).column)
                                                 .arg(Cell(1, kPaperRow).row)),
             qPrintable(glyphs->Status->text()));
    QTest::keyClick(canvas, Qt::Key_Space);  // the same level again: paper
    QCOMPARE(LevelIn(1, kPaperRow), 0);
    // Each press of Space is a step of its own, so one undo takes back the second press and leaves
    // level 6.
    QCOMPARE(form->UndoStack().count(), 2);
    QTest::keySequence(form, QKeySequence::Undo);
    QCOMPARE(LevelIn(1, kPaperRow), 6);
}

// Chooses between the two results for the place the dots came from: paper after a move, the old
// levels after a copy.
void GreyEditTest::aMovedSelectionKeepsItsLevels_data() {
    QTest::addColumn<bool>("copy");  // Ctrl held as the drag ends
    QTest::newRow("moved") << false;
    QTest::newRow("copied") << true;
}

void GreyEditTest::aMovedSelectionKeepsItsLevels() {
    QFETCH(bool, copy);
    OpenLevels();
    Press(Qt::Key_S);
    const auto at = [&](int column, int row) { return canvas->CellCentre(Cell(column, row)); };
    // The ramp's levels 3 to 6, two rows down onto the paper strip.
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(3, kRampRow));
    // The first drag selects columns 3 to 6 and changes no dot. The second starts at column 4,
    // inside that selection, and so carries it two rows down.
    QTest::mouseMove(canvas, at(6, kRampRow));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(6, kRampRow));
    // Given at the press and the release, since QTest::mouseMove takes no modifiers.
    const Qt::KeyboardModifiers held = copy ? Qt::ControlModifier : Qt::NoModifier;
    QTest::mousePress(canvas, Qt::LeftButton, held, at(4, kRampRow));
    QTest::mouseMove(canvas, at(4, kPaperRow));
    QTest::mouseRelease(canvas, Qt::LeftButton, held, at(4, kPaperRow));
    for (int column = 3; column <= 6; ++column) {
        QCOMPARE(LevelIn(column, kPaperRow), column);
        QCOMPARE(QColor(CanvasPixel(column, kPaperRow)), QColor(Grey(column)));
        QCOMPARE(LevelIn(column, kRampRow), copy ? column : 0);
    }
    QCOMPARE(LevelIn(2, kPaperRow), 0);
    // Selecting adds no step, and lifting and dropping the dots count together as one.
    QCOMPARE(form->UndoStack().count(), 1);
}

// Each character of keys is one key press: "[]]" from 7 goes to 6, 7 and 8. The last two rows push
// past the ends, where the level stays at 0 or 15 and does not wrap.
void GreyEditTest::theStepKeysMoveThroughTheLevels_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("reached");
    QTest::newRow("one-towards-paper") << 7 << "[" << 6;
    QTest::newRow("two-towards-ink") << 7 << "]]" << 9;
    QTest::newRow("there-and-back") << 7 << "[]]" << 8;
    QTest::newRow("stops-at-paper") << 1 << "[[[" << 0;
    QTest::newRow("stops-at-full-ink") << 14 << "]]]" << 15;
}

void GreyEditTest::theStepKeysMoveThroughTheLevels() {
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, reached);
    OpenLevels();
    ChooseLevel(start);
    for (const QChar key : keys) Press(key == '[' ? Qt::Key_BracketLeft : Qt::Key_BracketRight);
    QCOMPARE(canvas->InkLevel(), reached);
    // The line tool sets the level wherever it draws, over ink too.
    Press(Qt::Key_L);
    // A click with the line tool draws a line of one dot. The pen would not do here: in the row
    // that reaches 15, it would find full ink under it and clear the dot.
    ClickCell(5, kInkRow);
    QCOMPARE(LevelIn(5, kInkRow), reached);
    QCOMPARE(QColor(CanvasPixel(5, kInkRow)), QColor(Grey(reached)));
}

void GreyEditTest::thePaletteFollowsTheDepth_data() {
    QTest::addColumn<int>("depth");
    QTest::newRow("one-bit-has-none") << 1;
    QTest::newRow("2-bit-swatches") << 2;
    QTest::newRow("4-bit-swatches") << 4;
    QTest::newRow("8-bit-ramp") << 8;
}

void GreyEditTest::thePaletteFollowsTheDepth() {
    QFETCH(int, depth);
    OpenLevels(depth);
    // The highest level of the depth, 3 for 2 bits and 255 for 8, and the one a newly opened font
    // starts drawing with.
    const int top = TopLevel(depth);
    QCOMPARE(glyphs->Palette->isVisible(), depth > 1);
    QCOMPARE(canvas->InkLevel(), top);  // full ink to start with
    if (depth == 1) {
        // The step keys change nothing a one-bit font's pen does.
        Press(Qt::Key_BracketLeft);
        // Paper turning to 1 shows that the "[" before it did not lower the level to 0. Grey needs
        // a top of 1 here, as level 1 of 15 would be almost paper.
        ClickCell(6, kPaperRow);
        QCOMPARE(LevelIn(6, kPaperRow), 1);
        QCOMPARE(QColor(CanvasPixel(6, kPaperRow)), QColor(Grey(1, 1)));
        return;
    }
    // Every level has its place, side by side, each painted in its grey.
    const QImage palette = glyphs->Palette->grab().toImage();
    for (int level = 0; level <= top; ++level) {
        const QRect at = glyphs->Palette->LevelRect(level);
        // Strictly to the right, so two places never share a pixel column, even with 256 levels,
        // and a click at a centre can mean one level alone.
        if (level > 0) QVERIFY(at.left() > glyphs->Palette->LevelRect(level - 1).right());
        QCOMPARE(QColor(palette.pixel(at.center())), QColor(Grey(level, top)));
    }
    // A level strictly between paper and full ink at each depth: 1 of 3, 5 of 15, 85 of 255.
    const int level = top / 3;
    ChooseLevel(level);
    QCOMPARE(canvas->InkLevel(), level);
    ClickCell(6, kPaperRow);
    QCOMPARE(LevelIn(6, kPaperRow), level);
    QCOMPARE(QColor(CanvasPixel(6, kPaperRow)), QColor(Grey(level, top)));
}

// Supplies main, which runs the private slots as tests. The .moc include has to follow, because a
// Q_OBJECT class defined in a .cpp gets its meta-object code compiled in that way.
QTEST_MAIN(GreyEditTest)
#include "GreyEditTest.moc"
