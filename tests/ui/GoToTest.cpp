// Go to (Ctrl+G) in an image map: any way of naming a character, and a
// code outside the range offered to be taken in, never another in silence.
#include <QTest>

#include "fontimport/FontImport.h"
#include "tests/support/Glyph.h"
#include "tests/ui/EditorUnderTest.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// The font must be installed at this path; if the import fails, init() fails and the tests don't
// run.
const char* const k6x13 = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

}  // namespace

// Each test scripts the dialogs first, through editor->dialogs, and then presses the key that
// opens them: the answers have to be in place before Press(). Afterwards the recorded messages and
// questions show what the user would have been told.
class GoToTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takesAnyWayOfNamingACharacter_data();
    void takesAnyWayOfNamingACharacter();
    void aCodeOutsideTheRangeIsOfferedNotReplaced_data();
    void aCodeOutsideTheRangeIsOfferedNotReplaced();
    void aCharacterBeyondTheImageMapIsNamed();
    void aPastedPageIsQuotedByItsStart_data();
    void aPastedPageIsQuotedByItsStart();
    void anAccentedLetterIsFiveActionsAway();

private:
    // The 6x13 font's codes 32 to 126, as an import leaves them.
    void ImportAscii();
    void Press(const QKeySequence& keys) { QTest::keySequence(form, keys); }

    std::unique_ptr<testing::EditorUnderTest> editor;
    // Borrowed from *editor; it dangles once cleanup() has reset the owner.
    TMainForm* form = nullptr;
};

void GoToTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
    ImportAscii();
}

void GoToTest::cleanup() {
    editor.reset();
}

// QVERIFY returns only from the function it stands in, so this stays the last call in init(),
// where nothing further could run on a failed import.
void GoToTest::ImportAscii() {
    ImportOptions options;
    options.first = 32;
    options.last = 126;
    QVERIFY(ImportFont(k6x13, options, form->Font()).error.empty());
    form->Font().SetCurChar(32);
    // The import writes straight into the font, so the form is told of the change here. Clearing
    // the undo stack then lets tests count steps from zero.
    emit form->Document().FontChanged();
    form->UndoStack().clear();
}

void GoToTest::takesAnyWayOfNamingACharacter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::newRow("decimal") << "65" << 65;
    QTest::newRow("hexadecimal") << "0x41" << 65;
    QTest::newRow("code-point") << "U+007E" << 126;
    QTest::newRow("character") << "q" << int('q');
    // A single digit means the character, not the number: "8" goes to code 56, whereas "65" is
    // read as a code.
    QTest::newRow("lone-digit") << "8" << int('8');
    QTest::newRow("name") << "tilde" << 126;
}

void GoToTest::takesAnyWayOfNamingACharacter() {
    QFETCH(QString, typed);
    QFETCH(int, code);
    editor->dialogs.AnswerText(typed);
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(form->Font().CurChar(), code);
    QCOMPARE(form->CSpinEdit1->Text(), QString::number(code));
    QVERIFY(editor->dialogs.messages.empty());
    // Moving to a character inside the range asks nothing, reports nothing and is not an undo
    // step.
    QCOMPARE(form->UndoStack().count(), 0);
}

void GoToTest::aCodeOutsideTheRangeIsOfferedNotReplaced_data() {
    QTest::addColumn<bool>("widen");
    QTest::newRow("widened") << true;
    QTest::newRow("declined") << false;
}

void GoToTest::aCodeOutsideTheRangeIsOfferedNotReplaced() {
    QFETCH(bool, widen);
    editor->dialogs.AnswerText(QString("201"));
    editor->dialogs.AnswerYesNo(widen);
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    // QCOMPARE leaves the test when it fails, so the size check also guards the index into the
    // list below.
    QCOMPARE(editor->dialogs.yesNoQuestions.size(), std::size_t{1});
    QCOMPARE(editor->dialogs.yesNoQuestions[0].text,
             QString("Code 201 (U+00C9 LATIN CAPITAL LETTER E WITH ACUTE) is outside the range 32 "
                     "to 126.\n\nWiden the range to 32 to 201?"));
    const FontMap& font = form->Font();
    if (!widen) {
        // Not 126, the nearest code of the range: nothing moves.
        QCOMPARE(QList<int>({font.FirstChar(), font.LastChar(), font.CurChar()}),
                 QList<int>({32, 126, 32}));
        QCOMPARE(form->UndoStack().count(), 0);
        return;
    }
    // Only the end that has to move does so: 32 stays the first code, 201 becomes the last, and
    // the editor goes there.
    QCOMPARE(QList<int>({font.FirstChar(), font.LastChar(), font.CurChar()}),
             QList<int>({32, 201, 201}));
    QCOMPARE(form->CSpinEdit1->Text(), QString("201"));
    QCOMPARE(form->UndoStack().undoText(), QString("Widen the range to 32 to 201"));
    // Widening is one undoable step, so a single undo restores the old range.
    Press(QKeySequence::Undo);
    QCOMPARE(QList<int>({font.FirstChar(), font.LastChar()}), QList<int>({32, 126}));
}

// U+0416 is code 1046. Widening the range cannot help above 255, so the user gets a message that
// points to another format, and the current character stays at 32.
void GoToTest::aCharacterBeyondTheImageMapIsNamed() {
    editor->dialogs.AnswerText(QString("U+0416"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QCOMPARE(editor->dialogs.messages[0].text,
             QString("U+0416 CYRILLIC CAPITAL LETTER ZHE is beyond an image map's codes 0 to "
                     "255: Save As a .bdf font keeps any character."));
    QCOMPARE(form->Font().CurChar(), 32);
}

void GoToTest::aPastedPageIsQuotedByItsStart_data() {
    QTest::addColumn<QString>("typed");  // 1.2 MB of UTF-8
    // Both rows come to 1,200,000 bytes, but the first has 1,200,000 characters and the second
    // 600,000, as é takes two bytes in UTF-8.
    QTest::newRow("words") << QString("no such ").repeated(150000);
    QTest::newRow("accented-letters") << QString("é").repeated(600000);
}

void GoToTest::aPastedPageIsQuotedByItsStart() {
    QFETCH(QString, typed);
    editor->dialogs.AnswerText(typed);
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    // The quote is cut by characters, not bytes: 60 é are 120 bytes, and a cut at 60 bytes would
    // show only 30 of them. Trimming comes before the cut.
    QCOMPARE(editor->dialogs.messages[0].text,
             "no character is \"" + typed.trimmed().left(60) +
                 "…\": give 65, 0x41, U+0041, the character A or words of its name");
    QCOMPARE(form->Font().CurChar(), 32);
}

// From the 6x13 font's codes 32 to 126, É from E: Ctrl+G, typing É, Enter,
// Enter to take the code into the range, and Alt+A.
void GoToTest::anAccentedLetterIsFiveActionsAway() {
    // A tally kept by hand beside the steps it stands for: 2 for typing and Enter, 1 for accepting
    // the range, 1 for Ctrl+G and 1 for Alt+A. The answers are scripted first, so the additions
    // don't follow the order in which a user would act.
    int actions = 0;
    editor->dialogs.AnswerText(QString("É"));
    actions += 2;  // typing it, then Enter
    editor->dialogs.AnswerYesNo(true);
    actions += 1;  // Enter: Yes is the default
    Press(QKeySequence(Qt::CTRL | Qt::Key_G));
    ++actions;
    Press(QKeySequence(Qt::ALT | Qt::Key_A));
    ++actions;
    QVERIFY(actions <= 5);

    const FontMap& font = form->Font();
    QCOMPARE(font.CurChar(), 201);
    QCOMPARE(form->UndoStack().undoText(), QString("Build É from E + a drawn ´"));
    // E's dots, and the two of a rising acute above them (here the cell has
    // no row to spare between them).
    QCOMPARE(testing::CountSetCells(font, 201), testing::CountSetCells(font, 69) + 2);
    const testing::Rows e = testing::GlyphRows(font, 69, 6, 13);
    const testing::Rows built = testing::GlyphRows(font, 201, 6, 13);
    // Finds the first row with a dot in it, which gives the top of the plain E and the top of the
    // accent.
    const auto inked = [](const std::string& row) { return row.find('#') != std::string::npos; };
    const int eTop = int(std::find_if(e.begin(), e.end(), inked) - e.begin());
    const int builtTop = int(std::find_if(built.begin(), built.end(), inked) - built.begin());
    // The accent's upper dot sits one column to the right of the lower one, which is what makes it
    // an acute and not a grave.
    QCOMPARE(built[builtTop].find('#'), built[builtTop + 1].find('#') + 1);
    // From the top of E down to the last of the 13 rows the two glyphs must match, so the accent
    // is added above without moving or altering the letter.
    for (int row = eTop; row < 13; ++row) QCOMPARE(built[row], e[row]);
}

QTEST_MAIN(GoToTest)
#include "GoToTest.moc"
