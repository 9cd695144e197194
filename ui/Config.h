// The configuration dialog: character width and height, the first and last
// codes of the font, and the output type. Created once, shown modally by the
// editor window's Config button, which applies what it gives.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QSize>
#include <optional>

#include "ui/toolkit/BitBtn.h"
#include "ui/toolkit/CSpinEdit.h"
#include "ui/toolkit/RadioGroup.h"

namespace dotsmith::ui {

class TCfgForm : public QDialog {
    Q_OBJECT
public:
    explicit TCfgForm(QWidget* parent = nullptr);

    // mrOk when the user pressed OK, mrCancel otherwise.
    int ShowModal();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TCSpinEdit* XSpin;
    TCSpinEdit* YSpin;
    TCSpinEdit* F1Spin;
    TCSpinEdit* F2Spin;
    TRadioGroup* OutTypeGrp;
    TBitBtn* BitBtn2;  // OK, the default button
    TBitBtn* BitBtn1;  // Cancel, which Esc presses too

    // Each sets only the other spin's limit; its text follows on focus loss or a set.
    void F1SpinChange();
    void F2SpinChange();

    void reject() override;

    // The width and height last typed when either is beyond an image map's
    // cell, which the spins then limit: the editor says why and offers a
    // font as it is. Nothing when neither was typed so.
    std::optional<QSize> AskedBeyondCell() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSize asked_;  // as typed since the dialog was shown
};

}  // namespace dotsmith::ui
