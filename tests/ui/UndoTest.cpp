/*
 * Drives the main window with clicks and keys as a user would, and checks that undo and redo bring
 * back the exact font and a view that matches it. Act turns the words of a script into such input,
 * Press sends shortcuts to the form, and CheckViewShowsTheFont compares the controls and pixels
 * with the font. Other tests look at the undo stack itself: which edits become steps, how many
 * bytes a step keeps and where the stack stops growing. Glyphs drawn straight into the font bypass
 * the stack, so they belong to the state that undo returns to.
 */
#include <QTest>
#include <memory>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/Glyph.h"
#include "tests/support/ImageMapText.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/EditSteps.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// The colours expected at the middle of a set dot and of a clear one.
const QRgb kOn = qRgb(0, 0, 0);
const QRgb kOff = qRgb(245, 245, 245);

using testing::Written;

// Every setting, every cell of every code, and the file it writes.
bool Same(const FontMap& a, const FontMap& b) {
    return testing::SameFont(a, b) && Written(a) == Written(b);
}

// A full font of the given size whose dots follow a pattern chosen by seed.
QByteArray PatternFile(int width, int height, int first, int last, int seed) {
    FontMap font;
    font.SetDefaults();
    font.SetSize(width, height);
    font.SetRange(first, last);
    // With seed 1, code 32 has (0, 0) set, as 224 + 1 = 225 divides by 5, and (1, 0) clear, as 228
    // does not. Seeds that differ by 1 never set the same cell, so two such fonts of one size
    // differ in every code.
    for (int code = first; code <= last; ++code)
        for (int column = 0; column < width; ++column)
            for (int row = 0; row < height; ++row)
                font.SetCell(code, column, row, (code * 7 + column * 3 + row + seed) % 5 == 0);
    std::ostringstream text;
    WriteImageMap(text, font);
    return QByteArray::fromStdString(text.str());
}

}  // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every script
// starts with a new editor and an empty undo stack.
class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void undoneToTheStartAndRedoneToTheEnd_data();
    void undoneToTheStartAndRedoneToTheEnd();
    void undoingAFlipShowsItsCellAgain();
    void undoWorksWhateverHasTheFocus_data();
    void undoWorksWhateverHasTheFocus();
    void editsThatChangeNothingAreNoStep();
    void eachStepKeepsOnlyWhatItChanged();
    void theStackStaysWithinItsMemoryBound();
    void anAccentedLetterIsBuiltAsOneStep();

private:
    // Runs one action of a script: "flip C R", "clear", "invert", "code N",
    // "config W H FIRST LAST" or "load NAME" (a file written in init).
    void Act(const QString& action);
    void Press(const QKeySequence& keys) { QTest::keySequence(form, keys); }
    void CheckViewShowsTheFont();

    std::unique_ptr<testing::EditorUnderTest> editor;
    // Points into editor, so it is valid only from init until cleanup resets editor.
    TMainForm* form = nullptr;
};

void UndoTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QVERIFY(!editor->WriteFile("small.imp", PatternFile(5, 7, 32, 127, 1)).isEmpty());
    QVERIFY(!editor->WriteFile("full.imp", PatternFile(32, 32, 0, 255, 2)).isEmpty());
    // Qt runs a window's shortcuts only while that window is active, and the undo and redo keys
    // depend on it.
    QApplication::setActiveWindow(form);
}

void UndoTest::cleanup() {
    editor.reset();
}

// A failed check in here returns from Act alone; the caller has to ask currentTestFailed() before
// it goes on.
void UndoTest::Act(const QString& action) {
    const QStringList words = action.split(' ');
    const auto number = [&](int i) { return words[i].toInt(); };
    if (words[0] == "flip") {
        // Aims at the middle of a dot of 10 x 10 pixels: "flip 3 4" clicks at (35, 45).
        QTest::mouseClick(form->Box, Qt::LeftButton, {},
                          QPoint(number(1) * 10 + 5, number(2) * 10 + 5));
    } else if (words[0] == "clear") {
        QTest::mouseClick(form->ClearBtn, Qt::LeftButton);
    } else if (words[0] == "invert") {
        QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    } else if (words[0] == "code") {
        form->CSpinEdit1->SetValue(number(1));
    } else if (words[0] == "config") {
        QVERIFY(editor->RunConfig([&](TCfgForm& dialog) {
            dialog.XSpin->SetValue(number(1));
            dialog.YSpin->SetValue(number(2));
            // The limits are opened before the values are set, so that the old range cannot hold
            // back the new one, as in "config 12 9 0 255".
            dialog.F2Spin->SetMinValue(0);
            dialog.F1Spin->SetMaxValue(255);
            dialog.F1Spin->SetValue(number(3));
            dialog.F2Spin->SetValue(number(4));
            QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        }));
        QApplication::setActiveWindow(form);  // the offscreen platform leaves that to us
    } else if (words[0] == "load") {
        // The answer must be queued before the click: with an empty queue the scripted file dialog
        // counts as cancelled and nothing is loaded.
        editor->dialogs.Answer(editor->folder.filePath(words[1]));
        QTest::mouseClick(form->LoadBtn, Qt::LeftButton);
        // The messages pile up for the editor's whole life, so a warning from an earlier action of
        // the script fails here too.
        QVERIFY(editor->dialogs.messages.empty());
    } else {
        QFAIL(qPrintable("unknown action " + action));
    }
}

void UndoTest::CheckViewShowsTheFont() {
    const FontMap& font = form->Font();
    QCOMPARE(form->CSpinEdit1->Text(), QString::number(font.CurChar()));
    QCOMPARE(form->HexLbl->Caption(), QString::asprintf("0x%02X", font.CurChar()));
    QCOMPARE(form->Box->width(), font.CharWidth() * 10);
    // Start-up shows the top 12 of its 32 rows; any other font shows every row.
    const bool startupLayout = form->Box->height() == 120 && font.CharHeight() == 32;
    // A font of 12 rows also makes the box 120 high, but its CharHeight is 12, so it is still
    // checked.
    if (!startupLayout) QCOMPARE(form->Box->height(), font.CharHeight() * 10);
    QCOMPARE(form->Width(), font.CharWidth() * 10 + 160);
    const QImage image = form->Box->grab().toImage();
    // Samples the middle of each dot that the box shows. At start-up the image is 120 high, so row
    // 11 is the last: 12 * 10 is no longer below 120.
    for (int column = 0; column < font.CharWidth(); ++column)
        for (int row = 0; row < font.CharHeight() && row * 10 < image.height(); ++row)
            QCOMPARE(image.pixel(column * 10 + 5, row * 10 + 5),
                     font.Cell(font.CurChar(), column, row) ? kOn : kOff);
}

// clang-format off
void UndoTest::undoneToTheStartAndRedoneToTheEnd_data() {
    QTest::addColumn<QStringList>("actions");

    // The second "flip 0 0" takes back the first but is a step of its own; "flip 31 11" hits the
    // last dot visible at start-up.
    QTest::newRow("flips") << QStringList{"flip 0 0", "flip 3 4", "flip 0 0", "flip 31 11"};
    QTest::newRow("clear-and-invert") << QStringList{"invert", "flip 2 2", "clear", "invert"};
    // The inverted code 0 lies outside the new range, and only 8 x 5 of its 32 x 32 dots would
    // fit; undo must still get back to the start.
    QTest::newRow("config-cuts-the-height") << QStringList{"invert", "config 8 5 32 127", "invert"};
    QTest::newRow("load-over-a-drawing") << QStringList{"flip 1 1", "load small.imp", "flip 4 6"};
    QTest::newRow("loads-in-a-row") << QStringList{"load full.imp", "invert", "load small.imp"};
    // "clear" comes last, on code 0, where the first flip left a dot; on an empty character it
    // would be no step.
    QTest::newRow("edits-in-several-codes")
        << QStringList{"flip 0 0", "code 65", "invert", "code 66", "flip 2 3", "code 0", "clear"};
    QTest::newRow("mixed")
        << QStringList{"load small.imp", "code 40", "flip 1 2", "config 12 9 0 255",
                       "code 200", "invert", "load full.imp", "code 7", "clear"};
}
// clang-format on

void UndoTest::undoneToTheStartAndRedoneToTheEnd() {
    QFETCH(QStringList, actions);

    // Drawn without a step, so the start has dots of its own that undo must preserve.
    testing::DrawGlyph(form->Font(), 65, {"#..#", ".##.", "#..#"});
    const FontMap start = form->Font();
    for (const QString& action : actions) {
        Act(action);
        if (QTest::currentTestFailed()) return;
    }
    const FontMap end = form->Font();
    // A script whose edits cancel out would let the comparisons below pass even if undo did
    // nothing.
    QVERIFY(!Same(end, start));

    QUndoStack& stack = form->UndoStack();
    // Counted from the stack, not from the actions, because a "code" action only selects a
    // character and adds no step.
    const int steps = stack.count();
    for (int i = 0; i < steps; ++i) Press(QKeySequence::Undo);
    QCOMPARE(stack.index(), 0);
    QVERIFY(Same(form->Font(), start));
    CheckViewShowsTheFont();

    // Alternates the two redo shortcuts: Ctrl+Shift+Z on even turns, Ctrl+Y on odd ones.
    for (int i = 0; i < steps; ++i)
        Press(i % 2 ? QKeySequence(Qt::CTRL | Qt::Key_Y)
                    : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(stack.index(), steps);
    QVERIFY(Same(form->Font(), end));
    CheckViewShowsTheFont();
}

void UndoTest::undoingAFlipShowsItsCellAgain() {
    // Pixel (35, 25) lies in column 3, row 2 of character 0, the one selected at start.
    QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(35, 25));
    QCOMPARE(form->Box->grab().toImage().pixel(35, 25), kOn);
    form->CSpinEdit1->SetValue(66);  // move away: the undo brings the flipped character back

    Press(QKeySequence::Undo);
    QCOMPARE(form->Font().CurChar(), 0);
    QCOMPARE(form->Font().Cell(0, 3, 2), std::uint8_t{0});
    QCOMPARE(form->CSpinEdit1->Text(), QString("0"));
    QCOMPARE(form->Box->grab().toImage().pixel(35, 25), kOff);

    Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(form->Font().Cell(0, 3, 2), std::uint8_t{1});
    QCOMPARE(form->Box->grab().toImage().pixel(35, 25), kOn);
}

void UndoTest::undoWorksWhateverHasTheFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("character-box") << "CSpinEdit1";
    QTest::newRow("invert-button") << "InvertBtn";
    QTest::newRow("close-button") << "BitBtn1";
}

void UndoTest::undoWorksWhateverHasTheFocus() {
    QFETCH(QString, focus);
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    // A Qt text field normally takes the undo keys for its own text, so the keys go to the focused
    // widget itself, not through Press.
    QWidget* target = focus == "CSpinEdit1"  ? static_cast<QWidget*>(form->CSpinEdit1->Editor())
                      : focus == "InvertBtn" ? static_cast<QWidget*>(form->InvertBtn)
                                             : static_cast<QWidget*>(form->BitBtn1);
    target->setFocus();
    QTest::keySequence(target, QKeySequence::Undo);
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 0);
    QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 32 * 32);
    QCOMPARE(form->CSpinEdit1->Text(), QString("0"));  // the box's own text took no undo
}

void UndoTest::editsThatChangeNothingAreNoStep() {
    QTest::mouseClick(form->ClearBtn, Qt::LeftButton);  // character 0 is empty already
    QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(5, 125 - 10));  // row 11: a flip
    // Only the flip counts: clearing the empty character before it added nothing.
    QCOMPARE(form->UndoStack().count(), 1);
    QVERIFY(editor->RunConfig([](TCfgForm& dialog) {
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);  // Cancel
    }));
    QCOMPARE(form->UndoStack().count(), 1);
}

void UndoTest::eachStepKeepsOnlyWhatItChanged() {
    // Needs at least one step on the stack, as command() returns null for index -1. The cast to a
    // reference throws if the step is no EditStep.
    const auto lastStepBytes = [&] {
        const QUndoStack& stack = form->UndoStack();
        return dynamic_cast<const EditStep&>(*stack.command(stack.count() - 1)).MemoryBytes();
    };
    QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(5, 5));
    const std::size_t flip = lastStepBytes();
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    const std::size_t invert = lastStepBytes();
    Act("load full.imp");
    const std::size_t load = lastStepBytes();

    // A flip must stay small. An invert keeps two glyphs, before and after, with under 1024 bytes
    // on top. A load keeps such a pair for all 256 codes, and 80 * 1024 bytes leaves it 320 a
    // code.
    QVERIFY2(flip < 512, qPrintable(QString::number(flip)));
    QVERIFY(invert >= 2 * sizeof(GlyphBits) && invert < 2 * sizeof(GlyphBits) + 1024);
    QVERIFY(load >= 256 * 2 * sizeof(GlyphBits) && load < 80 * 1024);
}

void UndoTest::theStackStaysWithinItsMemoryBound() {
    // Two full fonts loaded in turn: every load changes all 256 codes, the
    // largest step there is, and far more of them than the stack keeps.
    QVERIFY(!editor->WriteFile("other.imp", PatternFile(32, 32, 0, 255, 3)).isEmpty());
    // The files alternate because loading the same font again would change nothing; their seeds, 2
    // and 3, make every code differ.
    for (int i = 0; i < 700; ++i) {
        editor->dialogs.Answer(editor->folder.filePath(i % 2 ? "full.imp" : "other.imp"));
        form->LoadBtnClick();
    }
    const QUndoStack& stack = form->UndoStack();
    // Equal only if the 700 loads went past the limit and the oldest steps were dropped.
    QCOMPARE(stack.count(), stack.undoLimit());
    std::size_t bytes = 0;
    for (int i = 0; i < stack.count(); ++i)
        bytes += dynamic_cast<const EditStep&>(*stack.command(i)).MemoryBytes();
    QVERIFY2(bytes < 64u * 1024 * 1024, qPrintable(QString::number(bytes)));
}

// Alt+A on an empty É builds it from the font's E and ´, as one step; on a
// letter that has dots, it says so and changes nothing.
void UndoTest::anAccentedLetterIsBuiltAsOneStep() {
    FontMap& font = form->Font();
    font.ApplySettings(6, 9, 65, 201, 0);
    // É, code 201, has to be empty, or Alt+A refuses to build it.
    for (int code = 65; code <= 201; ++code) font.ClearCode(code);
    testing::DrawGlyph(
        font, 69,
        {"......", "......", "......", "####..", "#.....", "###...", "#.....", "####..", "......"});
    testing::DrawGlyph(
        font, 180,
        {"..#...", ".#....", "......", "......", "......", "......", "......", "......", "......"});
    form->SelectCode(201);
    Press(QKeySequence(Qt::ALT | Qt::Key_A));
    // The accent fills rows 0 and 1 and the E rows 3 to 7, so both appear where they were drawn,
    // with row 2 blank between them.
    QCOMPARE(testing::GlyphRows(font, 201, 6, 9),
             (testing::Rows{"..#...", ".#....", "......", "####..", "#.....", "###...", "#.....",
                            "####..", "......"}));
    // The glyphs above were drawn without steps, so this one is the build.
    QCOMPARE(form->UndoStack().count(), 1);
    QCOMPARE(form->UndoStack().undoText(), QString("Build É from E + ´"));
    Press(QKeySequence(Qt::ALT | Qt::Key_A));  // it has dots now
    QCOMPARE(form->UndoStack().count(), 1);
    QCOMPARE(editor->dialogs.messages.back().text,
             QString("Code 201 has dots already; it stays as it is."));
    Press(QKeySequence::Undo);
    QCOMPARE(testing::CountSetCells(font, 201), 0);
}

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
