#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QShowEvent>
#include <QUrl>
#include <algorithm>

#include "ui/Config.h"
#include "ui/DocumentAnswers.h"
#include "ui/FileHandler.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/PngIcon.h"

namespace dotsmith::ui {

namespace {

constexpr int kCellSize = GlyphGrid::kCellSize;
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

const QString kCaptionNotice = QStringLiteral("bitmap fonts for small machines");
QPushButton* MakeButton(QWidget* parent, const char* caption, const QRect& geometry) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(geometry);
    button->setAutoDefault(true);  // Enter presses the focused button
    return button;
}

}  // namespace

TMainForm::TMainForm(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      document_(std::make_unique<FontDocument>()),
      dialogs_(dialogs),
      actions_(*this),
      question_(dialogs, *this),
      windows_(std::make_unique<EditorWindows>(*this, *document_, actions_, question_,
                                               [this] { return KeyTable(); })),
      clipboard_(std::make_unique<GlyphClipboard>(*document_,
                                                  [this] { return windows_->ActiveSelection(); })),
      accents_(std::make_unique<AccentBuilder>(*document_, dialogs, *this)) {
    recovery_ = std::make_unique<Recovery>(*document_, UndoStack(), [this] { return FileName(); });
    files_ = std::make_unique<FileHandler>(*document_, *recovery_, dialogs, *this);
    fileCommands_ = std::make_unique<FileCommands>(*this, *document_, *files_, dialogs,
                                                   [this] { ShowFirstCode(); });
    connect(recovery_.get(), &Recovery::Failed, this, [this](const QString& why) {
        Warn(QStringLiteral("Dotsmith cannot keep a recovery copy of your changes in %1: %2.\n\n"
                            "If Dotsmith stops now, the unsaved changes are lost: save them to "
                            "keep them. Each change tries again.")
                 .arg(Recovery::Folder(), why),
             QStringLiteral("Dotsmith"));
    });
    UpdateCaption();
    setWindowIcon(PngIcon(QStringLiteral(":/dotsmith/dotsmith-64.png")));
    setFont(WindowFont(11));
    SetFormColor(*this, clBtnFace);
    setFixedSize(kClientWidth, kClientHeight);

    Label1 = new QLabel(QStringLiteral("Character:"), this);
    Label1->setGeometry(kCharacterLabelArea);
    FitLabelWidth(*Label1);

    Panel1 = new TPanel(this);
    Panel1->setGeometry(kPanelArea);
    Box = new GlyphGrid(Font(), Panel1);
    Box->setGeometry(QRect(QPoint(kPanelBorder, kPanelBorder), kStartBox));
    connect(Box, &GlyphGrid::CellPressed, this, &TMainForm::BoxMouseDown);
    // Said in place of the grid when a glyph of a font as it is does not fit it.
    FrameNote = new QLabel(Panel1);
    FrameNote->setGeometry(QRect(QPoint(kPanelBorder, kPanelBorder), kStartBox));
    FrameNote->setAlignment(Qt::AlignCenter);
    FrameNote->setWordWrap(true);
    FrameNote->hide();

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
    HexLbl->SetCaption(HexCode(0));

    setAcceptDrops(true);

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
    // Leaving the box or Enter takes whatever was typed, limited to the range.
    connect(CSpinEdit1, &QAbstractSpinBox::editingFinished, this, &TMainForm::SelectTypedCode);
    // The grid follows the document, whichever window changed it.
    connect(document_.get(), &FontDocument::FileChanged, this, &TMainForm::UpdateCaption);
    connect(document_.get(), &FontDocument::CellChanged, this,
            [this](int code, int column, int row) {
                if (code == Font().CurChar()) Box->RepaintCell(column, row);
            });
    connect(document_.get(), &FontDocument::GlyphChanged, this, [this](int code) {
        if (code == document_->CurrentCode()) ShowCurrent();
    });
    connect(document_.get(), &FontDocument::FontChanged, this, &TMainForm::ShowFont);
    connect(document_.get(), &FontDocument::CurrentChanged, this, &TMainForm::ShowCurrent);
    // A drag in the glyph editor shows on the grid while the button is held.
    connect(document_.get(), &FontDocument::DraftChanged, this, [this](int, const QRect& cells) {
        const GlyphFrame* shown = gridFrame_;
        const GlyphFrame* draft = document_->Draft();
        if (draft && draft->width <= kMaxColumns && draft->height <= kMaxRows) shown = draft;
        Box->ShowFrame(shown);
        if (!Box->isVisible()) return;
        if (cells.isNull())
            Box->update();
        else
            Box->update(QRect(cells.topLeft() * kCellSize, cells.size() * kCellSize));
    });
    AddShortcuts();
}

void TMainForm::AddShortcuts() {
    AddEditorActions(actions_, {*this, *document_, *fileCommands_, *clipboard_, *accents_,
                                *windows_, question_, dialogs_});
    // Each button's tooltip names the keys of the action that does the same.
    const auto tip = [](QPushButton* button, const QString& text, const QAction* action) {
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys));
    };
    tip(LoadBtn, tr("Load an image map"), actions_.Find(QStringLiteral("load")));
    tip(SaveBtn, tr("Save under a name; Ctrl+S saves to the current file"),
        actions_.Find(QStringLiteral("saveAs")));
    tip(InvertBtn, tr("Invert the character"), actions_.Find(QStringLiteral("invert")));
    tip(ClearBtn, tr("Clear the character"), actions_.Find(QStringLiteral("clear")));
    tip(CfgBtn, tr("Character size, range and output type"),
        actions_.Find(QStringLiteral("config")));
    BitBtn1->setToolTip(tr("Close the editor (Alt+C)"));

    // The character box and its line edit would take these keys for its text.
    actions_.LeaveKeysTo(*CSpinEdit1);
    actions_.LeaveKeysTo(*CSpinEdit1->Editor());
}

TMainForm::~TMainForm() {
    // The box loses the focus while the window goes, after the font has gone.
    CSpinEdit1->disconnect(this);
}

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
        windows_->PlaceEditor();
        LoadBtn->setFocus();
        // Once the window is up, so that a warning has a window to stand on.
        QMetaObject::invokeMethod(this, &TMainForm::OpenStartupFile, Qt::QueuedConnection);
    }
    FormShow();
}

void TMainForm::FormShow() {
    Font().SetDefaults();
    UndoStack().clear();  // no step applies to the fresh font
}

void TMainForm::BoxMouseDown(int column, int row) {
    document_->FlipCell(column, row);  // the grid repaints only that cell
}

void TMainForm::ShowFont() {
    // A font as it is lays the window out again for each glyph it shows.
    ApplyLayout();
    ShowCurrent();
}

void TMainForm::ShowCurrent() {
    if (document_->HoldsGlyphs()) return ShowGlyphsDocument();
    gridFrame_ = nullptr;
    Box->ShowFrame(nullptr);
    Box->show();
    FrameNote->hide();
    CSpinEdit1->setEnabled(true);
    {
        // The font's current character stands as it is, unlike a code typed in.
        const QSignalBlocker quiet(CSpinEdit1);
        CSpinEdit1->SetValue(Font().CurChar());
    }
    HexLbl->SetCaption(HexCode(Font().CurChar()));
    Box->repaint();
}

void TMainForm::ShowGlyphsDocument() {
    const int codePoint = document_->CurrentCode();
    shownFrame_ = document_->CurrentFrame();
    const QString name = QString::fromStdString(CodePointName(codePoint));
    HexLbl->SetCaption(name);
    CSpinEdit1->setEnabled(false);  // its codes are the image map's, 0 to 255
    {
        // Blank rather than a code that is not the one shown.
        const QSignalBlocker quiet(CSpinEdit1);
        const QSignalBlocker quietText(CSpinEdit1->Editor());
        CSpinEdit1->Editor()->clear();
    }
    const bool fits = shownFrame_.width <= kMaxColumns && shownFrame_.height <= kMaxRows;
    const QSize cells = fits ? QSize(shownFrame_.width, shownFrame_.height) : QSize(32, 12);
    Box->resize(cells * kCellSize);
    Panel1->resize(Box->size() + QSize(2 * kPanelBorder, 2 * kPanelBorder));
    SetWidth(Box->width() + kWidthBesideBox);
    setFixedHeight(std::max(kClientHeight, Panel1->geometry().bottom() + 1 + kWindowMargin));
    gridFrame_ = fits ? &shownFrame_ : nullptr;
    Box->ShowFrame(gridFrame_);
    Box->setVisible(fits);
    FrameNote->setVisible(!fits);
    const PlacedGlyph* glyph = document_->Glyphs().Glyph(codePoint);
    if (!fits)
        FrameNote->setText(QStringLiteral("%1: %2 x %3, drawn in the glyph editor (F4)")
                               .arg(name)
                               .arg(glyph ? glyph->width : 0)
                               .arg(glyph ? glyph->height : 0));
    Box->repaint();
}

void TMainForm::Undo() {
    document_->Undo();
}

void TMainForm::Redo() {
    document_->Redo();
}

void TMainForm::ClearBtnClick() {
    EditFromClear(*document_, QStringLiteral("Clear"));
}

void TMainForm::InvertBtnClick() {
    document_->EditFrame(QStringLiteral("Invert"), InvertFrame);
}

void TMainForm::RefreshBtnClick() {
    Box->repaint();
}

void TMainForm::CSpinEdit1Change() {
    // While a code is typed, text that is still the start of a code of the
    // range is left as it is: "6" on the way to 65 in 32..126.
    if (CSpinEdit1->Editor()->hasFocus() && MayStillGrow(CSpinEdit1->Text())) return;
    SelectTypedCode();
}

bool TMainForm::MayStillGrow(const QString& text) const {
    bool number = false;
    const int value = text.toInt(&number);
    if (number && text == QString::number(value) && Font().InRange(value)) return false;
    for (int code = Font().FirstChar(); code <= Font().LastChar(); ++code)
        if (QString::number(code).startsWith(text)) return true;
    return false;
}

void TMainForm::SelectTypedCode() {
    // The document says the code made current, which ShowFont shows.
    const int code = document_->SelectCode(CSpinEdit1->Value());
    CSpinEdit1->SetValue(code);
}

void TMainForm::SelectCode(int code) {
    MakeCurrent(*document_, code);
}

void TMainForm::StepCode(int step) {
    const std::optional<int> code =
        StepAmong(document_->ListedCodes(), document_->CurrentCode(), step);
    if (code) SelectCode(*code);
}

void TMainForm::ShiftChar(int columns, int rows) {
    document_->EditFrame(QStringLiteral("Shift"),
                         [&](GlyphFrame& frame) { ShiftFrame(frame, columns, rows); });
}

void TMainForm::FlipHorizontally() {
    document_->EditFrame(QStringLiteral("Flip left to right"), FlipFrameHorizontally);
}

void TMainForm::FlipVertically() {
    document_->EditFrame(QStringLiteral("Flip top to bottom"), FlipFrameVertically);
}

void TMainForm::Warn(const QString& text, const QString& caption) {
    dialogs_.MessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
}

void TMainForm::UpdateCaption() {
    const QString notice = FileName().isEmpty() ? kCaptionNotice : QFileInfo(FileName()).fileName();
    setWindowTitle(QStringLiteral("Dotsmith   %1[*]").arg(notice));
    setWindowModified(!UndoStack().isClean());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (fileCommands_->MayDiscardChanges(QStringLiteral("before closing"))) {
        event->accept();
        recovery_->Discard();  // a closed editor keeps no recovery data
    } else {
        event->ignore();
    }
}

void TMainForm::ShowFirstCode() {
    StartAtFirstCode(*document_);
    ShowFont();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    fileCommands_->OpenDropped(urls.first().toLocalFile());
}

void TMainForm::OpenAtStart(const QString& name) {
    startupFile_ = name;
}

bool TMainForm::OfferRecovery() {
    const std::optional<int> code = files_->OfferRecovery(startupFile_);
    if (!code) return false;
    UpdateCaption();
    ShowFirstCode();
    SelectCode(*code);
    return true;
}

void TMainForm::OpenStartupFile() {
    if (OfferRecovery()) return;
    if (startupFile_.isEmpty() || !files_->Open(startupFile_)) return;
    UndoStack().clear();  // the opened file is where the history starts
    ShowFirstCode();
}

void TMainForm::CfgBtnClick() {
    if (!CfgForm || fileCommands_->RefuseForFontAsIs(QStringLiteral("Config"))) return;
    CfgForm->XSpin->SetValue(Font().CharWidth());
    CfgForm->YSpin->SetValue(Font().CharHeight());
    CfgForm->F1Spin->SetValue(Font().FirstChar());
    CfgForm->F2Spin->SetValue(Font().LastChar());
    CfgForm->OutTypeGrp->SetItemIndex(Font().OutType());
    if (CfgForm->ShowModal() != mrOk) return;
    if (const auto asked = CfgForm->AskedBeyondCell(); asked && fileCommands_->OfferNewFont(*asked))
        return;
    // ApplySettings limits every value, whatever the spins still hold.
    document_->Edit(QStringLiteral("Config"), [this] {
        Font().ApplySettings(CfgForm->XSpin->Value(), CfgForm->YSpin->Value(),
                             CfgForm->F1Spin->Value(), CfgForm->F2Spin->Value(),
                             CfgForm->OutTypeGrp->ItemIndex());
    });
    ShowFirstCode();
}

void TMainForm::ApplyLayout() {
    Box->resize(Font().CharWidth() * kCellSize, Box->height());
    Panel1->resize(Font().CharWidth() * kCellSize + 2 * kPanelBorder, Panel1->height());
    SetWidth(Box->width() + kWidthBesideBox);
    Box->resize(Box->width(), Font().CharHeight() * kCellSize);
    Panel1->resize(Panel1->width(), Font().CharHeight() * kCellSize + 2 * kPanelBorder);
    // A font taller than the start-up window gets just the height to show every row.
    setFixedHeight(std::max(kClientHeight, Panel1->geometry().bottom() + 1 + kWindowMargin));
}

}  // namespace dotsmith::ui
