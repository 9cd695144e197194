// The editor's keys for whole glyphs (copy, cut, paste, shift, flip) and for
// moving between codes, pressed as a user would, from any control.
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "imagemap/TextPicture.h"
#include "tests/support/Glyph.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/KeyList.h"

using namespace dotsmith;
using namespace dotsmith::ui;
using testing::Rows;

namespace {

// The comparison in Painted() covers the whole QRgb value, alpha included, so a cell reads as set
// only where the grid draws opaque black.
const QRgb kOn = qRgb(0, 0, 0);

// An asymmetric glyph in the 4 x 3 corner in use.
const Rows kGlyph = {"##..", "#...", "#..#"};

}  // namespace

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so a row
// starts with a new editor showing code 65. The tests compare two views of the glyph: Shown()
// reads the font's data, Painted() reads the pixels of the grid. Checking both catches an edit
// that reaches the font but not the screen.
class GlyphKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copyAndPasteBetweenCodes_data();
    void copyAndPasteBetweenCodes();
    void pastedTextBecomesTheGlyph_data();
    void pastedTextBecomesTheGlyph();
    void cutCopiesAndClears();
    void shiftAndFlip_data();
    void shiftAndFlip();
    void codeKeysMoveThroughTheRange_data();
    void codeKeysMoveThroughTheRange();
    void theCharacterBoxKeepsItsOwnKeys();
    void buttonTooltipsNameTheirKeys();
    void theKeyListShowsEveryKey();

private:
    // The target matters: keys sent to the character box's line edit must still act on the glyph,
    // although a line edit has its own use for Copy, Paste and the arrows.
    void Press(QWidget* target, const QKeySequence& keys) { QTest::keySequence(target, keys); }
    void Press(const QKeySequence& keys) { Press(form, keys); }
    // Follows the font's current character, so a test that moves to another code reads that code's
    // glyph without naming it.
    Rows Shown(int width, int height) {
        return testing::GlyphRows(form->Font(), form->Font().CurChar(), width, height);
    }
    // The grid's pixels, cell by cell, as rows of '#' and '.'.
    Rows Painted(int width, int height) {
        // grab() renders the widget into a pixmap instead of reading the screen. The sampling
        // below counts image pixels, so it relies on a device pixel ratio of 1.
        const QImage image = form->Box->grab().toImage();
        Rows rows(height, std::string(width, '.'));
        // Cells are 10 pixels square and are sampled at their middle: column 3 of row 2 is read at
        // (35, 25).
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (image.pixel(column * 10 + 5, row * 10 + 5) == kOn) rows[row][column] = '#';
        return rows;
    }

    // Owns the whole editor, the form included.
    std::unique_ptr<testing::EditorUnderTest> editor;
    // Points into *editor, so it may be used only between init() and cleanup().
    TMainForm* form = nullptr;
};

// A failed check here makes Qt Test skip the test function. The range is set before the box is
// given 65, and the layout is applied once the new size is known.
void GlyphKeysTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
    form->Font().SetSize(4, 3);
    form->Font().SetRange(65, 90);
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(65);
    // DrawGlyph() is handed only the font, not the form, hence the explicit repaint after it.
    testing::DrawGlyph(form->Font(), 65, kGlyph);
    form->Box->repaint();
    // The clipboard belongs to the application and outlives the editor, so an earlier test's glyph
    // would otherwise still be there to paste.
    QGuiApplication::clipboard()->clear();
}

void GlyphKeysTest::cleanup() {
    editor.reset();
}

// The glyph is copied from a 4 x 3 font and keeps its top left corner in place: extra cells come
// out clear, and cells that don't fit are dropped.
void GlyphKeysTest::copyAndPasteBetweenCodes_data() {
    QTest::addColumn<int>("width");  // of the font the glyph is pasted into
    QTest::addColumn<int>("height");
    QTest::addColumn<Rows>("pasted");
    QTest::newRow("same-size") << 4 << 3 << kGlyph;
    QTest::newRow("larger-cell") << 6 << 5
                                 << Rows{"##....", "#.....", "#..#..", "......", "......"};
    // Only columns 0 and 1 of rows 0 and 1 fit, so "##.." becomes "##" and "#..." becomes "#.".
    QTest::newRow("smaller-cell-clips") << 2 << 2 << Rows{"##", "#."};
}

void GlyphKeysTest::copyAndPasteBetweenCodes() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Rows, pasted);
    form->CSpinEdit1->Editor()->setFocus();  // the character box takes the keys for the glyph
    Press(form->CSpinEdit1->Editor(), QKeySequence::Copy);
    // The copy offers two forms at once: plain text for other programs, equal to what
    // ShowCharacters() gives for code 65, and the editor's own MIME type.
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(),
             ShowCharacters(form->Font(), {65}));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(GlyphClipboard::kGlyphMimeType));

    form->Font().SetSize(width, height);
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(70);
    // The target starts solid so that the paste has to clear cells as well as set them. In the 6 x
    // 5 case 30 cells are set beforehand and 5 afterwards.
    testing::DrawGlyph(form->Font(), 70, Rows(height, std::string(width, '#')));
    Press(form->CSpinEdit1->Editor(), QKeySequence::Paste);
    QCOMPARE(form->CSpinEdit1->Text(), QString("70"));  // the box's text took no paste
    QCOMPARE(Shown(width, height), pasted);
    QCOMPARE(Painted(width, height), pasted);

    // One undo must bring back the solid block, so the whole paste has to be a single step.
    Press(QKeySequence::Undo);
    QCOMPARE(Shown(width, height), Rows(height, std::string(width, '#')));
}

void GlyphKeysTest::pastedTextBecomesTheGlyph_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("glyph");  // the 4 x 3 glyph after the paste
    // The heading line is not taken as part of the picture; only the three rows below it land in
    // the glyph.
    QTest::newRow("show-output") << "66 0x42\n.##.\n#..#\n.##.\n" << Rows{".##.", "#..#", ".##."};
    // A space counts as a clear cell, and both the ends of short rows and the absent third row are
    // cleared, not left as they were.
    QTest::newRow("spaces-and-short-rows") << "#\n # \n" << Rows{"#...", ".#..", "...."};
    QTest::newRow("larger-picture-is-clipped") << "######\n######\n######\n######\n"
                                               << Rows{"####", "####", "####"};
    QTest::newRow("no-picture-changes-nothing") << "Hello, world" << kGlyph;
    QTest::newRow("empty-changes-nothing") << "" << kGlyph;
}

void GlyphKeysTest::pastedTextBecomesTheGlyph() {
    QFETCH(QString, text);
    QFETCH(Rows, glyph);
    QGuiApplication::clipboard()->setText(text);
    const int steps = form->UndoStack().count();
    Press(QKeySequence::Paste);
    QCOMPARE(Shown(4, 3), glyph);
    QCOMPARE(Painted(4, 3), glyph);
    // A paste that leaves the glyph alone must not add an empty undo step. The expected count
    // comes from the data: a row whose result is kGlyph expects none, the others exactly one.
    QCOMPARE(form->UndoStack().count(), steps + (glyph == kGlyph ? 0 : 1));
}

// The first undo takes back the paste into 66 and the second the cut from 65. Moving to 66 must
// therefore add no step of its own, and undoing the cut must also return to the code it changed.
void GlyphKeysTest::cutCopiesAndClears() {
    Press(QKeySequence::Cut);
    QCOMPARE(Shown(4, 3), Rows(3, "...."));
    QCOMPARE(testing::CountSetCells(form->Font(), 65), 0);
    form->CSpinEdit1->SetValue(66);
    Press(QKeySequence::Paste);
    QCOMPARE(Shown(4, 3), kGlyph);
    Press(QKeySequence::Undo);
    Press(QKeySequence::Undo);
    QCOMPARE(form->Font().CurChar(), 65);
    QCOMPARE(Shown(4, 3), kGlyph);
}

// Shifts don't wrap: with Alt+Left, "#..#" loses its first dot and becomes "..#.", and the column
// or row left open comes in clear.
void GlyphKeysTest::shiftAndFlip_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Rows>("glyph");
    QTest::newRow("alt-left") << QKeySequence(Qt::ALT | Qt::Key_Left)
                              << Rows{"#...", "....", "..#."};
    QTest::newRow("alt-right") << QKeySequence(Qt::ALT | Qt::Key_Right)
                               << Rows{".##.", ".#..", ".#.."};
    QTest::newRow("alt-up") << QKeySequence(Qt::ALT | Qt::Key_Up) << Rows{"#...", "#..#", "...."};
    QTest::newRow("alt-down") << QKeySequence(Qt::ALT | Qt::Key_Down)
                              << Rows{"....", "##..", "#..."};
    QTest::newRow("alt-h") << QKeySequence(Qt::ALT | Qt::Key_H) << Rows{"..##", "...#", "#..#"};
    QTest::newRow("alt-v") << QKeySequence(Qt::ALT | Qt::Key_V) << Rows{"#..#", "#...", "##.."};
}

void GlyphKeysTest::shiftAndFlip() {
    QFETCH(QKeySequence, keys);
    QFETCH(Rows, glyph);
    // Runs the key once from the form and once from the character box. The undo at the end of each
    // pass restores kGlyph, which the next pass needs as its start.
    for (QWidget* target :
         {static_cast<QWidget*>(form), static_cast<QWidget*>(form->CSpinEdit1->Editor())}) {
        target->setFocus();
        Press(target, keys);
        QCOMPARE(Shown(4, 3), glyph);
        QCOMPARE(Painted(4, 3), glyph);
        Press(QKeySequence::Undo);
        QCOMPARE(Shown(4, 3), kGlyph);
        QCOMPARE(Painted(4, 3), kGlyph);
    }
    // The box must not have taken the arrows as steps of its value, or the letters as text.
    QCOMPARE(form->CSpinEdit1->Text(), QString("65"));
}

// The limits 65 and 90 are the range set in init(). At either end the key stays put and does not
// wrap round.
void GlyphKeysTest::codeKeysMoveThroughTheRange_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("reached");
    QTest::newRow("next") << 70 << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << 71;
    QTest::newRow("next-stops-at-the-last")
        << 90 << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << 90;
    QTest::newRow("previous") << 70 << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << 69;
    QTest::newRow("previous-stops-at-the-first")
        << 65 << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << 65;
    QTest::newRow("first") << 70 << QKeySequence(Qt::CTRL | Qt::Key_Home) << 65;
    QTest::newRow("last") << 70 << QKeySequence(Qt::CTRL | Qt::Key_End) << 90;
}

void GlyphKeysTest::codeKeysMoveThroughTheRange() {
    QFETCH(int, start);
    QFETCH(QKeySequence, keys);
    QFETCH(int, reached);
    form->CSpinEdit1->SetValue(start);
    form->CSpinEdit1->Editor()->setFocus();
    Press(form->CSpinEdit1->Editor(), keys);
    // The font, the box, the hexadecimal label and the grid must all agree on the code reached;
    // for 71 the label reads 0x47.
    QCOMPARE(form->Font().CurChar(), reached);
    QCOMPARE(form->CSpinEdit1->Text(), QString::number(reached));
    QCOMPARE(form->HexLbl->Caption(), QString::asprintf("0x%02X", reached));
    QCOMPARE(Painted(4, 3), Shown(4, 3));
}

// Digits, arrows and plain Home and End still edit the character box.
void GlyphKeysTest::theCharacterBoxKeepsItsOwnKeys() {
    form->Font().SetRange(0, 255);  // so that each digit typed stays in the range
    QLineEdit* box = form->CSpinEdit1->Editor();
    box->setFocus();
    // With the old text selected, the first digit replaces it; otherwise the digits would join the
    // "65" already there.
    box->selectAll();
    QTest::keyClicks(box, "70");
    QCOMPARE(form->Font().CurChar(), 70);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(form->Font().CurChar(), 71);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(form->Font().CurChar(), 70);
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(box->cursorPosition(), 0);
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->cursorPosition(), 2);
    // Home and End moved only the text cursor; with Ctrl they would have gone to the first or last
    // code.
    QCOMPARE(form->Font().CurChar(), 70);
}

void GlyphKeysTest::buttonTooltipsNameTheirKeys() {
    const QList<QPair<QPushButton*, QString>> buttons = {
        {form->LoadBtn, "Ctrl+O"},  {form->SaveBtn, "Ctrl+Shift+S"},
        {form->InvertBtn, "Alt+I"}, {form->ClearBtn, "Ctrl+Del"},
        {form->CfgBtn, "F3"},       {form->BitBtn1, "Alt+C"}};
    for (const auto& [button, keys] : buttons)
        QVERIFY2(button->toolTip().contains(keys), qPrintable(button->toolTip()));
    Press(QKeySequence(Qt::ALT | Qt::Key_I));
    QCOMPARE(Shown(4, 3), Rows({"..##", ".###", ".##."}));
    Press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QCOMPARE(testing::CountSetCells(form->Font(), 65), 0);
}

void GlyphKeysTest::theKeyListShowsEveryKey() {
    Press(QKeySequence(Qt::Key_F1));
    // findChild() searches the form's own object tree, so the window has to be parented to the
    // form to be found.
    KeyListWindow* keys = form->findChild<KeyListWindow*>();
    QVERIFY(keys && keys->isVisible());
    const QList<KeyHelp> table = form->KeyTable();
    QCOMPARE(keys->Table->rowCount(), table.size());
    // Checks from the actions towards the list: each shortcut of an action added to the form must
    // occur in the first column of some row. Portable text keeps names such as "Ctrl" the same on
    // each platform.
    for (const QAction* action : form->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            bool listed = false;
            for (int row = 0; row < keys->Table->rowCount(); ++row)
                listed = listed || keys->Table->item(row, 0)->text().contains(
                                       key.toString(QKeySequence::PortableText));
            QVERIFY2(listed, qPrintable(key.toString()));
        }
    // The manual's KEYS are this list, word for word and nothing besides:
    // one source, which it cannot drift from.
    QString manualKeys = QStringLiteral("# KEYS\n\n");
    // The two-argument arg() fills both places in one pass, so a percent sign and digit within the
    // key text is not taken for a place marker.
    for (const KeyHelp& key : table)
        manualKeys += QStringLiteral("*%1*\n\t%2\n\n").arg(key.keys, key.meaning);
    // The start of the next heading closes the expected text, so an extra entry after the last one
    // in the manual makes the search fail.
    manualKeys += QStringLiteral("# ");
    QFile file(DOTSMITH_MANUAL);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(QString::fromUtf8(file.readAll()).contains(manualKeys),
             qPrintable(QStringLiteral("%1 should hold:\n%2").arg(DOTSMITH_MANUAL, manualKeys)));
}

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(GlyphKeysTest)
#include "GlyphKeysTest.moc"
