/*
 * Derives a button's caption, default state and click action from its kind. The constructor
 * connects clicked to Act, which looks up the enclosing window at each click, so OK and Cancel do
 * nothing when that window is no QDialog.
 */
#include "BitBtn.h"

#include <QDialog>

namespace dotsmith::ui {

namespace {
const char* CaptionOf(TBitBtnKind kind) {
    switch (kind) {
        case TBitBtnKind::bkOK:
            return "OK";
        case TBitBtnKind::bkCancel:
            return "Cancel";
        case TBitBtnKind::bkClose:
            return "&Close";
    }
    return "";
}
}  // namespace

TBitBtn::TBitBtn(TBitBtnKind kind, QWidget* parent)
    : QPushButton(QString::fromLatin1(CaptionOf(kind)), parent), kind_(kind) {
    setAutoDefault(true);  // Enter presses the focused button; elsewhere a dialog's default
    if (kind == TBitBtnKind::bkOK) setDefault(true);
    connect(this, &QPushButton::clicked, this, &TBitBtn::Act);
}

void TBitBtn::Act() {
    QWidget* owner = window();
    auto* dialog = qobject_cast<QDialog*>(owner);
    switch (kind_) {
        case TBitBtnKind::bkOK:
            if (dialog) dialog->done(mrOk);
            break;
        case TBitBtnKind::bkCancel:
            // mrCancel is 2, not QDialog::Rejected (0): exec() returns 2 and Qt emits finished()
            // but not rejected().
            if (dialog) dialog->done(mrCancel);
            break;
        case TBitBtnKind::bkClose:
            owner->close();
            break;
    }
}

}  // namespace dotsmith::ui
