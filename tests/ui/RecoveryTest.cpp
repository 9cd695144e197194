// The editor keeps its unsaved font in a recovery file: a killed editor's
// changes come back at the next start, a save or a close keeps nothing, and
// two editors never share a file.
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QTest>
#include <sstream>

#include "fontimport/FontDocument.h"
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
    return QDir(Recovery::Folder())
        .entryList({QStringLiteral("*.imp"), QStringLiteral("*.bdf")}, QDir::Files);
}

// A recovery file as a killed editor leaves it: the worked example, changed,
// belonging to fileName.
QString LeaveRecoveryFile(const QString& fileName) {
    QDir().mkpath(Recovery::Folder());
    const QString path = Recovery::Folder() + QStringLiteral("/1-1.imp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QByteArray::fromStdString(testing::kWorkedExample));
    file.write("' Unsaved changes to: " + fileName.toUtf8() + "\r\n");
    file.write("' Last changed: 2026-01-01T12:00:00Z\r\n");
    return path;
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
    void aKilledEditorsFontAsItIsComesBack();
    void twoEditorsKeepTheirOwnFiles();
    void aNamedFileThatIsNoFontIsNeverReplaced();
    void escKeepsTheChangesForTheNextStart();
    void aRecoveryFileThatCannotBeWrittenIsToldOnce();

private:
    // Runs the child editor on arguments (in home) until its recovery file
    // holds its changes, then kills it; printed is what it printed.
    void KillAfterItsChanges(const QStringList& arguments, QByteArray& printed);

    QTemporaryDir home;  // the recovery folder's, for this test and its child
};

void RecoveryTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("dotsmith-recovery-test"));
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
}

void RecoveryTest::init() {
    QDir(Recovery::Folder()).removeRecursively();
}

void RecoveryTest::KillAfterItsChanges(const QStringList& arguments, QByteArray& printed) {
    QProcess child;
    child.setProgram(QStringLiteral(DOTSMITH_RECOVERY_CHILD));
    child.setWorkingDirectory(home.path());
    child.setArguments(arguments);
    child.start();
    QVERIFY(child.waitForStarted());
    while (!printed.endsWith("written\n") && child.waitForReadyRead(30000))
        printed += child.readAllStandardOutput();
    kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
}

void RecoveryTest::aKilledEditorsChangesComeBack_data() {
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("relative");  // the killed editor was given the file's relative path
    QTest::newRow("untitled") << false << false;
    QTest::newRow("a-file") << true << false;
    QTest::newRow("a-relative-path") << true << true;
}

void RecoveryTest::aKilledEditorsChangesComeBack() {
    QFETCH(bool, withFile);
    QFETCH(bool, relative);
    const QString file = testing::WriteFile(home, QStringLiteral("glyphs.imp"),
                                            QByteArray::fromStdString(testing::kWorkedExample));
    QByteArray printed;
    KillAfterItsChanges(
        withFile ? QStringList{relative ? QStringLiteral("glyphs.imp") : file} : QStringList{},
        printed);
    QVERIFY2(printed.endsWith("written\n"), printed.constData());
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
    // Shown at the code the killed editor was changing, its first but one.
    QCOMPARE(editor.form.Font().CurChar(), editor.form.Font().FirstChar() + 1);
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

// A BDF font: the recovery file holds only the glyphs changed, and the
// font comes back as the file with them, unsaved.
void RecoveryTest::aKilledEditorsFontAsItIsComesBack() {
    const QByteArray bdf =
        "STARTFONT 2.1\nFONT -test-small-medium-r-normal--7-70-75-75-c-50-iso10646-1\n"
        "SIZE 7 75 75\nFONTBOUNDINGBOX 5 7 0 -1\n"
        "STARTPROPERTIES 2\nFONT_ASCENT 6\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 3\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
        "60\n90\nF0\n90\n90\nENDCHAR\n"
        "STARTCHAR B\nENCODING 66\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
        "E0\n90\nE0\n90\nE0\nENDCHAR\n"
        "STARTCHAR C\nENCODING 67\nSWIDTH 714 0\nDWIDTH 5 0\nBBX 4 5 0 0\nBITMAP\n"
        "70\n80\n80\n80\n70\nENDCHAR\nENDFONT\n";
    const QString file = testing::WriteFile(home, QStringLiteral("small.bdf"), bdf);
    QByteArray printed;
    KillAfterItsChanges({file}, printed);
    QVERIFY2(printed.endsWith("written\n"), printed.constData());
    const QByteArray edited = printed.chopped(8);
    QCOMPARE(RecoveryFiles().size(), 1);
    QVERIFY(RecoveryFiles()[0].endsWith(".bdf"));
    // Only A and B changed; C is the file's, and not in the recovery file.
    const QByteArray kept = testing::ReadFile(Recovery::Folder() + "/" + RecoveryFiles()[0]);
    QVERIFY(kept.contains("ENCODING 66") && !kept.contains("ENCODING 67"));

    testing::EditorUnderTest editor([&](testing::EditorUnderTest& e) {
        e.dialogs.AnswerRecover(true);
        e.form.OpenAtStart(file);
    });
    QVERIFY(editor.Exposed());
    QTRY_COMPARE(editor.dialogs.recoveries.size(), std::size_t{1});
    QVERIFY(editor.form.Document().HoldsGlyphs());
    std::string error;
    QCOMPARE(QByteArray::fromStdString(
                 WriteFontDocument(editor.form.Document().Glyphs(), DocumentKind::Bdf, error)),
             edited);
    QCOMPARE(editor.form.Document().CurrentCode(), int('B'));
    QCOMPARE(editor.form.FileName(), file);
    QVERIFY(editor.form.isWindowModified());
    QCOMPARE(testing::ReadFile(file), bdf);  // the file is as it was until a save
    // The recovered font is kept again at once; a save makes it the file's and keeps nothing.
    QCOMPARE(RecoveryFiles().size(), 1);
    QTest::keySequence(&editor.form, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(testing::ReadFile(file), edited);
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
    Recovery::Left own{first.form.RecoveryData().Path(), {}, {}, {}, false, {}, {}};
    QVERIFY(Recovery::ReadLeft(own, read));
    QCOMPARE(Written(read), Written(first.form.Font()));
}

void RecoveryTest::aNamedFileThatIsNoFontIsNeverReplaced() {
    const QString notes = testing::WriteFile(home, QStringLiteral("notes.txt"), "shopping\n");
    QVERIFY(!LeaveRecoveryFile(notes).isEmpty());
    testing::EditorUnderTest editor(
        [](testing::EditorUnderTest& e) { e.dialogs.AnswerRecover(true); });
    QVERIFY(editor.Exposed());
    QTRY_COMPARE(editor.dialogs.recoveries.size(), std::size_t{1});
    QCOMPARE(Written(editor.form.Font()), std::string(testing::kWorkedExample));
    QCOMPARE(editor.form.FileName(), QString());  // Save asks for a name
    QCOMPARE(editor.dialogs.messages.size(), std::size_t{1});
    QVERIFY2(editor.dialogs.messages[0].text.contains("the recovered font is untitled"),
             qPrintable(editor.dialogs.messages[0].text));
    QCOMPARE(testing::ReadFile(notes), QByteArray("shopping\n"));
}

void RecoveryTest::escKeepsTheChangesForTheNextStart() {
    const QString left = LeaveRecoveryFile(QString());
    {
        testing::EditorUnderTest editor(
            [](testing::EditorUnderTest& e) { e.dialogs.AnswerRecover(RecoverAnswer::Later); });
        QVERIFY(editor.Exposed());
        QTRY_COMPARE(editor.dialogs.recoveries.size(), std::size_t{1});
        QVERIFY2(editor.dialogs.recoveries[0].text.contains("Esc keeps them for the next start"),
                 qPrintable(editor.dialogs.recoveries[0].text));
        QVERIFY(!editor.form.isWindowModified());
        QVERIFY(QFile::exists(left));
    }
    testing::EditorUnderTest next(
        [](testing::EditorUnderTest& e) { e.dialogs.AnswerRecover(true); });
    QVERIFY(next.Exposed());
    QTRY_COMPARE(next.dialogs.recoveries.size(), std::size_t{1});
    QCOMPARE(Written(next.form.Font()), std::string(testing::kWorkedExample));
}

void RecoveryTest::aRecoveryFileThatCannotBeWrittenIsToldOnce() {
    // A file where the folder should be: no recovery file can be made.
    QDir(Recovery::Folder()).removeRecursively();
    QDir().mkpath(QFileInfo(Recovery::Folder()).path());
    QFile blocker(Recovery::Folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testing::EditorUnderTest editor;
    QVERIFY(editor.Exposed());
    editor.form.BoxMouseDown(1, 1);
    QTRY_COMPARE(editor.dialogs.messages.size(), std::size_t{1});
    QVERIFY2(editor.dialogs.messages[0].text.contains("cannot keep a recovery copy"),
             qPrintable(editor.dialogs.messages[0].text));
    editor.form.BoxMouseDown(2, 2);
    editor.form.RecoveryData().WriteNow();
    QCOMPARE(editor.dialogs.messages.size(), std::size_t{1});  // told once
    // Once there is room again, the next change is kept.
    QFile::remove(Recovery::Folder());
    editor.form.BoxMouseDown(3, 3);
    QTRY_VERIFY(QFile::exists(editor.form.RecoveryData().Path()));
    QVERIFY(RecoveryFiles().size() == 1);
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
