// The editor's windows as a workspace: a font the editor's grid cannot show
// whole opens the Font window and the glyph editor side by side, and every
// window comes back where the user left it when the editor starts again.
#include <QScreen>
#include <QTest>

#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/KeyList.h"
#include "ui/toolkit/Form.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// One glyph, enough for the font to load: its box, BBX 4 5 0 0, is four dots wide and five high,
// so BITMAP has five rows, and CHARS must agree with the number of STARTCHAR blocks.
const QByteArray kSmallBdf =
    "STARTFONT 2.1\n"
    "FONT -test-small-medium-r-normal--7-70-75-75-c-50-iso10646-1\n"
    "SIZE 7 75 75\nFONTBOUNDINGBOX 5 7 0 -1\n"
    "STARTPROPERTIES 2\nFONT_ASCENT 6\nFONT_DESCENT 1\nENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR E\nENCODING 69\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
    "F0\n80\nE0\n80\nF0\nENDCHAR\n"
    "ENDFONT\n";

// A in GNU Unifont's .hex form: 8 x 16, a row a byte.
const QByteArray kHex = "0041:0000000018242442427E424242420000\n";

const QByteArray kImageMap = "' 3, 2, 65, 65\r\nFONT  DATA  $02, $01, $02\r\n";

QString Describe(const QRect& frame) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.width())
        .arg(frame.height());
}

}  // namespace

class WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs each test with the slot of the same name plus _data and runs the test once for
    // every row made there.
    void sideBySideFindsRoomAroundTheEditor_data();
    void sideBySideFindsRoomAroundTheEditor();
    void aFontAsItIsOpensItsWindowsSideBySide_data();
    void aFontAsItIsOpensItsWindowsSideBySide();
    void aMovedWindowComesBackAfterARestart_data();
    void aMovedWindowComesBackAfterARestart();
};

// On the offscreen platform's screen of 800 x 600, two windows placed around
// an editor window: beside it where there is room, else below or above it,
// shrunk to fit, and over it only where the screen has no room besides.
void WorkspaceTest::sideBySideFindsRoomAroundTheEditor_data() {
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QSize>("size");      // of each window before it is placed
    QTest::addColumn<QString>("stands");  // where both stand against the editor
    // The editor takes columns 0 to 149, which leaves 650 of the 800: two windows of 300 fit in
    // one row at their full size.
    QTest::newRow("room-to-the-right") << QRect(0, 0, 150, 100) << QSize(300, 200) << "right";
    // The 500 columns on the left are too few for two windows of 300 in a row, so they have to
    // shrink or stand one above the other; the test accepts either.
    QTest::newRow("room-to-the-left") << QRect(500, 0, 300, 600) << QSize(300, 200) << "left";
    // Only 50 columns are free on each side, less than the minimum width of 200, but the 500 rows
    // under the editor are free.
    QTest::newRow("room-below") << QRect(50, 0, 700, 100) << QSize(300, 200) << "below";
    QTest::newRow("room-above") << QRect(50, 500, 700, 100) << QSize(300, 200) << "above";
    // A height of 700 is more than the screen's 600, so keeping the size would fail the check that
    // both frames lie inside the area.
    QTest::newRow("shrunk-to-the-room") << QRect(0, 0, 150, 100) << QSize(500, 700) << "right";
    QTest::newRow("no-room-beside") << QRect(0, 0, 800, 600) << QSize(300, 200) << "over";
}

void WorkspaceTest::sideBySideFindsRoomAroundTheEditor() {
    QFETCH(QRect, editor);
    QFETCH(QSize, size);
    QFETCH(QString, stands);
    QWidget anchor, left, right;
    anchor.setGeometry(editor);
    for (QWidget* window : {&left, &right}) {
        // The minimum is the floor for any shrinking, and the last check of the loop below repeats
        // its numbers: change both together.
        window->setMinimumSize(200, 150);
        window->resize(size);
    }
    PlaceSideBySide(left, right, anchor);
    const QRect area = anchor.screen()->availableGeometry();
    const QRect first = left.frameGeometry(), second = right.frameGeometry();
    const QString placed = Describe(first) + " and " + Describe(second);
    QVERIFY2(!first.intersects(second), qPrintable(placed));
    QVERIFY2(area.contains(first) && area.contains(second), qPrintable(placed));
    for (const QRect& window : {first, second}) {
        // right() and bottom() are the last column and row inside a QRect, hence the strict
        // comparisons: an editor at 0 and 150 wide has right() 149, so a window may start at 150.
        // The word "over" matches no case and puts no condition on the place.
        const bool where = stands == "right"   ? window.left() > editor.right()
                           : stands == "left"  ? window.right() < editor.left()
                           : stands == "below" ? window.top() > editor.bottom()
                           : stands == "above" ? window.bottom() < editor.top()
                                               : true;
        QVERIFY2(where, qPrintable(placed + " not " + stands + " of " + Describe(editor)));
        // Placing may shrink a window but not enlarge it, even where there is room to spare.
        QVERIFY(window.width() <= size.width() && window.height() <= size.height());
        QVERIFY(window.width() >= 200 && window.height() >= 150);
    }
}

void WorkspaceTest::aFontAsItIsOpensItsWindowsSideBySide_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");  // whether the two windows open by themselves
    QTest::newRow("bdf") << "small.bdf" << kSmallBdf << true;
    QTest::newRow("hex") << "a.hex" << kHex << true;
    QTest::newRow("image-map") << "a.imp" << kImageMap << false;
}

void WorkspaceTest::aFontAsItIsOpensItsWindowsSideBySide() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    testing::EditorUnderTest editor;
    QVERIFY(editor.Exposed());
    QApplication::setActiveWindow(&editor.form);
    // The answer is given before the key is sent, since the command asks for its file while the
    // key is being handled.
    editor.dialogs.Answer(editor.WriteFile(name, bytes));
    QTest::keySequence(&editor.form, QKeySequence(Qt::CTRL | Qt::Key_O));
    // A message here would mean that opening the file met a problem, and the checks on the windows
    // below would then say nothing about placement.
    QVERIFY(editor.dialogs.messages.empty());

    auto* fontWindow = editor.form.findChild<FontWindow*>();
    auto* glyphEditor = editor.form.findChild<GlyphEditor*>();
    // A window may be absent or merely hidden; both count as not opened. The return ends this row,
    // as the checks below need both windows.
    if (!opens) {
        QVERIFY(!fontWindow || !fontWindow->isVisible());
        QVERIFY(!glyphEditor || !glyphEditor->isVisible());
        return;
    }
    QVERIFY(fontWindow && glyphEditor);
    QVERIFY(QTest::qWaitForWindowExposed(fontWindow));
    QVERIFY(QTest::qWaitForWindowExposed(glyphEditor));
    const QRect font = fontWindow->frameGeometry();
    const QRect glyph = glyphEditor->frameGeometry();
    QVERIFY2(!font.intersects(glyph), qPrintable(Describe(font) + " and " + Describe(glyph)));
    const QRect area = editor.form.screen()->availableGeometry();
    QVERIFY2(area.contains(font) && area.contains(glyph),
             qPrintable(Describe(font) + " and " + Describe(glyph) + " in " + Describe(area)));
    // The glyph editor is where the user draws next.
    QTRY_VERIFY(glyphEditor->isActiveWindow());
}

void WorkspaceTest::aMovedWindowComesBackAfterARestart_data() {
    // The name selects a branch of the open lambda in the test; a name without a branch there
    // yields null and fails the row.
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::newRow("font-window") << "FontWindow" << int(Qt::Key_F2);
    QTest::newRow("key-list") << "KeyList" << int(Qt::Key_F1);
    QTest::newRow("glyph-editor") << "GlyphEditor" << int(Qt::Key_F4);
}

void WorkspaceTest::aMovedWindowComesBackAfterARestart() {
    QFETCH(QString, window);
    QFETCH(int, key);
    // Declared ahead of both editors so that the folder outlives them: it is deleted when this
    // object goes, and the second editor has to find in it what the first one left.
    QTemporaryDir settings;
    QVERIFY(settings.isValid());
    const auto useSettings = [&](testing::EditorUnderTest&) {
        testing::EditorUnderTest::UseSettingsIn(settings.path());
    };
    // Failures come back as null for the caller to check, because QVERIFY returns without a value
    // and cannot stand in a lambda that returns a pointer.
    const auto open = [&](testing::EditorUnderTest& editor) -> QWidget* {
        if (!editor.Exposed()) return nullptr;
        QApplication::setActiveWindow(&editor.form);
        QTest::keyClick(&editor.form, Qt::Key(key));
        QWidget* shown = nullptr;
        if (window == "FontWindow") shown = editor.form.findChild<FontWindow*>();
        if (window == "KeyList") shown = editor.form.findChild<KeyListWindow*>();
        if (window == "GlyphEditor") shown = editor.form.findChild<GlyphEditor*>();
        return shown && QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
    };

    const QRect moved(37, 41, 420, 330);
    QPoint editorPlace;
    {
        testing::EditorUnderTest editor(useSettings);
        QWidget* shown = open(editor);
        QVERIFY(shown);
        // If the window opened at this very place by default, finding it there after the restart
        // would prove nothing.
        QVERIFY(shown->geometry() != moved);
        shown->setGeometry(moved);
        // The window system may apply a new geometry later, so this waits for it; leaving the
        // block sooner could end the editor with the old place.
        QTRY_COMPARE(shown->geometry(), moved);
        // The offset is relative, to leave the place the editor chose for itself, and the position
        // is read back so that the comparison uses where the window really went.
        editor.form.move(editor.form.pos() + QPoint(-23, 17));
        editorPlace = editor.form.pos();
    }
    {
        // The first editor was destroyed at the end of its block and nothing here saves
        // explicitly, so the places must have been written by then.
        testing::EditorUnderTest again(useSettings);
        QWidget* shown = open(again);
        QVERIFY(shown);
        QCOMPARE(shown->geometry(), moved);
        QCOMPARE(again.form.pos(), editorPlace);
    }

    // Another user's settings (none yet) place the window as on a first run.
    testing::EditorUnderTest fresh;
    QWidget* first = open(fresh);
    QVERIFY(first);
    QVERIFY(first->geometry() != moved);
}

QTEST_MAIN(WorkspaceTest)
#include "WorkspaceTest.moc"
