// The editor's import (Ctrl+I) and its opening of a document (Ctrl+O) on
// inputs that have crashed, hung or exhausted font readers before: the
// right font as one step, or a warning that names the fault and a font left
// as it was.
#include <QTest>
#include <memory>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/Glyph.h"
#include "tests/support/HostileInputs.h"
#include "tests/ui/EditorUnderTest.h"

using namespace dotsmith;
using namespace dotsmith::ui;

class HostileImportTest : public QObject {
    Q_OBJECT
private:
    // A shown editor with a dot in code 0 (kept in before), and the input made in its folder.
    static void Prepare(testing::EditorUnderTest& editor, const testing::HostileInput& c,
                        testing::MadeInput& input, FontMap& before) {
        QVERIFY(editor.Exposed());
        QApplication::setActiveWindow(&editor.form);
        testing::DrawGlyph(editor.form.Font(), 0, {"#.#"});
        before = editor.form.Font();
        input = c.make(editor.folder.path().toStdString());
        QVERIFY(!input.path.empty());
    }

private slots:
    void givesTheFontOrChangesNothing_data();
    void givesTheFontOrChangesNothing();
    void openedAsADocumentChangesNothing_data();
    void openedAsADocumentChangesNothing();
};

void HostileImportTest::givesTheFontOrChangesNothing_data() {
    QTest::addColumn<int>("row");
    const auto inputs = testing::HostileInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        QTest::newRow(inputs[i].name.c_str()) << static_cast<int>(i);
}

void HostileImportTest::givesTheFontOrChangesNothing() {
    QFETCH(int, row);
    const testing::HostileInput c = testing::HostileInputs()[static_cast<std::size_t>(row)];
    testing::EditorUnderTest editor;
    TMainForm* form = &editor.form;
    testing::MadeInput input;
    FontMap before;
    Prepare(editor, c, input, before);
    if (QTest::currentTestFailed()) return;
    editor.dialogs.Answer(QString::fromStdString(input.path));
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_I));
    QCOMPARE(editor.dialogs.messages.size(), std::size_t{1});
    const QString message = editor.dialogs.messages[0].text;
    if (c.says.empty()) {
        std::ostringstream written;
        WriteImageMap(written, form->Font());
        QCOMPARE(QString::fromStdString(written.str()), QString(testing::kLiteralsImageMap));
        QCOMPARE(form->UndoStack().count(), 1);
    } else {
        QVERIFY2(message.contains(QString::fromStdString(c.says)), qPrintable(message));
        QVERIFY(testing::SameFont(form->Font(), before));
        QCOMPARE(form->UndoStack().count(), 0);
    }
}

void HostileImportTest::openedAsADocumentChangesNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("asFont");  // under a .bdf name; else under its own
    const auto inputs = testing::HostileInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        QTest::addRow("%s-as-bdf", inputs[i].name.c_str()) << static_cast<int>(i) << true;
        QTest::addRow("%s-own-name", inputs[i].name.c_str()) << static_cast<int>(i) << false;
    }
}

// Each input opened with Ctrl+O as a BDF or .hex font (under such a name,
// through a link where it has another), or under its own name, which makes
// any other an image map to load. A BDF or .hex input that reads is the
// document; one that does not is refused for the fault its import names.
// Every other is refused with why, and the document stays the image map it was.
void HostileImportTest::openedAsADocumentChangesNothing() {
    QFETCH(int, row);
    QFETCH(bool, asFont);
    const testing::HostileInput c = testing::HostileInputs()[static_cast<std::size_t>(row)];
    testing::EditorUnderTest editor;
    TMainForm* form = &editor.form;
    testing::MadeInput input;
    FontMap before;
    Prepare(editor, c, input, before);
    if (QTest::currentTestFailed()) return;
    QString path = QString::fromStdString(input.path);
    const bool font = path.endsWith(".bdf") || path.endsWith(".hex");
    if (!font && asFont) {
        const QString link = editor.folder.filePath("input.bdf");
        QVERIFY(QFile::link(path, link));
        path = link;
    }
    editor.dialogs.Answer(path);
    QTest::keySequence(form, QKeySequence(Qt::CTRL | Qt::Key_O));
    if (font && c.says.empty()) {  // a font that reads becomes the document, as it is
        QVERIFY(editor.dialogs.messages.empty());
        QVERIFY(form->Document().HoldsGlyphs());
        QCOMPARE(form->FileName(), path);
        QVERIFY(form->Document().Glyphs().Size() > 0);
        return;
    }
    QCOMPARE(editor.dialogs.messages.size(), std::size_t{1});
    const QString message = editor.dialogs.messages[0].text;
    const QString refused = font || asFont ? "Unable to open " : "Unable to load ";
    QVERIFY2(message.startsWith(refused + path + ": "), qPrintable(message));
    if (font) QVERIFY2(message.contains(QString::fromStdString(c.says)), qPrintable(message));
    QVERIFY(!form->Document().HoldsGlyphs());
    QVERIFY(testing::SameFont(form->Font(), before));
    QCOMPARE(form->UndoStack().count(), 0);
}

QTEST_MAIN(HostileImportTest)
#include "HostileImportTest.moc"
