/*
 * Checks what the editor does with a font file it is given at start: a good file is shown, and one
 * that cannot be opened or loaded gives one warning and leaves the default font. Each test passes
 * EditorUnderTest a callback that calls OpenAtStart, then compares the font, the controls, the
 * title and the recorded messages. A QTRY_COMPARE comes first, since it runs the event loop until
 * the open has taken effect.
 */
#include <QTest>
#include <memory>

#include "tests/support/Glyph.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/EditorUnderTest.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {
const QByteArray kWorkedExample = QByteArray::fromStdString(dotsmith::testing::kWorkedExample);
}

class StartupFileTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheFileAsLoadWould();
    void refusedFilesWarnAndKeepTheDefaults_data();
    void refusedFilesWarnAndKeepTheDefaults();
};

void StartupFileTest::opensTheFileAsLoadWould() {
    testing::EditorUnderTest editor([](testing::EditorUnderTest& editor) {
        editor.form.OpenAtStart(editor.WriteFile("glyphs.imp", kWorkedExample));
    });
    QVERIFY(editor.Exposed());
    TMainForm& form = editor.form;
    QTRY_COMPARE(form.Font().CharWidth(), 3);
    QCOMPARE(form.Font().CharHeight(), 10);
    QCOMPARE(form.Font().FirstChar(), 65);
    QCOMPARE(form.Font().CurChar(), 65);
    QCOMPARE(form.CSpinEdit1->Text(), QString("65"));
    QCOMPARE(form.HexLbl->Caption(), QString("0x41"));
    // A dot is 10 x 10 pixels, so 3 x 10 dots fill 30 x 100 and pixel (5, 5) is the middle of the
    // first.
    QCOMPARE(form.Box->size(), QSize(30, 100));
    QCOMPARE(form.Box->grab().toImage().pixel(5, 5), qRgb(0, 0, 0));  // column 0, row 0
    // Qt returns its [*] placeholder unreplaced here, whether the window is modified or not.
    QCOMPARE(form.windowTitle(), QString("Dotsmith   glyphs.imp[*]"));
    QVERIFY(!form.isWindowModified());
    QCOMPARE(form.UndoStack().count(), 0);
    QVERIFY(editor.dialogs.messages.empty());
}

void StartupFileTest::refusedFilesWarnAndKeepTheDefaults_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "Unable to open %1!";
    QTest::newRow("width-40") << QByteArray("' 40, 8, 0, 1\r\n")
                              << "Unable to load %1: its character width 40 is outside 1 to 32.";
}

void StartupFileTest::refusedFilesWarnAndKeepTheDefaults() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QString path;
    testing::EditorUnderTest editor([&](testing::EditorUnderTest& editor) {
        // The folder belongs to the editor, so the path is known only in here; the expected
        // message needs it later.
        path = content.isEmpty() ? editor.folder.filePath("missing.imp")
                                 : editor.WriteFile("bad.imp", content);
        editor.form.OpenAtStart(path);
    });
    QVERIFY(editor.Exposed());
    QTRY_COMPARE(editor.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(editor.dialogs.messages[0].text, message.arg(path));
    QCOMPARE(editor.dialogs.messages[0].caption, QString("Load Image Map"));
    const FontMap& font = editor.form.Font();
    QCOMPARE(font.CharWidth(), 32);
    QCOMPARE(font.CharHeight(), 32);
    QCOMPARE(font.LastChar(), 255);
    QCOMPARE(editor.form.Box->size(), QSize(320, 120));
    QCOMPARE(editor.form.windowTitle(), QString("Dotsmith   bitmap fonts for small machines[*]"));
}

QTEST_MAIN(StartupFileTest)
#include "StartupFileTest.moc"
