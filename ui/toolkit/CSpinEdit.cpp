/*
 * Keeps the number only as the line edit's text: Value parses it, and SetValue limits a number and
 * writes it back. Arrow steps and loss of focus go through these two, so even a read can change
 * the text and fire OnChange.
 */
#include "CSpinEdit.h"

#include <QLineEdit>
#include <algorithm>
#include <climits>
#include <optional>

namespace dotsmith::ui {

namespace {

// A whole decimal number with an optional sign and nothing else, within int.
std::optional<int> ParseDecimal(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

TCSpinEdit::TCSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TCSpinEdit::OnChange);
}

QString TCSpinEdit::Text() const {
    return lineEdit()->text();
}

int TCSpinEdit::Value() {
    if (const auto value = ParseDecimal(Text())) return *value;
    lineEdit()->setText(QString::number(minValue_));
    return minValue_;
}

int TCSpinEdit::Limited(int value) const {
    if (minValue_ == maxValue_) return value;
    // The minimum is tested first, which decides the case of crossed limits.
    if (value < minValue_) return minValue_;
    if (value > maxValue_) return maxValue_;
    return value;
}

void TCSpinEdit::SetValue(int value) {
    const QString text = QString::number(Limited(value));
    if (text != Text()) lineEdit()->setText(text);
}

void TCSpinEdit::stepBy(int steps) {
    // Added as long long so that a step cannot overflow: 2147483647 + 1 is clamped back to
    // 2147483647 before the limits apply.
    const long long stepped = static_cast<long long>(Value()) + steps;
    SetValue(static_cast<int>(std::clamp<long long>(stepped, INT_MIN, INT_MAX)));
}

QAbstractSpinBox::StepEnabled TCSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    const int value = Value();
    // Only a number outside the limits is rewritten; one within them stays as typed, so "007" is
    // not turned into "7".
    if (Limited(value) != value) SetValue(value);
}

}  // namespace dotsmith::ui
