// A button of a standard kind: OK (the default button, ends a dialog with
// mrOk), Cancel (answers Esc, ends it with mrCancel) or Close (closes its window).
#pragma once

#include <QPushButton>

namespace dotsmith::ui {

enum class TBitBtnKind { bkOK, bkCancel, bkClose };

constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(TBitBtnKind kind, QWidget* parent);

    TBitBtnKind Kind() const { return kind_; }

private:
    void Act();

    TBitBtnKind kind_;
};

}  // namespace dotsmith::ui
