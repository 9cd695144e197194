// An integer edit with up and down arrows (and the Up and Down keys), each
// step adding or subtracting 1. Its rules differ from QSpinBox's:
// - typing is never limited while it happens ("300" can be typed);
// - reading Value() turns text that is no number into MinValue, shown and returned;
// - SetValue() limits to MinValue..MaxValue, with no limit when the two are equal;
// - changed limits reach the text only when it loses focus or a value is set;
// - OnChange fires on every change of the text, never for a set that leaves it as it was.
#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace dotsmith::ui {

class TCSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int Value();
    void SetValue(int value);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    void SetMaxValue(int value) { maxValue_ = value; }

    QString Text() const;
    QLineEdit* Editor() const { return lineEdit(); }

    void stepBy(int steps) override;

signals:
    void OnChange();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Limited(int value) const;

    int minValue_ = 0;
    int maxValue_ = 0;
};

}  // namespace dotsmith::ui
