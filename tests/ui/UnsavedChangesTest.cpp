/*
 * Drives the editor's main window with key and mouse events and checks that the current file, the
 * caption's modified mark and the save question stay in step through save, load, close, new and
 * undo. Each test, and each row of a data table, gets a fresh editor with its own folder. Dialogs
 * are scripted: an answer has to be queued before the event that opens its dialog, because the
 * event is handled to its end inside the QTest call. What the dialogs were asked is then read from
 * the questions and asked lists.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/Files.h"
#include "tests/support/Glyph.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/EditorUnderTest.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {
const QByteArray kWorkedExample = QByteArray::fromStdString(dotsmith::testing::kWorkedExample);
}

class UnsavedChangesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionNamesTheFileAndMarksChanges();
    void theQuestionNamesTheFileAsTheCaptionDoes();
    void guardsAskBeforeLosingChanges_data();
    void guardsAskBeforeLosingChanges();
    void saveShortcutsUseTheCurrentFile();
    void ctrlOLoads();
    void undoingALoadGivesBackTheFileBeforeIt_data();
    void undoingALoadGivesBackTheFileBeforeIt();
    void newFontAsksFirstAndHasNoFile();

private:
    // Clicks one fixed point, which lands on column 1, row 1: the guard test finds that cell set
    // in the file it saves after a single Flip on a new font.
    void Flip() { QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(15, 15)); }
    QByteArray Read(const QString& path) { return testing::ReadFile(path); }

    std::unique_ptr<testing::EditorUnderTest> editor;
    // form and dialogs point into editor, so they are valid only from init() to cleanup().
    TMainForm* form = nullptr;
    testing::ScriptedDialogs* dialogs = nullptr;
};

void UnsavedChangesTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    dialogs = &editor->dialogs;
    QVERIFY(editor->Exposed());
    // The shortcuts sent by the tests reach the window's actions only while it is the active
    // window.
    QApplication::setActiveWindow(form);
}

// Runs after a failed check too, so no window or queued answer carries over into the next test or
// data row.
void UnsavedChangesTest::cleanup() {
    editor.reset();
}

void UnsavedChangesTest::captionNamesTheFileAndMarksChanges() {
    // windowTitle() returns the raw caption, in which [*] is Qt's placeholder for the modified
    // mark; the mark itself is read through isWindowModified().
    QCOMPARE(form->windowTitle(), QString("Dotsmith   bitmap fonts for small machines[*]"));
    QVERIFY(!form->isWindowModified());
    Flip();
    QVERIFY(form->isWindowModified());
    QTest::keySequence(form, QKeySequence::Undo);
    QVERIFY(!form->isWindowModified());  // back where it started

    Flip();
    const QString path = editor->folder.filePath("glyphs.imp");
    dialogs->Answer(path);
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    QCOMPARE(form->windowTitle(), QString("Dotsmith   glyphs.imp[*]"));
    QVERIFY(!form->isWindowModified());
    QTest::keySequence(form, QKeySequence::Undo);  // now differs from the saved file
    QVERIFY(form->isWindowModified());
    // Redo returns to exactly the state that was saved, so the mark has to go again: it follows
    // the distance from the saved state, not the number of edits made.
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QVERIFY(!form->isWindowModified());

    const QString other = editor->WriteFile("other.imp", kWorkedExample);
    dialogs->Answer(other);
    // The font is unmodified here, so only the file dialog opens and the one queued answer is
    // enough.
    QTest::mouseClick(form->LoadBtn, Qt::LeftButton);
    QCOMPARE(form->windowTitle(), QString("Dotsmith   other.imp[*]"));
    QVERIFY(!form->isWindowModified());
}

void UnsavedChangesTest::theQuestionNamesTheFileAsTheCaptionDoes() {
    Flip();
    dialogs->Answer(editor->folder.filePath("glyphs.imp"));
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    // The save has just cleared the mark; without this second change close() would ask nothing.
    Flip();
    dialogs->AnswerSave(SaveAnswer::Cancel);
    QVERIFY(!form->close());
    QCOMPARE(dialogs->questions.size(), std::size_t(1));
    QCOMPARE(dialogs->questions[0].text,
             QString("Save the changes to \"glyphs.imp\" before closing?"));
}

// clang-format off
void UnsavedChangesTest::guardsAskBeforeLosingChanges_data() {
    QTest::addColumn<bool>("close");      // else Load
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");      // a SaveAnswer
    QTest::addColumn<QString>("saveTo");  // the save dialog's answer: "" none, "dir" a folder
    QTest::addColumn<bool>("goesOn");     // the window closes, or the file loads
    QTest::addColumn<bool>("saved");

    // SaveAnswer travels through the table as int, a type QTest can already store in a column.
    const int save = int(SaveAnswer::Save), discard = int(SaveAnswer::Discard),
              cancel = int(SaveAnswer::Cancel);
    // The clean rows carry Cancel although no question is due: if one were asked, the close or
    // load would stop and the row would fail.
    QTest::newRow("close-clean") << true << false << cancel << "" << true << false;
    QTest::newRow("close-save") << true << true << save << "kept.imp" << true << true;
    // "dir" is created as a real folder before the save, so writing a file at that path fails. A
    // failed save has to stop the close or load, as a cancelled one does.
    QTest::newRow("close-save-fails") << true << true << save << "dir" << false << false;
    QTest::newRow("close-save-dialog-cancelled") << true << true << save << "" << false << false;
    QTest::newRow("close-discard") << true << true << discard << "" << true << false;
    QTest::newRow("close-cancel") << true << true << cancel << "" << false << false;
    QTest::newRow("load-clean") << false << false << cancel << "" << true << false;
    QTest::newRow("load-save") << false << true << save << "kept.imp" << true << true;
    QTest::newRow("load-save-fails") << false << true << save << "dir" << false << false;
    QTest::newRow("load-discard") << false << true << discard << "" << true << false;
    QTest::newRow("load-cancel") << false << true << cancel << "" << false << false;
}
// clang-format on

void UnsavedChangesTest::guardsAskBeforeLosingChanges() {
    QFETCH(bool, close);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);

    if (modified) Flip();
    // Moves off the code a load would select, 65, so that a stopped load can be told from one that
    // went through.
    form->CSpinEdit1->SetValue(66);
    // A copy, so it keeps the font as it was before the close or load.
    const FontMap before = form->Font();
    const QString example = editor->WriteFile("example.imp", kWorkedExample);
    QVERIFY(QDir(editor->folder.path()).mkdir("dir"));

    dialogs->AnswerSave(SaveAnswer(answer));
    // Answers are queued in the order the dialogs open: the save path first, then the file to
    // load. For load-save that is kept.imp, then example.imp. The save path is queued only where a
    // save dialog will come up.
    if (modified && SaveAnswer(answer) == SaveAnswer::Save) {
        if (saveTo.isEmpty())
            dialogs->Answer(std::nullopt);
        else
            dialogs->Answer(editor->folder.filePath(saveTo));
    }
    if (!close) dialogs->Answer(example);

    if (close)
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    else
        QTest::mouseClick(form->LoadBtn, Qt::LeftButton);

    QCOMPARE(dialogs->questions.size(), std::size_t{modified ? 1u : 0u});
    if (modified) {
        QCOMPARE(dialogs->questions[0].caption, QString("Dotsmith"));
        QVERIFY(dialogs->questions[0].text.startsWith("Save the changes to the font before"));
    }
    // Checked in both directions: Discard, Cancel and a failed save must leave no kept.imp behind.
    QCOMPARE(QFile::exists(editor->folder.filePath("kept.imp")), saved);
    if (saved) {
        FontMap reread;
        std::istringstream text(Read(editor->folder.filePath("kept.imp")).toStdString());
        QVERIFY(ReadImageMap(text, reread).ok());
        QCOMPARE(reread.Cell(0, 1, 1), std::uint8_t{1});  // the flipped cell reached the file
    }
    if (close) {
        QCOMPARE(form->isVisible(), !goesOn);
    } else {
        QCOMPARE(form->Font().CharWidth() == 3, goesOn);  // the worked example is 3 wide
    }
    // Every row that stops here starts modified, so the mark must still be set, with the font and
    // the chosen code untouched.
    if (!goesOn) {
        QVERIFY(testing::SameFont(form->Font(), before));
        QCOMPARE(form->CSpinEdit1->Text(), QString("66"));
        QCOMPARE(form->isWindowModified(), true);
    }
}

void UnsavedChangesTest::saveShortcutsUseTheCurrentFile() {
    Flip();
    const QString path = editor->folder.filePath("glyphs.imp");
    dialogs->Answer(path);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_S));  // no file yet: asks
    QCOMPARE(dialogs->asked.size(), std::size_t{1});
    QCOMPARE(dialogs->asked[0].title, QString("Save Image Map"));
    const QByteArray first = Read(path);
    QVERIFY(!first.isEmpty());

    // Changes the font again, so that a second save has to produce different bytes from the first.
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    QVERIFY(form->isWindowModified());
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_S));  // saves without asking
    QCOMPARE(dialogs->asked.size(), std::size_t{1});
    QVERIFY(Read(path) != first);
    QVERIFY(!form->isWindowModified());

    // The font is unmodified and has a file, yet the dialog must open. Only its title and the
    // proposed path matter here, so no answer is queued.
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));  // always asks
    QCOMPARE(dialogs->asked.size(), std::size_t{2});
    QCOMPARE(dialogs->asked[1].title, QString("Save Image Map"));
    QCOMPARE(dialogs->asked[1].proposed, path);
}

void UnsavedChangesTest::ctrlOLoads() {
    const QString example = editor->WriteFile("example.imp", kWorkedExample);
    dialogs->Answer(example);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(dialogs->asked.size(), std::size_t{1});
    // Its own dialog, naming every document the editor opens; the Load button keeps Load Image Map.
    QCOMPARE(dialogs->asked[0].title, QString("Open Font"));
    QVERIFY(dialogs->asked[0].filter.contains("BDF Font (*.bdf)"));
    QVERIFY(dialogs->asked[0].filter.contains("GNU Unifont Hex (*.hex)"));
    // Width 3 and first code 65 both come from the worked example, which shows that the file was
    // read and not just chosen.
    QCOMPARE(form->Font().CharWidth(), 3);
    QCOMPARE(form->CSpinEdit1->Text(), QString("65"));
}

void UnsavedChangesTest::undoingALoadGivesBackTheFileBeforeIt_data() {
    QTest::addColumn<bool>("savedFirst");  // a file was current before the load
    QTest::newRow("after-a-save") << true;
    QTest::newRow("with-no-file-before") << false;
}

// Load, undo, Ctrl+S: the loaded file is left byte for byte as it was, and the
// save goes to the file before it, or asks for a name when there was none.
void UnsavedChangesTest::undoingALoadGivesBackTheFileBeforeIt() {
    QFETCH(bool, savedFirst);
    const QString mine = editor->folder.filePath("mine.imp");
    Flip();
    if (savedFirst) {
        dialogs->Answer(mine);
        QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_S));
    }
    const QString other = editor->WriteFile("other.imp", kWorkedExample);
    dialogs->Answer(other);
    // Without a save before it the flip is still unsaved, so the save question comes first. No
    // answer is queued for it, which counts as Discard, and the load goes on.
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(form->FileName(), other);

    QTest::keySequence(form, QKeySequence::Undo);
    // The file name is part of what Undo restores, along with the font. If it stayed on other.imp,
    // the next Ctrl+S would overwrite the loaded file with the earlier font.
    QCOMPARE(form->FileName(), savedFirst ? mine : QString());
    QCOMPARE(form->windowTitle(), savedFirst
                                      ? QString("Dotsmith   mine.imp[*]")
                                      : QString("Dotsmith   bitmap fonts for small machines[*]"));
    QCOMPARE(form->isWindowModified(), !savedFirst);  // the flip was never saved without a file
    // Counted from here because the rows differ: after-a-save has already asked twice, to save and
    // to open, and stays at 2; with-no-file-before has asked once and goes to 2.
    const std::size_t asked = dialogs->asked.size();
    if (!savedFirst) dialogs->Answer(mine);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(dialogs->asked.size(), asked + (savedFirst ? 0 : 1));
    QCOMPARE(Read(other), kWorkedExample);
    // The expected bytes come from writing the font now in the editor, so mine.imp must hold the
    // flipped font and not the loaded one.
    std::ostringstream written;
    WriteImageMap(written, form->Font());
    QCOMPARE(Read(mine), QByteArray::fromStdString(written.str()));
    QVERIFY(!form->isWindowModified());

    // Redo brings the loaded file back, unmodified.
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Saving in between must not drop the redo step, nor tie the loaded font to mine.imp.
    QCOMPARE(form->FileName(), other);
    QVERIFY(!form->isWindowModified());
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(Read(other), kWorkedExample);
}

void UnsavedChangesTest::newFontAsksFirstAndHasNoFile() {
    const QString other = editor->WriteFile("other.imp", kWorkedExample);
    dialogs->Answer(other);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    // A loaded font is unmodified, so it takes a change to make Ctrl+N ask.
    Flip();
    dialogs->AnswerSave(SaveAnswer::Cancel);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(dialogs->questions.size(), std::size_t{1});
    QCOMPARE(form->FileName(), other);  // cancelled: nothing changed

    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_N));  // unscripted: Discard
    QVERIFY(form->FileName().isEmpty());
    QVERIFY(!form->isWindowModified());
    FontMap start;
    start.SetDefaults();
    QVERIFY(testing::SameFont(form->Font(), start));
    // New is an undo step like a load, so one Undo is enough to bring back both.
    QTest::keySequence(form, QKeySequence::Undo);  // the font and its file come back
    QCOMPARE(form->FileName(), other);
    QCOMPARE(form->Font().FirstChar(), 65);
}

QTEST_MAIN(UnsavedChangesTest)
#include "UnsavedChangesTest.moc"
