#include "Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>

#include "fileio/ImageMapFile.h"
#include "fontmap/FontChange.h"
#include "ui/Config.h"
#include "ui/EditSteps.h"
#include "ui/toolkit/Form.h"

namespace dotsmith::ui {

namespace {

constexpr int kCellSize = 10;
constexpr int kClientWidth = 472;
constexpr int kClientHeight = 155;
constexpr int kWidthBesideBox = 160;  // the outer width less the box
constexpr int kWindowMargin = 8;      // below the panel, when the window must grow for it

// The buttons stand in two columns of three rows at the left.
constexpr int kButtonWidth = 57;
constexpr int kButtonHeight = 25;
constexpr int kLeftColumn = 8;
constexpr int kRightColumn = 72;
constexpr int kFirstRow = 8;
constexpr int kRowStep = 32;
QRect ButtonAt(int column, int row) {
    return {column, kFirstRow + row * kRowStep, kButtonWidth, kButtonHeight};
}

// The grid shows 32 columns by 12 rows at start, in a panel to the right.
constexpr QRect kPanelArea(136, 8, 326, 126);
constexpr int kPanelBorder = 3;  // the box sits this far inside the panel
constexpr QSize kStartBox(32 * kCellSize, 12 * kCellSize);

// The character box and its label, below the buttons.
constexpr QRect kCharacterLabelArea(8, 104, 49, 13);
constexpr QRect kCharacterBoxArea(8, 120, 57, 26);
constexpr QRect kHexLabelArea(72, 120, 57, 25);
constexpr QRect kRefreshArea(144, 128, 57, 25);  // never shown

// The largest step (a load that changes all 256 codes) keeps about 67 KB, so
// 500 steps stay near 33 MB, well under 64 MB, whatever the user does.
constexpr int kUndoLimit = 500;

const QString kCaptionNotice = QStringLiteral("bitmap fonts for small machines");
const QString kImageMapFilter = QStringLiteral("Image Map (*.imp)|*.imp|All Files (*.*)|*.*");
const QString kLoadTitle = QStringLiteral("Load Image Map");
const QString kSaveTitle = QStringLiteral("Save Image Map");

QPushButton* MakeButton(QWidget* parent, const char* caption, const QRect& geometry) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(geometry);
    button->setAutoDefault(true);  // Enter presses the focused button
    return button;
}

}  // namespace

TMainForm::TMainForm(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      OpenDialog1(TFileDialogKind::Open, this, dialogs),
      SaveDialog1(TFileDialogKind::Save, this, dialogs),
      font_(std::make_unique<FontMap>()),
      dialogs_(dialogs) {
    undoStack_.setUndoLimit(kUndoLimit);
    UpdateCaption();
    setWindowIcon(QIcon(QStringLiteral(":/dotsmith/dotsmith-64.png")));
    setFont(WindowFont(11));
    SetFormColor(*this, clBtnFace);
    setFixedSize(kClientWidth, kClientHeight);

    Label1 = new QLabel(QStringLiteral("Character:"), this);
    Label1->setGeometry(kCharacterLabelArea);
    FitLabelWidth(*Label1);

    Panel1 = new TPanel(this);
    Panel1->setGeometry(kPanelArea);
    Box = new TPaintBox(Panel1);
    Box->setGeometry(QRect(QPoint(kPanelBorder, kPanelBorder), kStartBox));
    Box->OnPaint = [this](TCanvas& canvas, const QRect& exposed) { BoxPaint(canvas, exposed); };
    Box->OnMouseDown = [this](int x, int y) { BoxMouseDown(x, y); };

    LoadBtn = MakeButton(this, "Load", ButtonAt(kLeftColumn, 0));
    SaveBtn = MakeButton(this, "Save", ButtonAt(kRightColumn, 0));
    InvertBtn = MakeButton(this, "Invert", ButtonAt(kLeftColumn, 1));
    ClearBtn = MakeButton(this, "Clear", ButtonAt(kRightColumn, 1));
    CfgBtn = MakeButton(this, "Config", ButtonAt(kLeftColumn, 2));
    BitBtn1 = new TBitBtn(TBitBtnKind::bkClose, this);
    BitBtn1->setGeometry(ButtonAt(kRightColumn, 2));
    RefreshBtn = MakeButton(this, "Refresh", kRefreshArea);
    RefreshBtn->setVisible(false);

    CSpinEdit1 = new TCSpinEdit(this);
    CSpinEdit1->setGeometry(kCharacterBoxArea);
    CSpinEdit1->setFont(WindowFont(13, true));
    CSpinEdit1->SetMinValue(kMinCode);
    CSpinEdit1->SetMaxValue(kMaxCode);
    CSpinEdit1->SetValue(0);

    HexLbl = new TPanel(this);
    HexLbl->setGeometry(kHexLabelArea);
    HexLbl->SetCaption(QStringLiteral("0x00"));

    for (TFileDialog* dialog : {&OpenDialog1, &SaveDialog1}) {
        dialog->Filter = kImageMapFilter;
        dialog->DefaultExt = QStringLiteral("imp");
    }
    OpenDialog1.Title = kLoadTitle;
    OpenDialog1.Options = ofFileMustExist;
    SaveDialog1.Title = kSaveTitle;
    SaveDialog1.Options = ofOverwritePrompt;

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
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &TMainForm::UpdateCaption);
    AddShortcuts();
}

void TMainForm::AddShortcuts() {
    QAction* undo = undoStack_.createUndoAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = undoStack_.createRedoAction(this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key)) redoKeys << key;
    redo->setShortcuts(redoKeys);

    auto* load = new QAction(this);
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(load, &QAction::triggered, this, &TMainForm::LoadBtnClick);
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &TMainForm::SaveToCurrentFile);
    auto* saveAs = new QAction(this);
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, &TMainForm::SaveAs);

    addActions({undo, redo, load, save, saveAs});
    // The character box and its line edit would take Ctrl+Z for its text.
    CSpinEdit1->installEventFilter(this);
    CSpinEdit1->Editor()->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (QAction* action : actions())
            if (action->shortcuts().contains(key->keyCombination())) {
                event->ignore();
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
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
        // Once the window is up, so that a warning has a window to stand on.
        QMetaObject::invokeMethod(this, &TMainForm::OpenStartupFile, Qt::QueuedConnection);
    }
    FormShow();
}

void TMainForm::FormShow() {
    font_->SetDefaults();
    undoStack_.clear();  // no step applies to the fresh font
}

void TMainForm::BoxPaint(TCanvas& canvas, const QRect& exposed) {
    canvas.Pen.Color = clBtnFace;
    canvas.Brush.Color = clBtnFace;
    canvas.Rectangle(exposed.left(), exposed.top(), exposed.right() + 1, exposed.bottom() + 1);
    // Only the cells that meet the exposed rectangle.
    const int code = font_->CurChar();
    const int lastColumn = std::min(font_->CharWidth() - 1, exposed.right() / kCellSize);
    const int lastRow = std::min(font_->CharHeight() - 1, exposed.bottom() / kCellSize);
    for (int column = exposed.left() / kCellSize; column <= lastColumn; ++column)
        for (int row = exposed.top() / kCellSize; row <= lastRow; ++row)
            DrawCell(canvas, column, row, font_->Cell(code, column, row));
}

void TMainForm::DrawCell(TCanvas& canvas, int column, int row, std::uint8_t value) {
    canvas.Pen.Color = font_->GridColor();
    canvas.Brush.Color = value != 0 ? font_->OnColor() : font_->OffColor();
    const int x = column * kCellSize;
    const int y = row * kCellSize;
    canvas.Rectangle(x, y, x + kCellSize, y + kCellSize);
}

void TMainForm::BoxMouseDown(int x, int y) {
    if (x < 0 || y < 0) return;
    const int column = x / kCellSize;
    const int row = y / kCellSize;
    const auto value = font_->ToggleCell(column, row);
    if (!value) return;
    undoStack_.push(new FlipCellStep(
        *font_, font_->CurChar(), column, row,
        [this](int column, int row) { ShowCell(column, row); }, [this] { ShowFont(); }));
    ShowCell(column, row);
}

void TMainForm::ShowCell(int column, int row) {
    Box->RepaintRect({column * kCellSize, row * kCellSize, kCellSize, kCellSize});
}

void TMainForm::ShowFont() {
    ApplyLayout();
    {
        // The font's current character stands as it is, unlike a code typed in.
        const QSignalBlocker quiet(CSpinEdit1);
        CSpinEdit1->SetValue(font_->CurChar());
    }
    HexLbl->SetCaption(QString::asprintf("0x%02X", font_->CurChar()));
    Box->Repaint();
}

void TMainForm::Edit(const QString& text, const std::function<void()>& edit) {
    const FontSnapshot before(*font_);
    edit();
    FontChange change(before, *font_);
    if (change.Empty()) return;
    undoStack_.push(new FontChangeStep(text, *font_, std::move(change), [this] { ShowFont(); }));
}

void TMainForm::ClearBtnClick() {
    Edit(QStringLiteral("Clear"), [this] { font_->ClearChar(); });
    Box->Repaint();
}

void TMainForm::InvertBtnClick() {
    Edit(QStringLiteral("Invert"), [this] { font_->InvertChar(); });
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

void TMainForm::UpdateCaption() {
    const QString notice = fileName_.isEmpty() ? kCaptionNotice : QFileInfo(fileName_).fileName();
    setWindowTitle(QStringLiteral("Dotsmith   %1[*]").arg(notice));
    setWindowModified(!undoStack_.isClean());
}

bool TMainForm::MayDiscardChanges(const QString& question) {
    if (undoStack_.isClean()) return true;
    const QString name =
        fileName_.isEmpty() ? QStringLiteral("the font") : QStringLiteral("\"%1\"").arg(fileName_);
    const QString text = QStringLiteral("Save the changes to %1 %2?").arg(name, question);
    switch (dialogs_.AskToSave(this, text, QStringLiteral("Dotsmith"))) {
        case SaveAnswer::Save:
            return SaveToCurrentFile();
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (MayDiscardChanges(QStringLiteral("before closing")))
        event->accept();
    else
        event->ignore();
}

void TMainForm::SaveBtnClick() {
    SaveAs();
}

bool TMainForm::SaveToCurrentFile() {
    if (fileName_.isEmpty()) return SaveAs();
    return SaveTo(fileName_);
}

bool TMainForm::SaveAs() {
    SaveDialog1.FileName = fileName_;
    if (!SaveDialog1.Execute()) return false;
    return SaveTo(SaveDialog1.FileName);
}

bool TMainForm::SaveTo(const QString& name) {
    const FileResult result = WriteImageMapFile(name, *font_);
    if (result.status == FileStatus::CannotOpen)
        Warn(QStringLiteral("Unable to open %1!").arg(name), kSaveTitle);
    if (result.status == FileStatus::CannotWrite)
        Warn(QStringLiteral("Unable to save %1!").arg(name), kSaveTitle);
    if (!result.ok()) return false;
    AdoptFile(name);
    return true;
}

void TMainForm::LoadBtnClick() {
    if (!MayDiscardChanges(QStringLiteral("before loading another file"))) return;
    if (!fileName_.isEmpty()) OpenDialog1.FileName = QFileInfo(fileName_).path();
    if (OpenDialog1.Execute() && !LoadFile(OpenDialog1.FileName)) return;
    ShowFirstCode();
}

bool TMainForm::LoadFile(const QString& name) {
    FileResult result;
    Edit(QStringLiteral("Load"), [&] {
        result = ReadImageMapFile(name, *font_);
        if (result.ok()) font_->SetCurChar(font_->FirstChar());
    });
    if (result.status == FileStatus::CannotOpen)
        Warn(QStringLiteral("Unable to open %1!").arg(name), kLoadTitle);
    if (result.status == FileStatus::Refused)
        Warn(QStringLiteral("Unable to load %1: %2").arg(name, result.reason), kLoadTitle);
    if (!result.ok()) return false;
    AdoptFile(name);
    return true;
}

void TMainForm::AdoptFile(const QString& name) {
    fileName_ = name;
    undoStack_.setClean();
    UpdateCaption();
}

void TMainForm::ShowFirstCode() {
    font_->SetCurChar(font_->FirstChar());
    ApplyLayout();
    CSpinEdit1->SetValue(font_->CurChar());
    Box->Repaint();
}

void TMainForm::OpenAtStart(const QString& name) {
    startupFile_ = name;
}

void TMainForm::OpenStartupFile() {
    if (startupFile_.isEmpty() || !LoadFile(startupFile_)) return;
    undoStack_.clear();  // the opened file is where the history starts
    ShowFirstCode();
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
    Edit(QStringLiteral("Config"), [this] {
        font_->ApplySettings(CfgForm->XSpin->Value(), CfgForm->YSpin->Value(),
                             CfgForm->F1Spin->Value(), CfgForm->F2Spin->Value(),
                             CfgForm->OutTypeGrp->ItemIndex());
    });
    ShowFirstCode();
}

void TMainForm::ApplyLayout() {
    Box->resize(font_->CharWidth() * kCellSize, Box->height());
    Panel1->resize(font_->CharWidth() * kCellSize + 2 * kPanelBorder, Panel1->height());
    SetWidth(Box->width() + kWidthBesideBox);
    Box->resize(Box->width(), font_->CharHeight() * kCellSize);
    Panel1->resize(Panel1->width(), font_->CharHeight() * kCellSize + 2 * kPanelBorder);
    // A font taller than the start-up window gets just the height to show every row.
    setFixedHeight(std::max(kClientHeight, Panel1->geometry().bottom() + 1 + kWindowMargin));
}

}  // namespace dotsmith::ui
