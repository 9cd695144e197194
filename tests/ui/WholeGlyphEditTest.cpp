// The editor's whole-glyph keys on an image map, whose codes keep cells
// beyond the corner in use: Shift, Flip and Invert change the corner alone,
// Clear, Cut and Paste empty the code as Clear always has; each is one step
// that Undo takes back whole.
#include <QClipboard>
#include <QTest>
#include <memory>

#include "tests/support/Glyph.h"
#include "tests/ui/EditorUnderTest.h"

using namespace dotsmith;
using namespace dotsmith::ui;
using testing::Rows;

namespace {

const Rows kGlyph = {"##..", "#...", "#..#"};
// Cells outside the 4 x 3 corner in use, left from a larger cell size.
const QList<QPoint> kHidden = {{10, 5}, {3, 20}, {31, 31}};

}  // namespace

class WholeGlyphEditTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hiddenCellsFollowTheEdit_data();
    void hiddenCellsFollowTheEdit();

private:
    int HiddenSet() const {
        int set = 0;
        for (const QPoint& cell : kHidden) set += form->Font().Cell(65, cell.x(), cell.y()) != 0;
        return set;
    }

    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void WholeGlyphEditTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
    form->Font().SetSize(4, 3);
    form->Font().SetRange(65, 90);
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(65);
    testing::DrawGlyph(form->Font(), 65, kGlyph);
    for (const QPoint& cell : kHidden) form->Font().SetCell(65, cell.x(), cell.y(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral(".#\n#.\n"));
}

void WholeGlyphEditTest::cleanup() {
    editor.reset();
}

void WholeGlyphEditTest::hiddenCellsFollowTheEdit_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Rows>("corner");  // the corner in use after the edit
    QTest::addColumn<bool>("keepsHidden");
    QTest::newRow("shift-left") << QKeySequence(Qt::ALT | Qt::Key_Left)
                                << Rows{"#...", "....", "..#."} << true;
    QTest::newRow("shift-down") << QKeySequence(Qt::ALT | Qt::Key_Down)
                                << Rows{"....", "##..", "#..."} << true;
    QTest::newRow("flip-left-to-right")
        << QKeySequence(Qt::ALT | Qt::Key_H) << Rows{"..##", "...#", "#..#"} << true;
    QTest::newRow("flip-top-to-bottom")
        << QKeySequence(Qt::ALT | Qt::Key_V) << Rows{"#..#", "#...", "##.."} << true;
    QTest::newRow("invert") << QKeySequence(Qt::ALT | Qt::Key_I) << Rows{"..##", ".###", ".##."}
                            << true;
    QTest::newRow("clear") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << Rows(3, "....") << false;
    QTest::newRow("cut") << QKeySequence(QKeySequence::Cut) << Rows(3, "....") << false;
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste) << Rows{".#..", "#...", "...."}
                           << false;
}

void WholeGlyphEditTest::hiddenCellsFollowTheEdit() {
    QFETCH(QKeySequence, keys);
    QFETCH(Rows, corner);
    QFETCH(bool, keepsHidden);
    const FontMap before = form->Font();
    QTest::keySequence(form, keys);
    QCOMPARE(testing::GlyphRows(form->Font(), 65, 4, 3), corner);
    QCOMPARE(HiddenSet(), keepsHidden ? int(kHidden.size()) : 0);
    QCOMPARE(form->UndoStack().count(), 1);
    QTest::keySequence(form, QKeySequence::Undo);
    QVERIFY(testing::SameFont(form->Font(), before));
}

QTEST_MAIN(WholeGlyphEditTest)
#include "WholeGlyphEditTest.moc"
