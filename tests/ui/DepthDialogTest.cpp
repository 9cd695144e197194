// Depth... over a grey font, driven as a user drives it: the slider's
// threshold and the rounding to another depth reach the document as one step
// that Undo takes back level for level, the preview's pixels follow the
// slider, and Save writes a BDF whose header states the new depth.
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "fontimport/FontDocument.h"
#include "tests/ui/EditorUnderTest.h"
#include "tests/ui/TinyGreyBdf.h"
#include "ui/DepthDialog.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/Recovery.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

using testing::kGreyA;

// A glyph's levels a row at a time, each as hex digits: one at 4 bits or
// fewer, two at 8; at 1 bit '#' for ink and '.' for paper.
QStringList Levels(const PlacedGlyph& glyph, int depth) {
    QStringList rows;
    for (int row = 0; row < glyph.height; ++row) {
        QString line;
        for (int column = 0; column < glyph.width; ++column) {
            const int level = glyph.dots[row * glyph.width + column];
            line += depth == 1 ? QString(level ? "#" : ".")
                               : QString::number(level, 16).toUpper().rightJustified(
                                     depth == 8 ? 2 : 1, '0');
        }
        rows << line;
    }
    return rows;
}

// The value of a level at 4 bits, as kGreyA holds it.
int GreyLevel(int column, int row) {
    return QString(kGreyA[row][column]).toInt(nullptr, 16);
}

// The header's words that state a depth: STARTFONT's version, SIZE's fourth
// number and BITS_PER_PIXEL, "-" for each the file leaves out.
QString DepthWords(const QByteArray& bdf) {
    QString version = "-", size = "-", bits = "-";
    for (const QByteArray& line : bdf.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words[0] == "STARTFONT" && words.size() > 1) version = words[1];
        if (words[0] == "SIZE" && words.size() > 4) size = words[4];
        if (words[0] == "BITS_PER_PIXEL" && words.size() > 1) bits = words[1];
        if (words[0] == "CHARS") break;
    }
    return version + " " + size + " " + bits;
}

}  // namespace

class DepthDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okPutsTheChosenDepthInTheDocumentAsOneStep_data();
    void okPutsTheChosenDepthInTheDocumentAsOneStep();
    void thePreviewFollowsTheSlider_data();
    void thePreviewFollowsTheSlider();
    void thePreviewDrawsTheCurrentGlyphThenASample_data();
    void thePreviewDrawsTheCurrentGlyphThenASample();
    void largeGlyphsAreDrawnSmaller();
    void theDialogOpensFromEachWindow_data();
    void theDialogOpensFromEachWindow();
    void theRecoveryCopyKeepsTheNewDepth_data();
    void theRecoveryCopyKeepsTheNewDepth();
    void aHexFontOfGreyLevelsIsSavedAsBdfOnly();
    void anImageMapStaysOneBit();
    void cancelChangesNothing();

private:
    void Press(const QKeySequence& keys) { QTest::keySequence(form, keys); }
    // Opens TinyGreyBdf, 'A' current.
    QString OpenGrey();
    // Ctrl+Shift+D, the depth chosen by its place in the list (0: 1 bit) and
    // the slider moved to threshold; answer then looks at the dialog and says
    // whether to accept it.
    void ChooseDepth(int place, int threshold,
                     const std::function<bool(DepthDialog&)>& answer = {});

    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
};

void DepthDialogTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    QVERIFY(editor->Exposed());
    QApplication::setActiveWindow(form);
}

void DepthDialogTest::cleanup() {
    editor.reset();
}

QString DepthDialogTest::OpenGrey() {
    const QString path = editor->WriteFile("grey.bdf", testing::TinyGreyBdf());
    editor->dialogs.Answer(path);
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    return path;
}

void DepthDialogTest::ChooseDepth(int place, int threshold,
                                  const std::function<bool(DepthDialog&)>& answer) {
    editor->dialogs.AnswerDialog([=](QDialog& shown) {
        auto* dialog = qobject_cast<DepthDialog*>(&shown);
        if (!dialog) return false;
        dialog->Depth->setFocus();
        QTest::keyClick(dialog->Depth, Qt::Key_Home);
        for (int step = 0; step < place; ++step) QTest::keyClick(dialog->Depth, Qt::Key_Down);
        dialog->Threshold->setFocus();
        QTest::keyClick(dialog->Threshold, Qt::Key_Home);
        for (int level = 1; level < threshold; ++level)
            QTest::keyClick(dialog->Threshold, Qt::Key_Right);
        if (answer && !answer(*dialog)) return false;
        return dialog->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
    });
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
}

void DepthDialogTest::okPutsTheChosenDepthInTheDocumentAsOneStep_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::newRow("threshold-8") << 0 << 8 << 1 << QStringList{".##.", ".#.#", "#..#"}
                                 << QStringList{"####", "####", "...."};
    QTest::newRow("threshold-1") << 0 << 1 << 1 << QStringList{".###", "####", "#..#"}
                                 << QStringList{"####", "####", "####"};
    QTest::newRow("threshold-15") << 0 << 15 << 1 << QStringList{".#..", "....", "#..#"}
                                  << QStringList{"####", "....", "...."};
    // Rounded half up to the nearest of 0 to 3: level * 3 / 15.
    QTest::newRow("rounded-to-2-bits") << 1 << 8 << 2 << QStringList{"0321", "1212", "3003"}
                                       << QStringList{"3333", "2222", "0000"};
    // Each level of 15 becomes the same of 255: level * 17.
    QTest::newRow("rounded-to-8-bits")
        << 3 << 8 << 8 << QStringList{"00FF8877", "33CC4499", "FF0000FF"}
        << QStringList{"FFFFFFFF", "88888888", "11111111"};
}

void DepthDialogTest::okPutsTheChosenDepthInTheDocumentAsOneStep() {
    QFETCH(int, place);
    QFETCH(int, threshold);
    QFETCH(int, depth);
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    const QString path = OpenGrey();
    const FontDocument& document = form->Document();
    QCOMPARE(document.Glyphs().depth, 4);
    QCOMPARE(Levels(*document.Glyphs().Glyph('A'), 4), kGreyA);
    const UnicodeFont opened = document.Glyphs();

    ChooseDepth(place, threshold);
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    QCOMPARE(document.Glyphs().depth, depth);
    QCOMPARE(Levels(*document.Glyphs().Glyph('A'), depth), a);
    QCOMPARE(Levels(*document.Glyphs().Glyph('B'), depth), b);
    QCOMPARE(form->UndoStack().count(), 1);
    QVERIFY(form->isWindowModified());
    const UnicodeFont moved = document.Glyphs();

    // Undo gives every level back exactly; Redo the moved font again.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(document.Glyphs().depth, 4);
    QVERIFY(document.Glyphs().Glyphs() == opened.Glyphs());
    QVERIFY(!form->isWindowModified());
    Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(document.Glyphs().depth, depth);
    QVERIFY(document.Glyphs().Glyphs() == moved.Glyphs());

    // Saved, the file states the new depth wherever it stated the old, and
    // reads back as the document's font.
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(!form->isWindowModified());
    const QByteArray saved = testing::ReadFile(path);
    QCOMPARE(DepthWords(saved), QString("2.3 %1 %1").arg(depth));
    const DocumentRead read = ReadFontDocument(saved.toStdString(), {});
    QVERIFY2(read.error.empty(), read.error.c_str());
    QCOMPARE(read.font.depth, depth);
    QVERIFY(read.font.Glyphs() == moved.Glyphs());
}

void DepthDialogTest::thePreviewFollowsTheSlider_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("a");  // 'A' as the preview should show it
    QTest::newRow("threshold-1") << 0 << 1 << 1 << QStringList{".###", "####", "#..#"};
    QTest::newRow("threshold-7") << 0 << 7 << 1 << QStringList{".###", ".#.#", "#..#"};
    QTest::newRow("threshold-8") << 0 << 8 << 1 << QStringList{".##.", ".#.#", "#..#"};
    QTest::newRow("threshold-15") << 0 << 15 << 1 << QStringList{".#..", "....", "#..#"};
    QTest::newRow("rounded-to-2-bits") << 1 << 8 << 2 << QStringList{"0321", "1212", "3003"};
}

void DepthDialogTest::thePreviewFollowsTheSlider() {
    QFETCH(int, place);
    QFETCH(int, threshold);
    QFETCH(int, depth);
    QFETCH(QStringList, a);
    OpenGrey();
    QImage farEnd, shown;
    int zoom = 0;
    // The slider at its far end first, so that the picture must follow the move back.
    ChooseDepth(place, threshold, [&](DepthDialog& dialog) {
        QTest::keyClick(dialog.Threshold, threshold == 15 ? Qt::Key_Home : Qt::Key_End);
        farEnd = dialog.Preview->pixmap().toImage();
        QTest::keyClick(dialog.Threshold, Qt::Key_Home);
        for (int level = 1; level < threshold; ++level)
            QTest::keyClick(dialog.Threshold, Qt::Key_Right);
        shown = dialog.Preview->pixmap().toImage();
        zoom = dialog.Zoom();
        return false;
    });
    QVERIFY(!shown.isNull());
    QCOMPARE(form->UndoStack().count(), 0);
    if (depth == 1) QVERIFY(farEnd != shown);
    // 'A', the current glyph, stands first, its top row the picture's top;
    // paper is white, full ink black, and the levels between even greys.
    QCOMPARE(zoom, DepthDialog::kZoom);  // glyphs this small are drawn at the most
    const int top = TopLevel(depth);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const QChar dot = a[row][column];
            const int level = depth == 1 ? (dot == '#' ? 1 : 0) : QString(dot).toInt(nullptr, 16);
            const int grey = 255 - level * 255 / top;
            const QRgb pixel = shown.pixel(column * zoom + zoom / 2, row * zoom + zoom / 2);
            QVERIFY2(pixel == qRgb(grey, grey, grey),
                     qPrintable(QString("dot %1,%2 of level %3 shows %4, not grey %5")
                                    .arg(column)
                                    .arg(row)
                                    .arg(GreyLevel(column, row))
                                    .arg(qGray(pixel))
                                    .arg(grey)));
        }
}

void DepthDialogTest::thePreviewDrawsTheCurrentGlyphThenASample_data() {
    QTest::addColumn<QString>("glyphs");  // the font's characters
    QTest::addColumn<QChar>("current");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("a-few-letters") << "Hamx" << QChar('x') << "xHam";
    QTest::newRow("digits") << "0123456789" << QChar('5') << "5012346789";
    // A line's worth: the sample's first letters after the current one.
    QTest::newRow("the-alphabet") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  << QChar('Q') << "QHamburgef";
}

void DepthDialogTest::thePreviewDrawsTheCurrentGlyphThenASample() {
    QFETCH(QString, glyphs);
    QFETCH(QChar, current);
    QFETCH(QString, drawn);
    UnicodeFont font;
    for (const QChar character : glyphs) {
        PlacedGlyph glyph;
        glyph.code = character.unicode();
        glyph.advance = 1;
        QCOMPARE(font.SetGlyph(glyph), std::string());
    }
    QString codes;
    for (const int code : PreviewCodes(font, current.unicode())) codes += QChar(code);
    QCOMPARE(codes, drawn);
}

void DepthDialogTest::largeGlyphsAreDrawnSmaller() {
    // Three glyphs of the sample text, 200 dots wide: a picture of 600 x 10
    // dots, which the preview's width holds only at a pixel a dot.
    UnicodeFont font;
    font.depth = 4;
    font.ascent = 10;
    for (const int code : {'H', 'a', 'm'}) {
        PlacedGlyph glyph;
        glyph.code = code;
        glyph.width = glyph.advance = 200;
        glyph.height = 10;
        glyph.top = -9;
        glyph.dots.assign(2000, 15);
        QCOMPARE(font.SetGlyph(glyph), std::string());
    }
    DepthDialog dialog(font, 'a');
    QCOMPARE(dialog.Zoom(), 1);
    QCOMPARE(dialog.Preview->pixmap().size(), QSize(600, 10));
}

void DepthDialogTest::theDialogOpensFromEachWindow_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("key") << "key";
    QTest::newRow("glyph-editor-menu") << "glyph-editor";
    QTest::newRow("font-window-menu") << "font-window";
}

void DepthDialogTest::theDialogOpensFromEachWindow() {
    QFETCH(QString, from);
    OpenGrey();
    int shownDepth = 0;
    editor->dialogs.AnswerDialog([&](QDialog& shown) {
        auto* dialog = qobject_cast<DepthDialog*>(&shown);
        if (dialog) shownDepth = dialog->Choice().depth;
        return false;
    });
    const auto trigger = [](const QList<QAction*>& actions) {
        for (QAction* action : actions)
            if (action->text().startsWith("Font Dept")) return action->trigger(), true;
        return false;
    };
    if (from == "key") {
        Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    } else if (from == "glyph-editor") {
        QList<QAction*> items;
        for (QMenu* menu : form->ShowGlyphEditor()->menuBar()->findChildren<QMenu*>())
            items += menu->actions();
        QVERIFY(trigger(items));
    } else {
        QVERIFY(trigger(form->ShowFontWindow()->actions()));
    }
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    QCOMPARE(shownDepth, 1);  // one bit offered first
    QCOMPARE(form->Document().Glyphs().depth, 4);
    QCOMPARE(form->UndoStack().count(), 0);
}

void DepthDialogTest::theRecoveryCopyKeepsTheNewDepth_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("depth");
    QTest::newRow("threshold-to-1-bit") << 0 << 1;
    QTest::newRow("rounded-to-8-bits") << 3 << 8;
}

void DepthDialogTest::theRecoveryCopyKeepsTheNewDepth() {
    QFETCH(int, place);
    QFETCH(int, depth);
    const QString path = OpenGrey();
    ChooseDepth(place, 3);
    const UnicodeFont moved = form->Document().Glyphs();
    QCOMPARE(moved.depth, depth);
    form->RecoveryData().WriteNow();
    Recovery::Left left;
    left.path = form->RecoveryData().Path();
    left.fileName = path;
    left.glyphs = true;
    UnicodeFont recovered;
    std::set<int> changed;
    QCOMPARE(Recovery::ReadLeftGlyphs(left, recovered, changed), QString());
    QCOMPARE(recovered.depth, depth);
    QVERIFY(recovered.Glyphs() == moved.Glyphs());
    QCOMPARE(changed, (std::set<int>{'A', 'B'}));
}

void DepthDialogTest::aHexFontOfGreyLevelsIsSavedAsBdfOnly() {
    // 'A' and 'B' of 8 x 16 dots, as GNU Unifont keeps them.
    const QByteArray hex =
        "0041:0000000018242442427E424242420000\n"
        "0042:000000007C4242427C424242427C0000\n";
    const QString path = editor->WriteFile("ab.hex", hex);
    editor->dialogs.Answer(path);
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(form->Document().HoldsGlyphs());
    ChooseDepth(2, 1);  // 4 bits
    QCOMPARE(form->Document().Glyphs().depth, 4);

    // A .hex file holds one bit a dot: the save says why and writes nothing.
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QVERIFY2(editor->dialogs.messages[0].text.contains("4 bits a dot"),
             qPrintable(editor->dialogs.messages[0].text));
    QCOMPARE(testing::ReadFile(path), hex);
    QVERIFY(form->isWindowModified());
    QCOMPARE(form->Document().Glyphs().depth, 4);

    // Saved as BDF, the levels are kept.
    const QString bdf = editor->folder.filePath("ab.bdf");
    editor->dialogs.Answer(bdf);
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(form->FileName(), bdf);
    const DocumentRead read = ReadFontDocument(testing::ReadFile(bdf).toStdString(), {});
    QCOMPARE(read.font.depth, 4);
    QVERIFY(read.font.Glyphs() == form->Document().Glyphs().Glyphs());
}

void DepthDialogTest::anImageMapStaysOneBit() {
    QVERIFY(!form->Document().HoldsGlyphs());
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QCOMPARE(editor->dialogs.dialogsShown, 0);
    QCOMPARE(editor->dialogs.messages.size(), std::size_t{1});
    QVERIFY(editor->dialogs.messages[0].text.contains("one bit"));
    QCOMPARE(form->Document().Glyphs().depth, 1);
    QCOMPARE(form->UndoStack().count(), 0);
}

void DepthDialogTest::cancelChangesNothing() {
    OpenGrey();
    const UnicodeFont opened = form->Document().Glyphs();
    editor->dialogs.AnswerDialog([](QDialog& shown) {
        auto* dialog = qobject_cast<DepthDialog*>(&shown);
        if (dialog) QTest::keyClick(dialog->Depth, Qt::Key_End);
        return false;
    });
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    QCOMPARE(editor->dialogs.dialogsShown, 1);
    QCOMPARE(form->Document().Glyphs().depth, 4);
    QVERIFY(form->Document().Glyphs().Glyphs() == opened.Glyphs());
    QCOMPARE(form->UndoStack().count(), 0);
    QVERIFY(!form->isWindowModified());
}

QTEST_MAIN(DepthDialogTest)
#include "DepthDialogTest.moc"
