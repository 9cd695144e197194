/*
 * Checks how a TCSpinEdit's text, value and OnChange signal follow typing, SetValue, the arrow
 * keys and the up arrow, and when its limits reach the text. A row of editing_data gives the
 * limits, the starting text, one action and the expected outcome, and editing carries it out on a
 * fresh spin. The last test covers what a row can't: a limit lowered under a shown value takes
 * hold when the focus leaves.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "ui/toolkit/CSpinEdit.h"

using dotsmith::ui::TCSpinEdit;

class CSpinEditTest : public QObject {
    Q_OBJECT
private slots:
    void editing_data();
    void editing();
    void limitsReachTheTextOnFocusLossOnly();
};

enum class Action { Type, Clear, SetValue, ReadValue, KeyUp, KeyDown, ArrowUp };
// Lets QTest keep an Action in a column and QFETCH read it back.
Q_DECLARE_METATYPE(Action)

// clang-format off
void CSpinEditTest::editing_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");  // argument of SetValue
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("readBack");

    // Typing replaces the selected "65" one key at a time and is never limited.
    QTest::newRow("typed-300") << 0 << 255 << 65 << Action::Type << "300" << 0 << "300" << 3 << 300;
    // The text stays as typed and counts as one change; reading it then gives the minimum, here 0.
    QTest::newRow("typed-not-a-number") << 0 << 255 << 65 << Action::Type << "x" << 0 << "x" << 1 << 0;
    QTest::newRow("emptied") << 0 << 255 << 65 << Action::Clear << "" << 0 << "" << 1 << 0;
    QTest::newRow("set-in-range") << 0 << 255 << 0 << Action::SetValue << "" << 65 << "65" << 1 << 65;
    QTest::newRow("set-above-max") << 0 << 255 << 0 << Action::SetValue << "" << 300 << "255" << 1 << 255;
    QTest::newRow("set-below-min") << 32 << 127 << 40 << Action::SetValue << "" << 10 << "32" << 1 << 32;
    // Equal limits limit nothing: with 0 and 0, 999 goes through.
    QTest::newRow("set-equal-limits") << 0 << 0 << 0 << Action::SetValue << "" << 999 << "999" << 1 << 999;
    QTest::newRow("set-unchanged") << 0 << 255 << 5 << Action::SetValue << "" << 5 << "5" << 0 << 5;
    // With the minimum above the maximum, the minimum is applied first: 7 is below 10 and becomes
    // 10, though it is also above 5. In the next row 12 passes the minimum and is cut to 5.
    QTest::newRow("set-crossed-limits-below") << 10 << 5 << 7 << Action::SetValue << "" << 7 << "10" << 1 << 10;
    QTest::newRow("set-crossed-limits-above") << 10 << 5 << 20 << Action::SetValue << "" << 12 << "5" << 1 << 5;
    QTest::newRow("read-keeps-number") << 0 << 255 << 65 << Action::ReadValue << "" << 0 << "65" << 0 << 65;
    QTest::newRow("key-up") << 0 << 255 << 65 << Action::KeyUp << "" << 0 << "66" << 1 << 66;
    QTest::newRow("key-down") << 0 << 255 << 65 << Action::KeyDown << "" << 0 << "64" << 1 << 64;
    // A step that the limit stops leaves the text alone and signals nothing.
    QTest::newRow("key-down-at-min") << 32 << 127 << 32 << Action::KeyDown << "" << 0 << "32" << 0 << 32;
    QTest::newRow("arrow-up") << 0 << 255 << 65 << Action::ArrowUp << "" << 0 << "66" << 1 << 66;
    QTest::newRow("arrow-up-at-max") << 0 << 255 << 255 << Action::ArrowUp << "" << 0 << "255" << 0 << 255;
}
// clang-format on

void CSpinEditTest::editing() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, start);
    QFETCH(Action, action);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, changes);
    QFETCH(int, readBack);

    TCSpinEdit spin;
    // Set through the editor, so that no limit touches the starting text; the rows with crossed
    // limits start outside theirs.
    spin.Editor()->setText(QString::number(start));
    spin.SetMinValue(minValue);
    spin.SetMaxValue(maxValue);
    spin.resize(57, 26);
    spin.show();
    spin.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    spin.Editor()->selectAll();

    // Made after the setup, so that it counts just the changes of the action.
    QSignalSpy changed(&spin, &TCSpinEdit::OnChange);
    switch (action) {
        case Action::Type:
            QTest::keyClicks(spin.Editor(), typed);
            break;
        case Action::Clear:
            QTest::keyClick(spin.Editor(), Qt::Key_Delete);
            break;
        case Action::SetValue:
            spin.SetValue(value);
            break;
        case Action::ReadValue:
            QCOMPARE(spin.Value(), readBack);
            break;
        case Action::KeyUp:
            QTest::keyClick(&spin, Qt::Key_Up);
            break;
        case Action::KeyDown:
            QTest::keyClick(&spin, Qt::Key_Down);
            break;
        case Action::ArrowUp: {
            QStyleOptionSpinBox option;
            option.initFrom(&spin);
            option.subControls = QStyle::SC_SpinBoxUp;
            // The arrow's place depends on the style, so the point to click is asked of it.
            const QPoint upArrow =
                spin.style()
                    ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin)
                    .center();
            QTest::mouseClick(&spin, Qt::LeftButton, {}, upArrow);
            break;
        }
    }
    // Checked before Value() is called below, since reading can replace the text: with "x" and a
    // minimum of 0, Text() is "x" here and "0" after.
    QCOMPARE(spin.Text(), text);
    QCOMPARE(changed.count(), changes);

    // Reading gives the number, or the minimum shown in place of text that is none.
    QCOMPARE(spin.Value(), readBack);
    bool isNumber = false;
    text.toInt(&isNumber);
    QCOMPARE(spin.Text(), isNumber ? text : QString::number(minValue));
}

void CSpinEditTest::limitsReachTheTextOnFocusLossOnly() {
    QWidget window;
    auto* spin = new TCSpinEdit(&window);
    auto* other = new TCSpinEdit(&window);
    other->move(0, 40);
    spin->SetMinValue(0);
    spin->SetMaxValue(255);
    spin->SetValue(200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    spin->setFocus();

    spin->SetMaxValue(100);
    QCOMPARE(spin->Text(), QString("200"));
    // Made after the limit was lowered, so the one change counted is 200 becoming 100 on focus
    // loss.
    QSignalSpy changed(spin, &TCSpinEdit::OnChange);
    other->setFocus();
    QTRY_VERIFY(!spin->hasFocus());
    QCOMPARE(spin->Text(), QString("100"));
    QCOMPARE(changed.count(), 1);
}

QTEST_MAIN(CSpinEditTest)
#include "CSpinEditTest.moc"
