/*
 * Drives the Config dialog inside a whole editor and checks what reaches the form. Showing the
 * dialog copies the font's size, range and output type into its controls; OK writes them back to
 * form->Font() and lays out the grid again, and Cancel leaves both as they were. The tests act on
 * the dialog in a callback given to RunConfig, then look at the form once the dialog has closed.
 * The dialog's spins outlive one showing, and so do the limits set on them.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/Glyph.h"
#include "tests/ui/EditorUnderTest.h"
#include "ui/Config.h"
#include "ui/Main.h"

using namespace dotsmith;
using namespace dotsmith::ui;

class ConfigTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTheDialogAtItsSize();
    void startupHeightShowsAs32AndOkKeepsEveryCell();
    void tallHeightsApply_data();
    void tallHeightsApply();
    void eachRangeSpinSetsTheOthersLimit_data();
    void eachRangeSpinSetsTheOthersLimit();
    void limitsStaySetForTheNextShowing();
    void cancelChangesNothing();
    void okWithTheSameSizeKeepsEveryCell();
    void newSizeResizesTheGridAndWindow();
    void outputTypeIsKeptAndShownAgain();
    void appliedValuesAreAlwaysLimited_data();
    void appliedValuesAreAlwaysLimited();
    void keysPressTheFocusedControlsButton_data();
    void keysPressTheFocusedControlsButton();

private:
    // A failed QVERIFY returns from the function it stands in: here from this helper, in a
    // callback from the callback. The test that called goes on to its next line with the failure
    // recorded.
    void RunConfig(const std::function<void(TCfgForm&)>& act) { QVERIFY(editor->RunConfig(act)); }
    void Type(TCSpinEdit* spin, const QString& text);

    std::unique_ptr<testing::EditorUnderTest> editor;
    TMainForm* form = nullptr;
    TCfgForm* cfg = nullptr;
};

// Runs before each test function and each data row, so that a row starts with a new editor. form
// points into that editor and is valid until cleanup.
void ConfigTest::init() {
    editor = std::make_unique<testing::EditorUnderTest>();
    form = &editor->form;
    cfg = editor->cfg;
    QVERIFY(editor->Exposed());
}

void ConfigTest::cleanup() {
    editor.reset();
}

// Types as a user does, past the limits that SetValue would apply at once. Moving the focus here
// also takes it from the spin typed in before, whose text is limited at that moment.
void ConfigTest::Type(TCSpinEdit* spin, const QString& text) {
    spin->setFocus();
    spin->Editor()->selectAll();
    QTest::keyClicks(spin->Editor(), text);
}

void ConfigTest::showsTheDialogAtItsSize() {
    RunConfig([](TCfgForm& dialog) {
        QCOMPARE(dialog.windowTitle(), QString("Config"));
        // Without the 8 and 27 added, the dialog itself is 211 x 240.
        QCOMPARE(dialog.size() + QSize(8, 27), QSize(219, 267));
        QCOMPARE(dialog.XSpin->geometry(), QRect(136, 13, 49, 22));
        QCOMPARE(dialog.F2Spin->geometry(), QRect(136, 101, 49, 22));
        QCOMPARE(dialog.OutTypeGrp->geometry(), QRect(40, 136, 129, 41));
        QCOMPARE(dialog.BitBtn2->text(), QString("OK"));
        QVERIFY(dialog.BitBtn2->isDefault());
        QCOMPARE(dialog.BitBtn1->text(), QString("Cancel"));
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            QVERIFY(label->geometry().right() <= 128);  // right-aligned beside the spins
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width());
        const int title = dialog.OutTypeGrp->fontMetrics().horizontalAdvance("Output Type");
        QVERIFY(title + 16 <= dialog.OutTypeGrp->width());
    });
}

void ConfigTest::startupHeightShowsAs32AndOkKeepsEveryCell() {
    // Inverting sets the cells of glyph 0, so a row lost on OK would lower the count from 1024.
    QTest::mouseClick(form->InvertBtn, Qt::LeftButton);
    RunConfig([](TCfgForm& dialog) {
        QCOMPARE(dialog.XSpin->Text(), QString("32"));
        QCOMPARE(dialog.YSpin->Text(), QString("32"));
        QCOMPARE(dialog.F1Spin->Text(), QString("0"));
        QCOMPARE(dialog.F2Spin->Text(), QString("255"));
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(form->Font().CharHeight(), 32);
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 32 * 32);
}

void ConfigTest::tallHeightsApply_data() {
    QTest::addColumn<int>("height");
    QTest::newRow("16-rows") << 16;
    QTest::newRow("32-rows") << 32;
}

// A font of that height loaded, then OK only to change the range: every row stays.
void ConfigTest::tallHeightsApply() {
    QFETCH(int, height);
    FontMap tall;
    tall.SetDefaults();
    tall.SetSize(8, height);
    tall.SetRange(65, 90);
    // One cell in every row, going diagonally and starting again at column 0 in row 8, so that a
    // lost row shows in the comparison.
    for (int row = 0; row < height; ++row) tall.SetCell(66, row % 8, row, 1);
    std::ostringstream text;
    WriteImageMap(text, tall);
    const QString path = editor->WriteFile("tall.imp", QByteArray::fromStdString(text.str()));
    // Queued before the click, which asks for the file to load.
    editor->dialogs.Answer(path);
    QTest::mouseClick(form->LoadBtn, Qt::LeftButton);
    QCOMPARE(form->Font().CharHeight(), height);

    RunConfig([&](TCfgForm& dialog) {
        QCOMPARE(dialog.YSpin->Text(), QString::number(height));
        // Moves the start of the range from 65 to 66, the character drawn, and leaves the height
        // as shown.
        dialog.F1Spin->SetValue(66);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    const FontMap& font = form->Font();
    QCOMPARE(font.CharHeight(), height);
    QCOMPARE(font.FirstChar(), 66);
    QCOMPARE(testing::GlyphRows(font, 66, 8, height), testing::GlyphRows(tall, 66, 8, height));
    // A cell is 10 pixels square, so 16 rows give a box of 80 x 160.
    QCOMPARE(form->Box->size(), QSize(80, height * 10));
}

// clang-format off
void ConfigTest::eachRangeSpinSetsTheOthersLimit_data() {
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("otherMin");
    QTest::addColumn<int>("otherMax");

    // The last character is to lie above the first, so 100 typed as the first makes 101 the
    // other's minimum.
    QTest::newRow("first-100") << true << "100" << 101 << 255;
    QTest::newRow("last-50") << false << "50" << 0 << 49;
    // The maximum for the first character is one below the last: 1 - 1 = 0, which meets the
    // minimum 0.
    QTest::newRow("last-1-collapses-first") << false << "1" << 0 << 0;
}
// clang-format on

void ConfigTest::eachRangeSpinSetsTheOthersLimit() {
    QFETCH(bool, typeFirst);
    QFETCH(QString, typed);
    QFETCH(int, otherMin);
    QFETCH(int, otherMax);

    RunConfig([&](TCfgForm& dialog) {
        TCSpinEdit* other = typeFirst ? dialog.F2Spin : dialog.F1Spin;
        const QString otherText = other->Text();
        Type(typeFirst ? dialog.F1Spin : dialog.F2Spin, typed);
        QCOMPARE(other->MinValue(), otherMin);
        QCOMPARE(other->MaxValue(), otherMax);
        QCOMPARE(other->Text(), otherText);  // not brought within the new limit yet
        if (otherMin == otherMax) {
            other->SetValue(300);  // equal limits limit nothing
            QCOMPARE(other->Text(), QString("300"));
        }
    });
}

void ConfigTest::limitsStaySetForTheNextShowing() {
    form->Font().ApplySettings(8, 8, 100, 200, 0);
    RunConfig([&](TCfgForm& dialog) {
        // 150 as the last character sets the first spin's maximum to 149, and Cancel does not take
        // that back.
        Type(dialog.F2Spin, "150");
        QCOMPARE(dialog.F1Spin->MaxValue(), 149);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    // A font loaded since then starts above the maximum the first spin kept.
    form->Font().ApplySettings(8, 8, 160, 200, 0);
    // The kept maximum cuts 160 to 149 as it is shown, 149 sets the other spin's minimum to 150,
    // and 200 then raises the first spin's maximum to 199.
    RunConfig([&](TCfgForm& dialog) {
        QCOMPARE(dialog.F1Spin->Text(), QString("149"));
        QCOMPARE(dialog.F2Spin->MinValue(), 150);
        QCOMPARE(dialog.F2Spin->Text(), QString("200"));
        QCOMPARE(dialog.F1Spin->MaxValue(), 199);
    });
    // The 149 was just shown: OK was not pressed, so the font keeps 160.
    QCOMPARE(form->Font().FirstChar(), 160);
}

void ConfigTest::cancelChangesNothing() {
    form->Font().ApplySettings(8, 8, 65, 90, 0);
    // The font was changed directly, not through the dialog, so the box is laid out again for 8 x
    // 8 cells before the click.
    form->ApplyLayout();
    form->CSpinEdit1->SetValue(70);
    // Lands in the top left cell, which spans pixels 0 to 9 each way.
    QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(5, 5));
    // A copy, since form->Font() gives the live font that OK would change.
    const auto before = std::make_unique<FontMap>(form->Font());
    RunConfig([&](TCfgForm& dialog) {
        Type(dialog.XSpin, "5");
        Type(dialog.F1Spin, "32");
        dialog.OutTypeGrp->SetItemIndex(1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), mrCancel);
    });
    QVERIFY(testing::SameFont(form->Font(), *before));
    QCOMPARE(form->Box->size(), QSize(80, 80));
    QCOMPARE(form->CSpinEdit1->Text(), QString("70"));
}

void ConfigTest::okWithTheSameSizeKeepsEveryCell() {
    form->Font().ApplySettings(32, 12, 0, 255, 0);
    form->CSpinEdit1->SetValue(40);
    testing::DrawGlyph(form->Font(), 40, {"#.#", ".#.", "#.#"});
    // Character 0 falls outside the range once that starts at 40, yet its two cells must stay.
    testing::DrawGlyph(form->Font(), 0, {"##"});
    RunConfig([&](TCfgForm& dialog) {
        Type(dialog.F1Spin, "40");
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(form->Font().FirstChar(), 40);
    QCOMPARE(form->Font().CurChar(), 40);
    QCOMPARE(testing::CountSetCells(form->Font(), 40), 5);
    QCOMPARE(testing::CountSetCells(form->Font(), 0), 2);
    QCOMPARE(form->CSpinEdit1->Text(), QString("40"));
    QCOMPARE(form->HexLbl->Caption(), QString("0x28"));
}

void ConfigTest::newSizeResizesTheGridAndWindow() {
    RunConfig([&](TCfgForm& dialog) {
        Type(dialog.XSpin, "5");
        Type(dialog.YSpin, "7");
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(form->Font().CharWidth(), 5);
    QCOMPARE(form->Font().CharHeight(), 7);
    QCOMPARE(form->Box->size(), QSize(50, 70));
    // The panel is 6 pixels larger than the box each way.
    QCOMPARE(form->Panel1->size(), QSize(56, 76));
    QCOMPARE(form->Width(), 210);
    QCOMPARE(form->height(), 155);
}

void ConfigTest::outputTypeIsKeptAndShownAgain() {
    RunConfig([&](TCfgForm& dialog) {
        QCOMPARE(dialog.OutTypeGrp->ItemIndex(), 0);
        dialog.OutTypeGrp->SetItemIndex(1);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(form->Font().OutType(), 1);
    RunConfig([&](TCfgForm& dialog) {
        QCOMPARE(dialog.OutTypeGrp->ItemIndex(), 1);
        // Changed but not accepted, so the font must still hold 1.
        dialog.OutTypeGrp->SetItemIndex(0);
    });
    QCOMPARE(form->Font().OutType(), 1);
}

// clang-format off
void ConfigTest::appliedValuesAreAlwaysLimited_data() {
    QTest::addColumn<QString>("width");  // typed into each spin; "" leaves it
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QList<int>>("applied");  // width, height, first, last

    // A spin's text is limited when it loses focus, also when the dialog closes.
    QTest::newRow("too-wide-and-tall") << "99" << "40" << "" << "" << QList<int>{32, 32, 0, 255};
    // 0 is below the smallest size, 1.
    QTest::newRow("zero-size") << "0" << "0" << "" << "" << QList<int>{1, 1, 0, 255};
    // Text that is no number counts as the minimum, which is 1 for a size.
    QTest::newRow("not-numbers") << "ab" << "-" << "" << "" << QList<int>{1, 1, 0, 255};
    QTest::newRow("last-beyond-255") << "" << "" << "999" << "" << QList<int>{32, 32, 0, 255};
    // Last 1 leaves the first spin with equal limits, which limit nothing.
    QTest::newRow("collapsed-first-limits") << "" << "" << "1" << "300" << QList<int>{32, 32, 255, 1};
    // The last character 50 makes 49 the maximum of the first, so 100 becomes 49.
    QTest::newRow("first-above-its-maximum") << "" << "" << "50" << "100" << QList<int>{32, 32, 49, 50};
}
// clang-format on

void ConfigTest::appliedValuesAreAlwaysLimited() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QList<int>, applied);

    RunConfig([&](TCfgForm& dialog) {
        TCSpinEdit* lastTyped = nullptr;
        // The last character is typed before the first, because it sets the first spin's maximum;
        // the rows that give both rely on that maximum being in place.
        for (auto [spin, text] : {std::pair{dialog.XSpin, width},
                                  {dialog.YSpin, height},
                                  {dialog.F2Spin, last},
                                  {dialog.F1Spin, first}})
            if (!text.isEmpty()) {
                Type(spin, text);
                lastTyped = spin;
            }
        // Enter while the spin still has focus: its text is not limited on the way.
        QVERIFY(lastTyped && lastTyped->hasFocus());
        QTest::keyClick(lastTyped->Editor(), Qt::Key_Return);
    });
    const FontMap& font = form->Font();
    // In the row with collapsed limits the spin lets 300 through, and the font still ends at 255,
    // above its last character 1.
    QCOMPARE(QList<int>({font.CharWidth(), font.CharHeight(), font.FirstChar(), font.LastChar()}),
             applied);
    QCOMPARE(form->Box->size(), QSize(font.CharWidth() * 10, font.CharHeight() * 10));
}

// clang-format off
void ConfigTest::keysPressTheFocusedControlsButton_data() {
    QTest::addColumn<QString>("focus");  // "ok", "cancel" or "spin"
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("applied");

    // OK is the default button, yet a key pressed on Cancel must press Cancel.
    QTest::newRow("return-on-cancel") << "cancel" << int(Qt::Key_Return) << false;
    QTest::newRow("enter-on-cancel") << "cancel" << int(Qt::Key_Enter) << false;
    QTest::newRow("space-on-cancel") << "cancel" << int(Qt::Key_Space) << false;
    QTest::newRow("return-on-ok") << "ok" << int(Qt::Key_Return) << true;
    QTest::newRow("space-on-ok") << "ok" << int(Qt::Key_Space) << true;
    QTest::newRow("return-in-a-spin-is-ok") << "spin" << int(Qt::Key_Return) << true;
}
// clang-format on

void ConfigTest::keysPressTheFocusedControlsButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, applied);

    RunConfig([&](TCfgForm& dialog) {
        // The mark of an accepted dialog: the width becomes 5 on OK and stays 32 otherwise.
        Type(dialog.XSpin, "5");
        // The casts give the three pointers one type, which the conditional operator needs.
        QWidget* target = focus == "ok"       ? static_cast<QWidget*>(dialog.BitBtn2)
                          : focus == "cancel" ? static_cast<QWidget*>(dialog.BitBtn1)
                                              : static_cast<QWidget*>(dialog.YSpin->Editor());
        target->setFocus();
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key));
    });
    QCOMPARE(form->Font().CharWidth(), applied ? 5 : 32);
    QCOMPARE(form->Font().CharHeight(), 32);
}

QTEST_MAIN(ConfigTest)
#include "ConfigTest.moc"
