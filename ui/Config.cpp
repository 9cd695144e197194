/*
 * Builds a fixed-size modal dialog for a font's cell size, code range and output type. The two
 * code spins move each other's limits as they change, which keeps the first code below the last.
 * The typed width and height are also kept apart in asked_, because the spins limit their own
 * values and a larger request would otherwise be lost. Showing the dialog seeds asked_ from the
 * spins' text, so a caller sets the spins before ShowModal and calls AskedBeyondCell afterwards.
 */
#include "Config.h"

#include "fontmap/FontMap.h"
#include "ui/toolkit/Form.h"

namespace dotsmith::ui {

namespace {

constexpr int kOuterWidth = 219;
constexpr int kOuterHeight = 267;

QLabel* MakeLabel(QWidget* parent, const char* caption, QRect geometry) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitLabelWidth(*label);
    return label;
}

TCSpinEdit* MakeSpin(QWidget* parent, int top, int minValue, int maxValue) {
    auto* spin = new TCSpinEdit(parent);
    spin->setGeometry(136, top, 49, 22);
    spin->SetMinValue(minValue);
    spin->SetMaxValue(maxValue);
    return spin;
}

}  // namespace

TCfgForm::TCfgForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Config"));
    setFont(WindowFont(11));
    SetFormColor(*this, clBtnFace);
    // The constants measure the window with its frame, while setFixedSize takes the area inside
    // it, so the frame is subtracted.
    setFixedSize(kOuterWidth - kFrameWidth, kOuterHeight - kFrameHeight);
    setModal(true);

    Label1 = MakeLabel(this, "Character Width", {40, 16, 89, 13});
    Label2 = MakeLabel(this, "Character Height", {40, 40, 89, 13});
    Label3 = MakeLabel(this, "First Font Character", {16, 80, 113, 13});
    Label4 = MakeLabel(this, "Last Font Character", {16, 104, 113, 13});

    XSpin = MakeSpin(this, 13, kMinSize, kMaxSize);
    YSpin = MakeSpin(this, 37, kMinSize, kMaxSize);
    // The first code stays below the last, which stays above it.
    F1Spin = MakeSpin(this, 77, kMinCode, kMaxCode - 1);
    F2Spin = MakeSpin(this, 101, kMinCode + 1, kMaxCode);

    OutTypeGrp = new TRadioGroup(this);
    OutTypeGrp->setTitle(QStringLiteral("Output Type"));
    OutTypeGrp->setGeometry(40, 136, 129, 41);
    OutTypeGrp->SetItems({QStringLiteral("BS2"), QStringLiteral("SX/B")}, 2);
    OutTypeGrp->SetItemIndex(0);

    BitBtn2 = new TBitBtn(TBitBtnKind::bkOK, this);
    BitBtn2->setGeometry(16, 192, 75, 25);
    BitBtn1 = new TBitBtn(TBitBtnKind::bkCancel, this);
    BitBtn1->setGeometry(120, 192, 75, 25);

    QWidget* tabOrder[] = {XSpin, YSpin, F1Spin, F2Spin, BitBtn1, BitBtn2, OutTypeGrp};
    // Each pass links a widget to the one after it, so the loop stops one short of the end.
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);

    // Only what is typed counts: a limit reached by losing the focus is no choice.
    connect(XSpin->Editor(), &QLineEdit::textEdited, this,
            [this](const QString& text) { asked_.setWidth(text.toInt()); });
    // Text that is no number gives 0 here, which AskedBeyondCell takes as within the cell.
    connect(YSpin->Editor(), &QLineEdit::textEdited, this,
            [this](const QString& text) { asked_.setHeight(text.toInt()); });
    for (TCSpinEdit* spin : {XSpin, YSpin})
        spin->setToolTip(QStringLiteral("%1 to %2 dots: an image map's cell. A larger font: "
                                        "New Font (Ctrl+Shift+N)")
                             .arg(kMinSize)
                             .arg(kMaxSize));

    connect(F1Spin, &TCSpinEdit::OnChange, this, &TCfgForm::F1SpinChange);
    connect(F2Spin, &TCSpinEdit::OnChange, this, &TCfgForm::F2SpinChange);
}

int TCfgForm::ShowModal() {
    return exec();
}

void TCfgForm::F1SpinChange() {
    // With a first code of 32, the last can go no lower than 33.
    F2Spin->SetMinValue(F1Spin->Value() + 1);
}

void TCfgForm::F2SpinChange() {
    // With a last code of 126, the first can go no higher than 125.
    F1Spin->SetMaxValue(F2Spin->Value() - 1);
}

void TCfgForm::reject() {
    // Ends exec() with mrCancel, the value ShowModal promises, in place of QDialog's own rejected
    // code.
    done(mrCancel);
}

std::optional<QSize> TCfgForm::AskedBeyondCell() const {
    // One side over the limit is enough, and both sides are then returned, the other as it was
    // typed or shown.
    if (asked_.width() <= kMaxSize && asked_.height() <= kMaxSize) return std::nullopt;
    return asked_;
}

void TCfgForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starts afresh at each showing, so a size typed last time is forgotten and a side left alone
    // counts at its shown value.
    asked_ = QSize(XSpin->Text().toInt(), YSpin->Text().toInt());
    CentreOnScreen(*this);
    XSpin->setFocus();
}

}  // namespace dotsmith::ui
