// The editor's windows as a workspace: a font the editor's grid cannot show
// whole opens the Font window and the glyph editor side by side, and every
// window comes back where the user left it when the editor starts again.
#include <QScreen>
#include <QTest>

#include "tests/ui/EditorUnderTest.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/KeyList.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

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
    void aFontAsItIsOpensItsWindowsSideBySide_data();
    void aFontAsItIsOpensItsWindowsSideBySide();
    void aMovedWindowComesBackAfterARestart_data();
    void aMovedWindowComesBackAfterARestart();
};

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
    editor.dialogs.Answer(editor.WriteFile(name, bytes));
    QTest::keySequence(&editor.form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(editor.dialogs.messages.empty());

    auto* fontWindow = editor.form.findChild<FontWindow*>();
    auto* glyphEditor = editor.form.findChild<GlyphEditor*>();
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
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::newRow("font-window") << "FontWindow" << int(Qt::Key_F2);
    QTest::newRow("key-list") << "KeyList" << int(Qt::Key_F1);
    QTest::newRow("glyph-editor") << "GlyphEditor" << int(Qt::Key_F4);
}

void WorkspaceTest::aMovedWindowComesBackAfterARestart() {
    QFETCH(QString, window);
    QFETCH(int, key);
    QTemporaryDir settings;
    QVERIFY(settings.isValid());
    const auto useSettings = [&](testing::EditorUnderTest&) {
        testing::EditorUnderTest::UseSettingsIn(settings.path());
    };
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
        QVERIFY(shown->geometry() != moved);
        shown->setGeometry(moved);
        QTRY_COMPARE(shown->geometry(), moved);
        editor.form.move(editor.form.pos() + QPoint(-23, 17));
        editorPlace = editor.form.pos();
    }
    {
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
