#include "Main.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QShowEvent>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "ui/Config.h"
#include "ui/toolkit/Form.h"

namespace dotsmith::ui {

namespace {

constexpr int kCellSize = 10;
constexpr int kClientWidth = 472;
constexpr int kClientHeight = 155;
constexpr int kPanelTop = 8;
constexpr int kPanelBorder = 3;   // the box sits this far inside the panel
constexpr int kWindowMargin = 8;  // below the panel, when the window must grow for it
constexpr int kWidthBesideBox = 160;

const QString kImageMapFilter = QStringLiteral("Image Map (*.imp)|*.imp|All Files (*.*)|*.*");
const QString kLoadTitle = QStringLiteral("Load Image Map");
const QString kSaveTitle = QStringLiteral("Save Image Map");

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TMainForm::TMainForm(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      OpenDialog1(TFileDialogKind::Open, this, dialogs),
      SaveDialog1(TFileDialogKind::Save, this, dialogs),
      font_(std::make_unique<FontMap>()),
      dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Dotsmith   bitmap fonts for small machines"));
    setWindowIcon(QIcon(QStringLiteral(":/dotsmith/dotsmith.xpm")));
    setFont(DesignFont(11));
    SetFormColor(*this, clBtnFace);
    setFixedSize(kClientWidth, kClientHeight);

    Label1 = new QLabel(QStringLiteral("Character:"), this);
    Label1->setGeometry(8, 104, 49, 13);
    FitLabelWidth(*Label1);

    Panel1 = new TPanel(this);
    Panel1->setGeometry(136, kPanelTop, 326, 126);
    Panel1->SetLoweredInnerBevel(true);
    Box = new TPaintBox(Panel1);
    Box->setGeometry(kPanelBorder, kPanelBorder, 320, 120);
    Box->OnPaint = [this](TCanvas& canvas) { BoxPaint(canvas); };
    Box->OnMouseDown = [this](TMouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        BoxMouseDown(button, shift, x, y);
    };

    LoadBtn = MakeButton(this, "Load", {8, 8, 57, 25});
    SaveBtn = MakeButton(this, "Save", {72, 8, 57, 25});
    InvertBtn = MakeButton(this, "Invert", {8, 40, 57, 25});
    ClearBtn = MakeButton(this, "Clear", {72, 40, 57, 25});
    CfgBtn = MakeButton(this, "Config", {8, 72, 57, 25});
    BitBtn1 = new TBitBtn(TBitBtnKind::bkClose, this);
    BitBtn1->setGeometry(72, 72, 57, 25);
    RefreshBtn = MakeButton(this, "Refresh", {144, 128, 57, 25});
    RefreshBtn->setVisible(false);

    CSpinEdit1 = new TCSpinEdit(this);
    CSpinEdit1->setGeometry(8, 120, 57, 26);
    CSpinEdit1->setFont(DesignFont(13, true));
    CSpinEdit1->SetMinValue(0);
    CSpinEdit1->SetMaxValue(255);
    CSpinEdit1->SetValue(0);

    HexLbl = new TPanel(this);
    HexLbl->setGeometry(72, 120, 57, 25);
    HexLbl->SetLoweredInnerBevel(true);
    HexLbl->SetCaption(QStringLiteral("0x00"));

    for (TFileDialog* dialog : {&OpenDialog1, &SaveDialog1}) {
        dialog->Filter = kImageMapFilter;
        dialog->DefaultExt = QStringLiteral("imp");
    }
    OpenDialog1.Title = kLoadTitle;
    OpenDialog1.Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;
    SaveDialog1.Title = kSaveTitle;
    SaveDialog1.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;

    QWidget* tabOrder[] = {LoadBtn, SaveBtn, InvertBtn,  ClearBtn,
                           CfgBtn,  BitBtn1, RefreshBtn, CSpinEdit1};
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);

    connect(LoadBtn, &QPushButton::clicked, this, &TMainForm::LoadBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TMainForm::SaveBtnClick);
    connect(InvertBtn, &QPushButton::clicked, this, &TMainForm::InvertBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TMainForm::ClearBtnClick);
    connect(CfgBtn, &QPushButton::clicked, this, &TMainForm::CfgBtnClick);
    connect(RefreshBtn, &QPushButton::clicked, this, &TMainForm::RefreshBtnClick);
    connect(CSpinEdit1, &TCSpinEdit::OnChange, this, &TMainForm::CSpinEdit1Change);
}

TMainForm::~TMainForm() = default;

int TMainForm::Width() const {
    return width() + kFrameWidth;
}

void TMainForm::SetWidth(int outerWidth) {
    setFixedWidth(outerWidth - kFrameWidth);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a restore from the task bar is no new showing
    if (!shown_) {
        shown_ = true;
        CentreOnScreen(*this);
        LoadBtn->setFocus();
    }
    FormShow();
}

void TMainForm::FormShow() {
    font_->SetDefaults();
}

void TMainForm::BoxPaint(TCanvas& canvas) {
    canvas.Pen.Width = 0;
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Color = clBtnFace;
    canvas.Brush.Color = clBtnFace;
    canvas.Rectangle(0, 0, Box->width(), Box->height());
    canvas.Pen.Color = font_->GridColor();
    const int code = font_->CurChar();
    for (int column = 0; column < font_->CharWidth(); ++column)
        for (int row = 0; row < font_->CharHeight(); ++row)
            DrawCell(canvas, column, row, font_->Cell(code, column, row));
}

void TMainForm::DrawCell(TCanvas& canvas, int column, int row, std::uint8_t value) {
    canvas.Pen.Color = font_->GridColor();
    canvas.Brush.Color = value != 0 ? font_->OnColor() : font_->OffColor();
    const int x = column * kCellSize;
    const int y = row * kCellSize;
    canvas.Rectangle(x, y, x + kCellSize, y + kCellSize);
}

void TMainForm::BoxMouseDown(TMouseButton, Qt::KeyboardModifiers, int x, int y) {
    if (x < 0 || y < 0) return;
    const int column = x / kCellSize;
    const int row = y / kCellSize;
    const auto value = font_->ToggleCell(column, row);
    if (!value) return;
    const QRect cell(column * kCellSize, row * kCellSize, kCellSize, kCellSize);
    Box->DrawOnCanvas(cell, [&](TCanvas& canvas) { DrawCell(canvas, column, row, *value); });
}

void TMainForm::ClearBtnClick() {
    font_->ClearChar();
    Box->Repaint();
}

void TMainForm::InvertBtnClick() {
    font_->InvertChar();
    Box->Repaint();
}

void TMainForm::RefreshBtnClick() {
    Box->Repaint();
}

void TMainForm::CSpinEdit1Change() {
    const int code = font_->SelectChar(CSpinEdit1->Value());
    CSpinEdit1->SetValue(code);
    HexLbl->SetCaption(QString::asprintf("0x%02X", code));
    Box->Repaint();
}

void TMainForm::Warn(const QString& text, const QString& caption) {
    dialogs_.MessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
}

void TMainForm::SaveBtnClick() {
    if (!SaveDialog1.Execute()) return;
    const QString name = SaveDialog1.FileName;

    // The text goes to a file beside the target, which replaces the target only
    // once all of it is written: a failed save leaves the old file as it was.
    QSaveFile file(name);
    if (QFileInfo(name).isDir() || !file.open(QIODevice::WriteOnly)) {
        Warn(QStringLiteral("Unable to open %1!").arg(name), kSaveTitle);
        return;
    }
    std::ostringstream text;
    WriteImageMap(text, *font_);
    const std::string bytes = text.str();
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()) || !file.commit()) {
        file.cancelWriting();
        Warn(QStringLiteral("Unable to save %1!").arg(name), kSaveTitle);
    }
}

void TMainForm::LoadBtnClick() {
    if (OpenDialog1.Execute()) {
        const QString name = OpenDialog1.FileName;
        std::ifstream file;
        if (!QFileInfo(name).isDir())
            file.open(QFile::encodeName(name).toStdString(), std::ios::binary);
        if (!file.is_open()) {
            Warn(QStringLiteral("Unable to open %1!").arg(name), kLoadTitle);
            return;
        }
        const ReadResult result = ReadImageMap(file, *font_);
        if (!result.ok()) {
            Warn(QStringLiteral("Unable to load %1: %2")
                     .arg(name, QString::fromStdString(result.reason)),
                 kLoadTitle);
            return;
        }
    }
    font_->SetCurChar(font_->FirstChar());
    ApplyLayout();
    CSpinEdit1->SetValue(font_->CurChar());
    Box->Repaint();
}

void TMainForm::CfgBtnClick() {
    if (!CfgForm) return;
    CfgForm->XSpin->SetValue(font_->CharWidth());
    CfgForm->YSpin->SetValue(font_->CharHeight());
    CfgForm->F1Spin->SetValue(font_->FirstChar());
    CfgForm->F2Spin->SetValue(font_->LastChar());
    CfgForm->OutTypeGrp->SetItemIndex(font_->OutType());
    if (CfgForm->ShowModal() != mrOk) return;
    // ApplySettings limits every value, whatever the spins still hold.
    font_->ApplySettings(CfgForm->XSpin->Value(), CfgForm->YSpin->Value(), CfgForm->F1Spin->Value(),
                         CfgForm->F2Spin->Value(), CfgForm->OutTypeGrp->ItemIndex());
    ApplyLayout();
    CSpinEdit1->SetValue(font_->CurChar());
    Box->Repaint();
}

void TMainForm::ApplyLayout() {
    Box->resize(font_->CharWidth() * kCellSize, Box->height());
    Panel1->resize(font_->CharWidth() * kCellSize + 2 * kPanelBorder, Panel1->height());
    SetWidth(Box->width() + kWidthBesideBox);
    Box->resize(Box->width(), font_->CharHeight() * kCellSize);
    Panel1->resize(Panel1->width(), font_->CharHeight() * kCellSize + 2 * kPanelBorder);
    // A font taller than the designed window gets just the height to show every row.
    setFixedHeight(std::max(kClientHeight, Panel1->geometry().bottom() + 1 + kWindowMargin));
}

}  // namespace dotsmith::ui
