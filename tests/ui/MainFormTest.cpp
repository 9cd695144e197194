/*
 * Runs the main form as a user would, with clicks, keys and scripted file dialogs, and checks what
 * it leaves in the font, the controls, the painted pixels and the saved files. QTest calls init()
 * and cleanup() around each test and each data row, so a test starts from a newly built form. A
 * test that loads or saves must queue the dialog's answer before it presses the button. The _data
 * methods fill the tables from which the tests of the same name fetch their input and expected
 * results.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/Glyph.h"
#include "tests/support/WorkedExample.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/Main.h"

using namespace dotsmith;
using namespace dotsmith::ui;

namespace {

// The exact colours of a cell's outline, an empty cell and a set cell. qRgb() gives full alpha, so
// the values compare directly with QImage::pixel().
const QRgb kGrid = qRgb(200, 200, 200);
const QRgb kOff = qRgb(245, 245, 245);
const QRgb kOn = qRgb(0, 0, 0);

const QByteArray kWorkedExample = QByteArray::fromStdString(dotsmith::testing::kWorkedExample);

// Gives a font file that is only a header line: FontFile(5, 7, 48, 57) yields "' 5, 7, 48, 57"
// with CR and LF, and no glyph rows. Each arg() fills the lowest marker left, so the order of the
// calls is the order of the fields.
QByteArray FontFile(int width, int height, int first, int last) {
    return QStringLiteral("' %1, %2, %3, %4\r\n")
        .arg(width)
        .arg(height)
        .arg(first)
        .arg(last)
        .toLatin1();
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsAt472By155WithTheGridAndItsLabels();
    void paintsCellsWithOutlinesAndFills();
    void clickFlipsTheCellUnderThePointer_data();
    void clickFlipsTheCellUnderThePointer();
    void pressFlipsOnceWhileMoveAndReleaseDoNothing();
    void invertAfterStartupSetsAllRowsButShowsTwelve();
    void clearEmptiesTheCharacter();
    void characterBoxKeepsTheCodeInRange_data();
    void characterBoxKeepsTheCodeInRange();
    void captionsFitTheirControls();
    void panelsHaveARaisedOuterAndALoweredInnerBevel();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();

    void loadsTheWorkedExampleAndSavesItByteForByte();
    void loadResizesTheGridAndWindow_data();
    void loadResizesTheGridAndWindow();
    void cancelledLoadStillSelectsTheFirstCode();
    void loadFailuresChangeNothing_data();
    void loadFailuresChangeNothing();
    void saveFailuresWarnAndKeepTheOldFile_data();
    void saveFailuresWarnAndKeepTheOldFile();

private:
    // Renders the widget into an image, so pixel (0, 0) is the top left corner of the box, not of
    // the form.
    QImage BoxImage() { return form->Box->grab().toImage(); }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return editor->WriteFile(name, bytes);
    }
    // Takes pixels of the box, not cells: Click(55, 5) aims at column 5, row 0.
    void Click(int x, int y) { QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(x, y)); }

    // Owns what the three pointers below point into, so they may be used only between init() and
    // cleanup().
    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    testing::ScriptedDialogs* dialogs = nullptr;
    QTemporaryDir* folder = nullptr;
};

// A failed check in init() makes QTest skip the test itself, so no test sends input to a window
// that did not come up.
void MainFormTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    dialogs = &editor->dialogs;
    folder = &editor->folder;
    QVERIFY(editor->Exposed());
}

// Destroys the form here, also after a failed test. Otherwise the next init() would build its new
// editor while the old one was still alive.
void MainFormTest::cleanup() {
    editor.reset();
}

void MainFormTest::startsAt472By155WithTheGridAndItsLabels() {
    QCOMPARE(form->size(), QSize(472, 155));
    // Width() counts 8 pixels more than the 472 of size(), which is the client area alone.
    QCOMPARE(form->Width(), 480);
    QVERIFY(form->windowTitle().startsWith("Dotsmith   "));
    QVERIFY(!form->windowIcon().pixmap(32, 32).isNull());
    QCOMPARE(form->Panel1->geometry(), QRect(136, 8, 326, 126));
    // 32 columns and 12 rows of 10 pixels each make 320 by 120. The panel adds 3 pixels on every
    // side, hence 326 by 126.
    QCOMPARE(form->Box->geometry(), QRect(3, 3, 320, 120));
    QCOMPARE(form->CSpinEdit1->Text(), QString("0"));
    QCOMPARE(form->HexLbl->Caption(), QString("0x00"));
    QVERIFY(!form->RefreshBtn->isVisible());
    QCOMPARE(form->Font().CharWidth(), 32);
    // The font has 32 rows from the start although the box has room for only 12 of them.
    QCOMPARE(form->Font().CharHeight(), 32);
    QCOMPARE(form->Font().LastChar(), 255);
}

// A cell is 10 pixels square: a one-pixel outline on all four sides around an 8 by 8 fill. In the
// first cell, pixels 0 and 9 are outline and 1 to 8 are fill.
void MainFormTest::paintsCellsWithOutlinesAndFills() {
    const QImage image = BoxImage();
    QCOMPARE(image.size(), QSize(320, 120));
    QCOMPARE(image.pixel(0, 0), kGrid);
    QCOMPARE(image.pixel(1, 1), kOff);
    QCOMPARE(image.pixel(8, 8), kOff);
    // The outlines of two neighbouring cells lie side by side.
    QCOMPARE(image.pixel(9, 5), kGrid);
    QCOMPARE(image.pixel(10, 5), kGrid);
    QCOMPARE(image.pixel(11, 5), kOff);
    // Row 11 is the last one seen; rows 12 and on are clipped away.
    QCOMPARE(image.pixel(5, 119), kGrid);
    // Row 11 covers y 110 to 119, so 119 is its bottom outline and 115 lies in its fill.
    QCOMPARE(image.pixel(5, 115), kOff);
}

// clang-format off
void MainFormTest::clickFlipsTheCellUnderThePointer_data() {
    // The expected cell is the point divided by 10, rounded down: x 319 gives column 31 and y 119
    // gives row 11.
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("column");  // -1: nothing flips
    QTest::addColumn<int>("row");

    // (0, 1): QTest takes the point (0, 0) for the widget's centre.
    QTest::newRow("x0") << 32 << QPoint(0, 1) << 0 << 0;
    // An outline belongs to its own cell, so 9 still hits cell 0 while 10 already hits cell 1.
    QTest::newRow("x9-own-outline") << 32 << QPoint(9, 9) << 0 << 0;
    QTest::newRow("x10-next-outline") << 32 << QPoint(10, 0) << 1 << 0;
    QTest::newRow("x319-last-column") << 32 << QPoint(319, 0) << 31 << 0;
    QTest::newRow("y119-last-row-seen") << 32 << QPoint(5, 119) << 0 << 11;
    // Five columns end at pixel 49, so x 55 would be column 5, one past the last. The point is
    // still inside the box, which therefore gets the click and has to ignore it.
    QTest::newRow("beyond-width-5") << 5 << QPoint(55, 5) << -1 << -1;
}
// clang-format on

void MainFormTest::clickFlipsTheCellUnderThePointer() {
    QFETCH(int, width);
    QFETCH(QPoint, at);
    QFETCH(int, column);
    QFETCH(int, row);

    FontMap& font = form->Font();
    if (width != 32) font.ApplySettings(width, 32, 0, 255, 0);  // the box keeps its 320 pixels
    const QImage before = BoxImage();
    Click(at.x(), at.y());
    const QImage after = BoxImage();

    // Neither the font nor a single pixel may change when the point is beyond the columns in use.
    if (column < 0) {
        QCOMPARE(testing::CountSetCells(font, 0), 0);
        QCOMPARE(after, before);
        return;
    }
    // The count together with the cell below shows that the right cell flipped and no other did.
    QCOMPARE(testing::CountSetCells(font, 0), 1);
    QCOMPARE(font.Cell(0, column, row), std::uint8_t{1});
    // Adding 5 reaches the middle of the fill: column 31, row 0 is read at (315, 5). The corner of
    // the same cell must keep the outline colour.
    QCOMPARE(after.pixel(column * 10 + 5, row * 10 + 5), kOn);
    QCOMPARE(after.pixel(column * 10, row * 10), kGrid);
    // A second click on the same point takes the cell back to 0.
    Click(at.x(), at.y());
    QCOMPARE(font.Cell(0, column, row), std::uint8_t{0});
    QCOMPARE(BoxImage().pixel(column * 10 + 5, row * 10 + 5), kOff);
}

// The press at (15, 15) flips column 1, row 1. Dragging on to x 45 and releasing there must leave
// column 4 alone, which the count of one confirms.
void MainFormTest::pressFlipsOnceWhileMoveAndReleaseDoNothing() {
    QTest::mousePress(form->Box, Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseMove(form->Box, QPoint(45, 15));
    QTest::mouseRelease(form->Box, Qt::LeftButton, {}, QPoint(45, 15));
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 1);
    QCOMPARE(form->Font().Cell(0, 1, 1), std::uint8_t{1});

    // The right button flips cells too. This is the cell the drag ended on, still 0 until now.
    QTest::mouseClick(form->Box, Qt::RightButton, {}, QPoint(45, 15));
    QCOMPARE(form->Font().Cell(0, 4, 1), std::uint8_t{1});
}

// All 32 * 32 = 1024 cells are set, also those in rows 12 to 31 that the box has no room to paint.
void MainFormTest::invertAfterStartupSetsAllRowsButShowsTwelve() {
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 32 * 32);
    const QImage image = BoxImage();
    QCOMPARE(image.height(), 120);
    QCOMPARE(image.pixel(5, 5), kOn);
    // This is the fill of column 31, row 11, the last cell in view. Its corner at (310, 110) stays
    // in the outline colour even though the cell is set.
    QCOMPARE(image.pixel(315, 115), kOn);
    QCOMPARE(image.pixel(310, 110), kGrid);
}

void MainFormTest::clearEmptiesTheCharacter() {
    // Sets every cell first, since a new font is empty and clearing it would prove nothing.
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    QTest::mouseClick(form->ClearBtn, Qt::LeftButton);
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 0);
    QCOMPARE(BoxImage().pixel(5, 5), kOff);
}

// clang-format off
void MainFormTest::characterBoxKeepsTheCodeInRange_data() {
    // Each row gives a code range, one edit of the character box, and the text, hex caption and
    // current code that must result.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("typed");  // typed over the selected text; "" deletes it
    QTest::addColumn<int>("key");        // or this key pressed instead, when not 0
    QTest::addColumn<int>("then");       // a key that leaves the box afterwards, or 0
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("current");

    // A code of the range is selected as soon as it is typed: "6", then "65"...
    QTest::newRow("typed-65") << 0 << 255 << "65" << 0 << 0 << "65" << "0x41" << 65;
    // 3 and 30 are codes of the range, but 300 is above it and is cut to 255 at once, without
    // leaving the box.
    QTest::newRow("typed-300") << 0 << 255 << "300" << 0 << 0 << "255" << "0xFF" << 255;
    // ...while text on its way to one is left as typed, the grid on its code.
    QTest::newRow("typed-65-in-32-127") << 32 << 127 << "65" << 0 << 0 << "65" << "0x41" << 65;
    // 2 and 20 are both below 32 on the way to 201. If the box raised them to 32 at once, 201
    // could not be typed.
    QTest::newRow("typed-201-in-32-255") << 32 << 255 << "201" << 0 << 0 << "201" << "0xC9" << 201;
    // 6 could still become 65, so the text stays while the hex caption and the grid remain on 32.
    QTest::newRow("typed-6-in-32-127") << 32 << 127 << "6" << 0 << 0 << "6" << "0x20" << 32;
    // 1 and 12 are left as typed, being too low but able to grow. 128 is above the range, and more
    // digits could only raise it, so it becomes 127.
    QTest::newRow("typed-128-in-32-127") << 32 << 127 << "128" << 0 << 0 << "127" << "0x7F" << 127;
    // Leaving the box, or Enter, limits what is left.
    QTest::newRow("typed-6-then-tab") << 32 << 127 << "6" << 0 << int(Qt::Key_Tab) << "32" << "0x20" << 32;
    QTest::newRow("typed-6-then-enter") << 32 << 127 << "6" << 0 << int(Qt::Key_Return) << "32" << "0x20" << 32;
    QTest::newRow("emptied-then-tab") << 32 << 127 << "" << 0 << int(Qt::Key_Tab) << "32" << "0x20" << 32;
    QTest::newRow("not-a-number") << 32 << 127 << "x" << 0 << 0 << "32" << "0x20" << 32;
    // Already at the lowest code, so stepping down must neither leave the range nor wrap round to
    // 127.
    QTest::newRow("step-down-from-32") << 32 << 127 << "" << int(Qt::Key_Down) << 0 << "32" << "0x20" << 32;
    QTest::newRow("step-up-from-32") << 32 << 127 << "" << int(Qt::Key_Up) << 0 << "33" << "0x21" << 33;
}
// clang-format on

void MainFormTest::characterBoxKeepsTheCodeInRange() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, then);
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QFETCH(int, current);

    form->Font().ApplySettings(32, 32, first, last, 0);
    // The box starts out showing 0, so setting 0 again would change no text. Ranges that start at
    // 0 therefore begin at code 1.
    form->CSpinEdit1->SetValue(first == 0 ? 1 : first);  // a set that changes the text selects
    QCOMPARE(form->Font().CurChar(), first == 0 ? 1 : first);
    form->CSpinEdit1->setFocus();
    QLineEdit* edit = form->CSpinEdit1->Editor();
    // With the old code selected, the first character typed replaces it instead of being added to
    // it.
    edit->selectAll();
    // A key takes precedence over typed text and goes to the spin box itself, while text goes to
    // the line edit inside it.
    if (key) {
        QTest::keyClick(form->CSpinEdit1, Qt::Key(key));
    } else if (typed.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        for (QChar c : typed) {
            QTest::keyClicks(edit, QString(c));
            // Moves the cursor to the end and drops any selection, so the next character is
            // appended even if the box has just rewritten its text.
            edit->setCursorPosition(static_cast<int>(edit->text().size()));
        }
    }
    // Leaving by Tab is done by giving another control the focus with the Tab reason, so the
    // result does not depend on the tab order. Other keys, such as Return, go to the editor, which
    // keeps the focus.
    if (then == Qt::Key_Tab)
        form->LoadBtn->setFocus(Qt::TabFocusReason);
    else if (then)
        QTest::keyClick(edit, Qt::Key(then));

    QCOMPARE(form->CSpinEdit1->Text(), text);
    QCOMPARE(form->HexLbl->Caption(), hex);
    QCOMPARE(form->Font().CurChar(), current);
}

void MainFormTest::captionsFitTheirControls() {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        // The & marks the shortcut letter and takes no room when painted. text() returns a copy,
        // so the button's own caption is not altered.
        const int needed = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
        QVERIFY2(needed + 8 <= button->width(), qPrintable(button->text()));
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(needed <= label->width(), qPrintable(label->text()));
        // A font one pixel taller than its label is still accepted.
        QVERIFY2(label->fontMetrics().height() <= label->height() + 1, qPrintable(label->text()));
    }
    // These two controls change their text as the code changes, so the text of the highest code,
    // 255, is measured instead of the one showing at the start.
    const int hexNeeded = form->HexLbl->fontMetrics().horizontalAdvance("0xFF");
    QVERIFY(hexNeeded + 4 <= form->HexLbl->width());
    const int spinNeeded = form->CSpinEdit1->fontMetrics().horizontalAdvance("255");
    QVERIFY(spinNeeded + 20 <= form->CSpinEdit1->width());
}

// Light at the top and left with dark at the bottom and right looks raised; the reverse looks
// lowered. Each bevel is one pixel wide, so the outer one is read at the edge and the inner one a
// pixel further in. The other coordinate is 5 to keep clear of the corners, where two sides meet.
void MainFormTest::panelsHaveARaisedOuterAndALoweredInnerBevel() {
    for (TPanel* panel : {form->Panel1, form->HexLbl}) {
        const QImage image = panel->grab().toImage();
        const QRgb light = panel->palette().color(QPalette::Light).rgb();
        const QRgb dark = panel->palette().color(QPalette::Dark).rgb();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        QCOMPARE(image.pixel(5, 0), light);  // outer top
        QCOMPARE(image.pixel(0, 5), light);  // outer left
        QCOMPARE(image.pixel(5, bottom), dark);
        QCOMPARE(image.pixel(right, 5), dark);
        QCOMPARE(image.pixel(5, 1), dark);  // inner top
        QCOMPARE(image.pixel(1, 5), dark);
        QCOMPARE(image.pixel(5, bottom - 1), light);
        QCOMPARE(image.pixel(right - 1, 5), light);
    }
}

// Return and Enter are separate keys in Qt, the second being the one on the number pad, so each
// has its own row.
void MainFormTest::keysPressTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

// Starting from an empty font, one inversion sets all 1024 cells and a second would empty them
// again. The full count thus also shows that the key pressed the button just once.
void MainFormTest::keysPressTheFocusedButton() {
    QFETCH(int, key);
    form->InvertBtn->setFocus();
    QTest::keyClick(form->InvertBtn, Qt::Key(key));
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 32 * 32);
    form->ClearBtn->setFocus();
    QTest::keyClick(form->ClearBtn, Qt::Key(key));
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 0);
}

void MainFormTest::loadsTheWorkedExampleAndSavesItByteForByte() {
    const QString source = WriteFile("example.imp", kWorkedExample);
    dialogs->Answer(source);
    QTest::mouseClick(form->LoadBtn, Qt::LeftButton);

    const FontMap& font = form->Font();
    QCOMPARE(font.CharWidth(), 3);
    QCOMPARE(font.CharHeight(), 10);
    QCOMPARE(font.CurChar(), 65);
    QCOMPARE(form->CSpinEdit1->Text(), QString("65"));
    QCOMPARE(form->HexLbl->Caption(), QString("0x41"));
    QVERIFY(dialogs->messages.empty());
    const QImage image = BoxImage();
    // 3 columns and 10 rows of 10 pixels each: the box has shrunk from its 320 by 120 to fit the
    // loaded font.
    QCOMPARE(image.size(), QSize(30, 100));
    QCOMPARE(image.pixel(5, 5), kOn);    // column 0, row 0
    QCOMPARE(image.pixel(5, 95), kOn);   // column 0, row 9
    QCOMPARE(image.pixel(15, 45), kOn);  // column 1, row 4
    QCOMPARE(image.pixel(15, 55), kOff);

    // Saving under a new name means that the bytes read back can only come from the save, not from
    // the file that was loaded.
    const QString target = folder->filePath("saved.imp");
    dialogs->Answer(target);
    QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
    QFile saved(target);
    // Opened without the Text flag, so line ends are compared as they are stored, CR and LF
    // included.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), kWorkedExample);

    QCOMPARE(dialogs->asked.size(), std::size_t{2});
    QCOMPARE(dialogs->asked[0].title, QString("Load Image Map"));
    QCOMPARE(dialogs->asked[1].title, QString("Save Image Map"));
    for (const auto& asked : dialogs->asked) {
        QCOMPARE(asked.filter, QString("Image Map (*.imp)|*.imp|All Files (*.*)|*.*"));
        QCOMPARE(asked.defaultExt, QString("imp"));
    }
    // The dialogs differ in these options: loading insists on a file that exists, saving asks
    // before it overwrites one.
    QVERIFY(dialogs->asked[0].options & ofFileMustExist);
    QVERIFY(dialogs->asked[1].options & ofOverwritePrompt);
}

// clang-format off
void MainFormTest::loadResizesTheGridAndWindow_data() {
    // The box is 10 pixels per cell and the panel 6 more each way. The outer width is 136 to the
    // left of the panel, the panel, 10 to its right and 8 for the frame: for 5 columns, 136 + 56 +
    // 10 + 8 = 210.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("clientHeight");

    QTest::newRow("5x7") << 5 << 7 << QSize(50, 70) << QSize(56, 76) << 210 << 155;
    // The client height is the panel with 8 pixels above and below, but at least 155. Twelve rows
    // need only 8 + 126 + 8 = 142, so the window keeps its starting height.
    QTest::newRow("32x12") << 32 << 12 << QSize(320, 120) << QSize(326, 126) << 480 << 155;
    // Taller than the start-up window: it grows to show every row, and no more.
    QTest::newRow("8x20") << 8 << 20 << QSize(80, 200) << QSize(86, 206) << 240 << 8 + 206 + 8;
    QTest::newRow("32x32") << 32 << 32 << QSize(320, 320) << QSize(326, 326) << 480 << 8 + 326 + 8;
}
// clang-format on

void MainFormTest::loadResizesTheGridAndWindow() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, box);
    QFETCH(QSize, panel);
    QFETCH(int, outerWidth);
    QFETCH(int, clientHeight);

    // The range starts at 48, so that is the character on the grid after loading and the one the
    // click below changes.
    dialogs->Answer(WriteFile("font.imp", FontFile(width, height, 48, 57)));
    form->LoadBtnClick();
    QCOMPARE(form->Box->size(), box);
    QCOMPARE(form->Panel1->size(), panel);
    QCOMPARE(form->Panel1->pos(), QPoint(136, 8));
    QCOMPARE(form->Box->pos(), QPoint(3, 3));
    QCOMPARE(form->Width(), outerWidth);
    QCOMPARE(form->height(), clientHeight);

    // The bottom-right cell in use can be seen and clicked.
    Click(box.width() - 1, box.height() - 1);
    // For 5 by 7 the click lands on (49, 69), the outer corner of column 4, row 6. The pixel
    // checked next, (45, 65), lies in the fill of the same cell.
    QCOMPARE(form->Font().Cell(48, width - 1, height - 1), std::uint8_t{1});
    QCOMPARE(BoxImage().pixel(box.width() - 5, box.height() - 5), kOn);
}

void MainFormTest::cancelledLoadStillSelectsTheFirstCode() {
    form->Font().ApplySettings(5, 7, 65, 90, 0);
    form->CSpinEdit1->SetValue(70);
    QCOMPARE(form->Font().CurChar(), 70);
    // No file name stands for a dialog that the user cancelled.
    dialogs->Answer(std::nullopt);
    form->LoadBtnClick();
    QCOMPARE(form->Font().CurChar(), 65);
    QCOMPARE(form->CSpinEdit1->Text(), QString("65"));
    QCOMPARE(form->HexLbl->Caption(), QString("0x41"));
    // The settings went straight into the font, which does not resize the box. That it now fits 5
    // by 7 cells shows that a cancelled load still brings the form into line with the font.
    QCOMPARE(form->Box->size(), QSize(50, 70));
    QVERIFY(dialogs->messages.empty());
}

// clang-format off
void MainFormTest::loadFailuresChangeNothing_data() {
    // Each row names a path that cannot be loaded and the full text of the warning it must bring.
    QTest::addColumn<QString>("name");      // file in the test folder; "" for the folder itself
    QTest::addColumn<QByteArray>("bytes");  // written unless null
    QTest::addColumn<QString>("message");   // %1 is the whole path

    QTest::newRow("missing-file") << "missing.imp" << QByteArray() << "Unable to open %1!";
    QTest::newRow("a-folder") << "" << QByteArray() << "Unable to open %1!";
    // QByteArray("") is empty but not null, so a file of no bytes is written. The plain
    // QByteArray() of the rows above is null and leaves the file unwritten.
    QTest::newRow("empty-file") << "empty.imp" << QByteArray("") << "Unable to load %1: it is empty.";
    QTest::newRow("width-out-of-range")
        << "wide.imp" << FontFile(40, 8, 0, 1) << "Unable to load %1: its character width 40 is outside 1 to 32.";
    QTest::newRow("no-header")
        << "text.imp" << QByteArray("hello\r\n")
        << "Unable to load %1: its first line is not a header of the form ' WIDTH, HEIGHT, FIRST, LAST.";
}
// clang-format on

void MainFormTest::loadFailuresChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const QString path = bytes.isNull() ? folder->filePath(name) : WriteFile(name, bytes);
    // Moves the form away from its starting state, with another size, another range, code 70 and
    // one set cell, so that any reset by the failed load would show.
    form->Font().ApplySettings(8, 8, 65, 90, 0);
    form->CSpinEdit1->SetValue(70);
    Click(5, 5);
    const auto before = std::make_unique<FontMap>(form->Font());
    const QSize boxBefore = form->Box->size();

    dialogs->Answer(path);
    form->LoadBtnClick();

    QCOMPARE(dialogs->messages.size(), std::size_t{1});
    QCOMPARE(dialogs->messages[0].text, message.arg(path));
    QCOMPARE(dialogs->messages[0].caption, QString("Load Image Map"));
    QCOMPARE(dialogs->messages[0].flags, 0x30u);
    QVERIFY(testing::SameFont(form->Font(), *before));
    // Unlike a cancelled dialog, a failed load does not go back to the first code, 65.
    QCOMPARE(form->CSpinEdit1->Text(), QString("70"));
    QCOMPARE(form->Box->size(), boxBefore);
}

// clang-format off
void MainFormTest::saveFailuresWarnAndKeepTheOldFile_data() {
    QTest::addColumn<QString>("target");  // within the test folder
    QTest::addColumn<QString>("message");

    QTest::newRow("missing-folder") << "no/such/folder/font.imp" << "Unable to open %1!";
    QTest::newRow("onto-a-folder") << "sub" << "Unable to open %1!";
    // The folder named by the 200 n's is not created, so the file cannot be opened, and the
    // warning must still show the long path in full.
    QTest::newRow("very-long-name") << QString(200, 'n') + "/" + QString(200, 'm') + ".imp"
                                    << "Unable to open %1!";
}
// clang-format on

void MainFormTest::saveFailuresWarnAndKeepTheOldFile() {
    QFETCH(QString, target);
    QFETCH(QString, message);

    // Made for every row, but only onto-a-folder uses it as the target.
    QVERIFY(QDir(folder->path()).mkdir("sub"));
    const QString path = folder->filePath(target);
    dialogs->Answer(path);
    form->SaveBtnClick();
    QCOMPARE(dialogs->messages.size(), std::size_t{1});
    QCOMPARE(dialogs->messages[0].text, message.arg(path));
    QCOMPARE(dialogs->messages[0].caption, QString("Save Image Map"));
    // For onto-a-folder this is the target itself, which the failed save must not have replaced
    // with a file.
    QVERIFY(QFileInfo(folder->filePath("sub")).isDir());
}

// Supplies main() with an application object for the widgets. The .moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
