// The editor keeps its unsaved font in a recovery file: a killed editor's
// changes come back at the next start, a save or a close keeps nothing, and
// two editors never share a file.
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QTest>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/Recovery.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

std::string Written(const FontMap& font) {
    std::ostringstream text;
    WriteImageMap(text, font);
    return text.str();
}

QStringList RecoveryFiles() {
    return QDir(Recovery::Folder()).entryList({QStringLiteral("*.imp")}, QDir::Files);
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aKilledEditorsChangesComeBack_data();
    void aKilledEditorsChangesComeBack();
    void aSaveOrACloseKeepsNothing();
    void twoEditorsKeepTheirOwnFiles();

private:
    QTemporaryDir home;  // the recovery folder's, for this test and its child
};

void RecoveryTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("dotsmith-recovery-test"));
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
}

void RecoveryTest::init() {
    QDir(Recovery::Folder()).removeRecursively();
}

void RecoveryTest::aKilledEditorsChangesComeBack_data() {
    QTest::addColumn<bool>("withFile");
    QTest::newRow("untitled") << false;
    QTest::newRow("a-file") << true;
}

void RecoveryTest::aKilledEditorsChangesComeBack() {
    QFETCH(bool, withFile);
    const QString file = testing::WriteFile(home, QStringLiteral("glyphs.imp"),
                                            QByteArray::fromStdString(testing::kWorkedExample));
    QProcess child;
    child.setProgram(QStringLiteral(DOTSMITH_RECOVERY_CHILD));
    if (withFile) child.setArguments({file});
    child.start();
    QVERIFY(child.waitForStarted());
    QByteArray printed;
    while (!printed.endsWith("written\n") && child.waitForReadyRead(30000))
        printed += child.readAllStandardOutput();
    QVERIFY2(printed.endsWith("written\n"), printed.constData());
    kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    const std::string edited = printed.chopped(8).toStdString();
    QCOMPARE(RecoveryFiles().size(), 1);

    testing::EditorUnderTest editor([&](testing::EditorUnderTest& e) {
        e.dialogs.AnswerRecover(true);
        if (withFile) e.form.OpenAtStart(file);
    });
    QVERIFY(editor.Exposed());
    QTRY_COMPARE(editor.dialogs.recoveries.size(), std::size_t{1});
    const QString question = editor.dialogs.recoveries[0].text;
    QVERIFY2(question.startsWith("Recover unsaved changes?"), qPrintable(question));
    QVERIFY2(question.contains(withFile ? "\"" + file + "\"" : "an untitled font"),
             qPrintable(question));
    QCOMPARE(Written(editor.form.Font()), edited);
    QVERIFY(editor.form.isWindowModified());
    QCOMPARE(editor.form.FileName(), withFile ? file : QString());
    QCOMPARE(editor.form.UndoStack().count(), 1);
    // One step back is the file as it is on disk.
    editor.form.Undo();
    if (withFile) QCOMPARE(Written(editor.form.Font()), std::string(testing::kWorkedExample));
    QVERIFY(!editor.form.isWindowModified());
    // The old file is gone, and this editor keeps nothing once the font is clean.
    QCOMPARE(RecoveryFiles(), QStringList());
}

void RecoveryTest::aSaveOrACloseKeepsNothing() {
    testing::EditorUnderTest editor;
    QVERIFY(editor.Exposed());
    editor.form.BoxMouseDown(1, 1);
    QTRY_VERIFY(QFile::exists(editor.form.RecoveryData().Path()));  // within about a second
    editor.dialogs.Answer(editor.folder.filePath(QStringLiteral("saved.imp")));
    QVERIFY(editor.form.SaveToCurrentFile());
    QVERIFY(!QFile::exists(editor.form.RecoveryData().Path()));
    editor.form.BoxMouseDown(2, 2);
    editor.form.RecoveryData().WriteNow();
    QVERIFY(QFile::exists(editor.form.RecoveryData().Path()));
    editor.dialogs.AnswerSave(SaveAnswer::Discard);
    QVERIFY(editor.form.close());
    QCOMPARE(RecoveryFiles(), QStringList());
}

void RecoveryTest::twoEditorsKeepTheirOwnFiles() {
    testing::EditorUnderTest first;
    testing::EditorUnderTest second;
    QVERIFY(first.Exposed() && second.Exposed());
    first.form.BoxMouseDown(0, 0);
    second.form.BoxMouseDown(5, 5);
    first.form.RecoveryData().WriteNow();
    second.form.RecoveryData().WriteNow();
    QCOMPARE(RecoveryFiles().size(), 2);
    QVERIFY(first.form.RecoveryData().Path() != second.form.RecoveryData().Path());
    // Neither is offered while its editor runs.
    testing::EditorUnderTest third;
    QVERIFY(!third.form.RecoveryData().FindLeft(QString()));
    FontMap read;
    read.SetDefaults();
    Recovery::Left own{first.form.RecoveryData().Path(), {}, {}};
    QVERIFY(Recovery::ReadLeft(own, read));
    QCOMPARE(Written(read), Written(first.form.Font()));
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
