// New Font (Ctrl+Shift+N) driven as a user drives it: the fields set, OK
// clicked, and the font as it is that becomes the document, saved as BDF.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "fontimport/FontDocument.h"
#include "tests/ui/EditorUnderTest.h"
#include "tests/ui/Typing.h"
#include "ui/GlyphEditor.h"
#include "ui/NewFontDialog.h"
#include "ui/Recovery.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

using testing::Type;

// DejaVu Sans is looked for at this one path. A test that needs it must ask QFile::exists first,
// and either skip or leave out its drawn part.
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A dot is set when its value is 1. A glyph with no dots at all gives false, the same as one whose
// dots are all 0.
bool Inked(const PlacedGlyph& glyph) {
    return std::find(glyph.dots.begin(), glyph.dots.end(), 1) != glyph.dots.end();
}

}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so no document,
// scripted answer or undo step carries over. The tests set values inside the dialog's answer and
// check them after RunNewFont: QVERIFY and QCOMPARE end in a plain return, which does not fit a
// lambda that returns bool.
class NewFontTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void makesAClockFontFromDejaVuSansAndSavesItAsBdf();
    void theLineAndPixelSizeFollowTheHeight();
    void takesTheCharactersOfAFirmwareSourceFile();
    void aCodePageGivesItsCharacters();
    void choicesThatCannotBeGreyOutOk_data();
    void choicesThatCannotBeGreyOutOk();
    void cancelKeepsTheDocument();
    void aNewFontIsRecoveredWholeWithoutAFile();
    void theGlyphEditorsFileMenuOffersNewFont();
    void savedAsAnImageMapItIsOfferedAsBdfInTheEditorsWords();

private:
    // Ctrl+Shift+N, with answer setting the dialog's fields; OK is clicked
    // after it when it returns true. False when no New Font dialog came.
    bool RunNewFont(const std::function<bool(NewFontDialog&)>& answer);

    // Owns the window that form points into, so form may be used from init until cleanup resets
    // this.
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void NewFontTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
}

void NewFontTest::cleanup() {
    editor.reset();
}

// The result tells that the dialog came, not that it was accepted: it is true as well when answer
// returns false or OK is disabled. A test that counts on acceptance has to look at the document
// afterwards. The handler refers to shown and to answer, which live no longer than this call, so a
// later dialog in the same test needs an answer of its own set first.
bool NewFontTest::RunNewFont(const std::function<bool(NewFontDialog&)>& answer) {
    bool shown = false;
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        // Another dialog in its place is turned down and leaves shown false, so the caller's
        // QVERIFY fails.
        auto* newFont = qobject_cast<NewFontDialog*>(&dialog);
        if (!newFont) return false;
        shown = true;
        newFont->show();
        // Mouse clicks need a window on screen, so answer runs after the exposure. When it returns
        // false, OK is not clicked.
        if (!QTest::qWaitForWindowExposed(newFont) || !answer(*newFont)) return false;
        QTest::mouseClick(newFont->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // A disabled OK ignores the click and the result stays Rejected.
        return newFont->result() == QDialog::Accepted;
    });
    // The handler above has to be in place before this key, and shown is read straight after it,
    // so the dialog must come and go within the key click.
    QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    return shown;
}

void NewFontTest::makesAClockFontFromDejaVuSansAndSavesItAsBdf() {
    if (!QFile::exists(kDejaVu)) QSKIP("DejaVu Sans is not installed (fonts-dejavu-core)");
    QString message;
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        // The height goes in before the ascent, because a new height shares out the rows above and
        // below the baseline afresh and would replace an ascent typed earlier. Here 56 rows with
        // an ascent of 44 leave a descent of 12.
        Type(dialog.CellWidth, "40");
        Type(dialog.CellHeight, "56");
        Type(dialog.Ascent, "44");
        Type(dialog.CharacterList, "0-9");
        QTest::mouseClick(dialog.DrawnGlyphs, Qt::LeftButton);
        Type(dialog.FontFile, kDejaVu);
        Type(dialog.PixelSize, "56");
        message = dialog.Message->text();
        // The preview shows the digits drawn, not a blank strip.
        const QImage preview = dialog.Preview->grab().toImage();
        // The search stops at the first dark pixel, one with a grey below 64 of 255. With a blank
        // preview the answer is false, OK is not clicked, and the check that the document holds
        // glyphs fails.
        bool ink = false;
        for (int y = 0; y < preview.height() && !ink; ++y)
            for (int x = 0; x < preview.width() && !ink; ++x) ink = qGray(preview.pixel(x, y)) < 64;
        return ink;
    }));
    QVERIFY2(message.startsWith("10 characters in a cell of 40 x 56, 44 rows above the "
                                "baseline and 12 below."),
             qPrintable(message));
    FontDocument& document = form->Document();
    QVERIFY(document.HoldsGlyphs());
    // A new font has no file name yet, which is why Ctrl+S further down has to ask for one.
    QCOMPARE(document.FileName(), QString());
    const UnicodeFont& font = document.Glyphs();
    QCOMPARE(font.ascent, 44);
    QCOMPARE(font.descent, 12);
    QCOMPARE(font.Size(), std::size_t{10});
    for (int digit = '0'; digit <= '9'; ++digit) {
        const PlacedGlyph* glyph = font.Glyph(digit);
        QVERIFY(glyph);
        // Each digit fills the whole cell. Rows count downwards with row 0 just above the
        // baseline: a top of -43 makes rows -43 to 0 the 44 of the ascent, and rows 1 to 12 the
        // descent, 56 in all.
        QCOMPARE(QList<int>({glyph->x, glyph->top, glyph->width, glyph->height, glyph->advance}),
                 QList<int>({0, -43, 40, 56, 40}));
        QVERIFY2(Inked(*glyph), qPrintable(QString(QChar(digit))));
    }

    // Ctrl+S asks for a name, a BDF's first, and the file reads back as the font.
    const QString path = editor->folder.filePath("clock.bdf");
    editor->dialogs.Answer(path);
    QApplication::setActiveWindow(form);  // the offscreen platform may leave none active
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor->dialogs.asked.size(), std::size_t{1});
    QCOMPARE(editor->dialogs.asked.back().defaultExt, QString("bdf"));
    QCOMPARE(document.FileName(), path);
    QVERIFY(editor->dialogs.messages.empty());
    // The file is read without the editor, so the comparison below rests on what was written and
    // not on what the window still holds. An empty error means that the read succeeded.
    const DocumentRead read =
        ReadFontDocumentFile(QFile::encodeName(path).toStdString(), DocumentKind::Bdf);
    QCOMPARE(QString::fromStdString(read.error), QString());
    QCOMPARE(read.font.ascent, 44);
    QCOMPARE(read.font.descent, 12);
    QVERIFY(read.font.Glyphs() == document.Glyphs().Glyphs());
}

// A clock cell typed, the line keeps its shares and the pixel size follows,
// so the digits fit without more typing; a pixel size chosen stays.
void NewFontTest::theLineAndPixelSizeFollowTheHeight() {
    // Samples of ascent, descent and pixel size: after the height, after the descent, and after a
    // pixel size of the user's own with a new height.
    QList<int> typed, afterAscent, afterChosen;
    QString message;
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        const auto line = [&] {
            return QList<int>{dialog.Ascent->value(), dialog.Descent->value(),
                              dialog.PixelSize->value()};
        };
        Type(dialog.CellWidth, "40");
        Type(dialog.CellHeight, "56");
        typed = line();
        Type(dialog.CharacterList, "0-9");
        // The message can speak of clipped glyphs once a font is drawn. Without the font
        // installed, the numbers are still checked.
        if (QFile::exists(kDejaVu)) {
            QTest::mouseClick(dialog.DrawnGlyphs, Qt::LeftButton);
            Type(dialog.FontFile, kDejaVu);
        }
        message = dialog.Message->text();
        // A descent of 14 in 56 rows moves the ascent to 42; the height and the pixel size stay at
        // 56.
        Type(dialog.Descent, "14");
        afterAscent = line();
        Type(dialog.PixelSize, "50");
        // Half the height halves both parts of the line, 42 and 14 to 21 and 7. The pixel size no
        // longer follows, since 50 was typed.
        Type(dialog.CellHeight, "28");
        afterChosen = line();
        // OK is not needed: the samples are taken, and RunNewFont still returns true because the
        // dialog came.
        return false;
    }));
    QCOMPARE(typed, QList<int>({46, 10, 56}));  // 13 of 16 rows above the baseline, as at first
    QVERIFY2(!message.contains("clips"), qPrintable(message));
    QCOMPARE(afterAscent, QList<int>({42, 14, 56}));
    QCOMPARE(afterChosen, QList<int>({21, 7, 50}));
}

void NewFontTest::takesTheCharactersOfAFirmwareSourceFile() {
    // C2 B0 is the degree sign in UTF-8. The literal breaks before the C because a hex escape
    // takes in all hex digits that follow, and would read B0C as one number.
    const QString source = editor->WriteFile("display.c",
                                             "const char* kTemperature = \"21\xC2\xB0"
                                             "C\";\n");
    editor->dialogs.Answer(source);
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        QTest::mouseClick(dialog.ChooseCharactersFile, Qt::LeftButton);
        // Choosing a file must also select the choice that uses it. If it does not, OK is not
        // clicked and the glyph checks below fail.
        return dialog.FileCharacters->isChecked() && dialog.CharactersFile->text() == source;
    }));
    const UnicodeFont& font = form->Document().Glyphs();
    QVERIFY(font.Glyph(0xB0));  // the degree sign
    QVERIFY(font.Glyph('k') && font.Glyph('"') && font.Glyph(' '));
    QVERIFY(!font.Glyph('\n'));
    // The line of source has 23 different characters, space, quote and degree sign included.
    // Repeats count once, and the newline gets no glyph.
    QCOMPARE(font.Size(), std::size_t{23});
    for (const auto& [codePoint, glyph] : font.Glyphs()) QVERIFY(!Inked(glyph));  // empty
}

void NewFontTest::aCodePageGivesItsCharacters() {
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        QTest::mouseClick(dialog.CodePageCharacters, Qt::LeftButton);
        dialog.CodePage->setCurrentText("cp437");
        // A box that is not editable keeps its old choice when its list lacks the name, so the
        // text is read back before OK.
        return dialog.CodePage->currentText() == "cp437";
    }));
    const UnicodeFont& font = form->Document().Glyphs();
    QCOMPARE(font.Size(), std::size_t{256});
    QVERIFY(font.Glyph(0x2591));  // a shade of cp437's, not Latin-1
    // The currency sign is in Latin-1 but not in cp437, so a font made from the wrong page fails
    // here.
    QVERIFY(!font.Glyph(0xA4));
}

void NewFontTest::choicesThatCannotBeGreyOutOk_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("fontFile");  // "" for empty glyphs; "none" drawn but not chosen
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("said");  // part of the message

    QTest::newRow("backwards-span") << "Z-A"
                                    << ""
                                    << "16"
                                    << "'Z-A' is no character";
    QTest::newRow("no-characters") << ""
                                   << ""
                                   << "16"
                                   << "no characters";
    QTest::newRow("no-font-file") << "0-9"
                                  << "none"
                                  << "16"
                                  << "Choose the font file";
    QTest::newRow("missing-font-file") << "0-9"
                                       << "/nonexistent/font.ttf"
                                       << "16"
                                       << "/nonexistent/font.ttf";
    // The span has 65,536 characters; at 255 rows each that is 16,711,680 rows, before the width
    // is counted.
    QTest::newRow("more-dots-than-a-font-holds") << "U+0000-U+FFFF"
                                                 << ""
                                                 << "255"
                                                 << "more than a font holds";
}

void NewFontTest::choicesThatCannotBeGreyOutOk() {
    QFETCH(QString, list);
    QFETCH(QString, fontFile);
    QFETCH(QString, height);
    QFETCH(QString, said);
    QString message;
    bool okEnabled = true;
    bool listed = false;
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        Type(dialog.CellHeight, height);
        Type(dialog.CharacterList, list);
        // Typing in the list must select the listed characters by itself; the test clicks no
        // choice for it.
        listed = dialog.ListedCharacters->isChecked();
        if (!fontFile.isEmpty()) QTest::mouseClick(dialog.DrawnGlyphs, Qt::LeftButton);
        if (!fontFile.isEmpty() && fontFile != "none") Type(dialog.FontFile, fontFile);
        message = dialog.Message->text();
        okEnabled = dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
        // True asks for the click on OK even though it should be grey, so the checks on the
        // document below also show that the click did nothing.
        return true;
    }));
    QVERIFY2(message.contains(said), qPrintable(message));
    QVERIFY(listed);
    QVERIFY(!okEnabled);
    QVERIFY(!form->Document().HoldsGlyphs());  // the image map stays
    QCOMPARE(form->UndoStack().count(), 0);
}

void NewFontTest::cancelKeepsTheDocument() {
    // One unsaved change, so that New Font has something to ask about and the undo count of 1 at
    // the end shows that cancelling kept it.
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    editor->dialogs.AnswerDialog([](QDialog& dialog) {
        dialog.reject();
        return false;
    });
    QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    QCOMPARE(editor->dialogs.questions.size(), std::size_t{1});  // the changes, first
    QVERIFY(!form->Document().HoldsGlyphs());
    QCOMPARE(form->UndoStack().count(), 1);
}

// Its recovery copy holds every glyph, for there is no file to hold the rest.
void NewFontTest::aNewFontIsRecoveredWholeWithoutAFile() {
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        Type(dialog.CellWidth, "6");
        Type(dialog.CellHeight, "9");
        Type(dialog.CharacterList, "A-E");
        return true;
    }));
    FontDocument& document = form->Document();
    // One dot in one glyph is drawn, yet all five glyphs must come back as changed, because no
    // file could supply the other four.
    document.EditFrame("Draw", [](GlyphFrame& frame) { frame.Set(0, 0, true); });
    const RecoveryCopy copy = document.CopyForRecovery();
    QCOMPARE(QString::fromStdString(copy.error), QString());
    const QString path = editor->WriteFile("left.bdf", copy.font);
    // Filled in by hand in place of a search of the recovery folder. No original file is named, so
    // the glyphs have to come from the copy alone.
    Recovery::Left left;
    left.path = path;
    left.glyphs = true;
    UnicodeFont recovered;
    std::set<int> changed;
    QCOMPARE(Recovery::ReadLeftGlyphs(left, recovered, changed), QString());
    QCOMPARE(recovered.Size(), std::size_t{5});
    QVERIFY(recovered.Glyphs() == document.Glyphs().Glyphs());
    QCOMPARE(changed.size(), std::size_t{5});
}

// The item names its key in its text; the key itself belongs to the editor's
// one action, so it works in the glyph editor without two actions claiming it.
void NewFontTest::theGlyphEditorsFileMenuOffersNewFont() {
    QTest::keyClick(form, Qt::Key_F4);
    auto* glyphEditor = form->findChild<GlyphEditor*>();
    QVERIFY(glyphEditor);
    QAction* item = nullptr;
    // A menu bar entry without a menu gives a null menu(), for which the empty list stands in. The
    // text is compared whole, with the tab and the key after it.
    for (QAction* menu : glyphEditor->menuBar()->actions())
        for (QAction* action : menu->menu() ? menu->menu()->actions() : QList<QAction*>())
            if (action->text() == "New &Font...\tCtrl+Shift+N") item = action;
    QVERIFY(item);
    QVERIFY(item->shortcut().isEmpty());
    // One handler counts both dialogs, first from the menu item and then from the key, and turns
    // each down, so the document stays an image map.
    int shown = 0;
    editor->dialogs.AnswerDialog([&](QDialog& dialog) {
        shown += qobject_cast<NewFontDialog*>(&dialog) != nullptr;
        return false;
    });
    item->trigger();
    QCOMPARE(shown, 1);
    QVERIFY(QTest::qWaitForWindowExposed(glyphEditor));
    QApplication::setActiveWindow(glyphEditor);  // the offscreen platform may leave none active
    QTest::keyClick(glyphEditor, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown, 2);
    QVERIFY(!form->Document().HoldsGlyphs());
}

// An image map holds no 40 x 56 cell: the question says so, and what the
// editor (not the command line) can do, and offers BDF.
void NewFontTest::savedAsAnImageMapItIsOfferedAsBdfInTheEditorsWords() {
    QVERIFY(RunNewFont([&](NewFontDialog& dialog) {
        Type(dialog.CellWidth, "40");
        Type(dialog.CellHeight, "56");
        Type(dialog.CharacterList, "0-9");
        return true;
    }));
    QVERIFY(form->Document().HoldsGlyphs());
    // The .imp name is what asks for an image map. The last check makes sure that no such file is
    // left behind.
    editor->dialogs.Answer(editor->folder.filePath("clock.imp"));
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->dialogs.yesNoQuestions.size(), std::size_t{1});
    const QString asked = editor->dialogs.yesNoQuestions[0].text;
    QVERIFY2(asked.contains("Save it as " + editor->folder.filePath("clock.bdf") + " instead?"),
             qPrintable(asked));
    QVERIFY2(!asked.contains("--"), qPrintable(asked));
    QVERIFY2(asked.contains("40 x 56"), qPrintable(asked));
    QVERIFY(!QFile::exists(editor->folder.filePath("clock.imp")));
}

// Supplies main with a QApplication, which widgets need. The .moc include below it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(NewFontTest)
#include "NewFontTest.moc"
