#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QShowEvent>
#include <QUrl>
#include <algorithm>

#include "fontimport/Accents.h"
#include "fontimport/CharacterQuery.h"
#include "fontmap/FontChange.h"
#include "fontmap/GlyphEdit.h"
#include "formats/gfx/GfxExport.h"
#include "imagemap/TextPicture.h"
#include "ui/Config.h"
#include "ui/DocumentFiles.h"
#include "ui/EditSteps.h"
#include "ui/FileHandler.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/KeyList.h"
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
const QString kImageMapFilter = QStringLiteral("Image Map (*.imp)|*.imp|All Files (*.*)|*.*");
// Ctrl+O and the saving of a font as it is: every kind of document the editor keeps.
const QString kDocumentFilter = QStringLiteral(
    "Fonts (*.imp *.bdf *.hex)|*.imp|Image Map (*.imp)|*.imp|BDF Font (*.bdf)|*.bdf|GNU Unifont "
    "Hex (*.hex)|*.hex|All Files (*.*)|*.*");
const QString kFontFilter = QStringLiteral(
    "Fonts (*.bdf *.pcf *.pcf.gz *.hex *.ttf *.otf *.ttc *.h *.c *.png *.bin)|*.bdf|All Files "
    "(*.*)|*.*");

// Keys that no action of the window carries: the buttons', the dialogs' and the
// character box's own, as the key list shows them after the actions.
const QList<KeyHelp> kOtherKeys = {
    {QStringLiteral("Click on the grid"), QStringLiteral("flip that one cell")},
    {QStringLiteral("Up, Down in the character box"), QStringLiteral("the next or previous code")},
    {QStringLiteral("Enter, Return or Space"),
     QStringLiteral("press the focused button; in the Config dialog, Enter in a field means OK")},
    {QStringLiteral("Esc"), QStringLiteral("Cancel, in the Config dialog")},
    {QStringLiteral("Alt+C"), QStringLiteral("Close")},
    {QStringLiteral("Drop a file"),
     QStringLiteral("an image map loads, as Load does; a BDF or .hex font opens as it is; "
                    "another font file imports")},
};
// The actions that bring another window forward, which keeps the focus.
const QStringList kOpensAWindow = {QStringLiteral("fontWindow"), QStringLiteral("keyList"),
                                   QStringLiteral("glyphEditor")};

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
      ImportDialog(TFileDialogKind::Open, this, dialogs),
      OpenFontDialog(TFileDialogKind::Open, this, dialogs),
      SaveFontDialog(TFileDialogKind::Save, this, dialogs),
      document_(std::make_unique<FontDocument>()),
      dialogs_(dialogs) {
    recovery_ = std::make_unique<Recovery>(*document_, UndoStack(), [this] { return FileName(); });
    files_ = std::make_unique<FileHandler>(*document_, *recovery_, dialogs, *this);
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
    HexLbl->SetCaption(QStringLiteral("0x00"));

    for (TFileDialog* dialog : {&OpenDialog1, &SaveDialog1}) {
        dialog->Filter = kImageMapFilter;
        dialog->DefaultExt = QStringLiteral("imp");
    }
    OpenDialog1.Title = FileHandler::kLoadTitle;
    OpenDialog1.Options = ofFileMustExist;
    SaveDialog1.Title = FileHandler::kSaveTitle;
    SaveDialog1.Options = ofOverwritePrompt;
    ImportDialog.Title = FileHandler::kImportTitle;
    ImportDialog.Filter = kFontFilter;
    ImportDialog.Options = ofFileMustExist;
    OpenFontDialog.Title = FileHandler::kOpenTitle;
    OpenFontDialog.Filter = kDocumentFilter;
    OpenFontDialog.Options = ofFileMustExist;
    SaveFontDialog.Title = FileHandler::kSaveFontTitle;
    SaveFontDialog.Filter = kDocumentFilter;
    SaveFontDialog.Options = ofOverwritePrompt;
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
        if (document_->HoldsGlyphs())
            ShowFont();
        else if (code == Font().CurChar())
            Box->repaint();
    });
    connect(document_.get(), &FontDocument::FontChanged, this, &TMainForm::ShowFont);
    connect(document_.get(), &FontDocument::CurrentChanged, this, [this] {
        if (document_->HoldsGlyphs()) ShowFont();
    });
    // A drag in the glyph editor shows on the grid while the button is held.
    connect(document_.get(), &FontDocument::DraftChanged, this, [this](int, const QRect& cells) {
        const bool fits = shownFrame_.width <= kMaxColumns && shownFrame_.height <= kMaxRows;
        const GlyphFrame* shown = document_->HoldsGlyphs() && fits ? &shownFrame_ : nullptr;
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

QAction* TMainForm::AddAction(const char* name, const QString& text,
                              const QList<QKeySequence>& keys, const std::function<void()>& run) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // From every window of the editor: the Font window, the key list, the glyph editor.
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, [run, name] {
        // A dialog stands on the editor's window; once it closes, the window the
        // key was pressed in is active again, so that its next key goes there.
        const QPointer<QWidget> from = QApplication::activeWindow();
        run();
        if (kOpensAWindow.contains(QLatin1String(name)) || !from || !from->isVisible() ||
            QApplication::activeWindow() == from)
            return;
        from->raise();
        from->activateWindow();
    });
    addAction(action);
    return action;
}

void TMainForm::AddShortcuts() {
    using Keys = QList<QKeySequence>;
    const auto key = [](QKeyCombination combination) { return Keys{QKeySequence(combination)}; };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    AddAction("undo", tr("undo the last change, whatever control has the focus"),
              key(ctrl | Qt::Key_Z), [this] { Undo(); });
    AddAction("redo", tr("redo it"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
              [this] { Redo(); });
    QAction* load =
        AddAction("load", tr("open an image map, a BDF font or a GNU Unifont .hex font"),
                  key(ctrl | Qt::Key_O), [this] { OpenFont(); });
    AddAction("save",
              tr("save to the current file without asking; the first time, asks for a name"),
              key(ctrl | Qt::Key_S), [this] { SaveToCurrentFile(); });
    QAction* saveAs =
        AddAction("saveAs", tr("save under another name (the Save button does the same)"),
                  key(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    AddAction("new", tr("a new font: the start-up font, with no file"), key(ctrl | Qt::Key_N),
              [this] { NewFont(); });
    AddAction("import",
              tr("import a font into the current range: BDF, PCF, TrueType, OpenType, a "
                 "GFX, u8g2, u8x8 or LVGL font or C array kept as source, or a PNG sheet"),
              key(ctrl | Qt::Key_I), [this] { ImportFontFile(); });
    QAction* invert =
        AddAction("invert", tr("Invert"), key(alt | Qt::Key_I), [this] { InvertBtnClick(); });
    QAction* clear =
        AddAction("clear", tr("Clear"), key(ctrl | Qt::Key_Delete), [this] { ClearBtnClick(); });
    QAction* config = AddAction("config", tr("Config"), key(Qt::Key_F3), [this] { CfgBtnClick(); });
    AddAction("copy", tr("copy the current character"), key(ctrl | Qt::Key_C),
              [this] { CopyChar(); });
    AddAction("cut", tr("copy the current character and clear it"), key(ctrl | Qt::Key_X),
              [this] { CutChar(); });
    AddAction("paste", tr("paste a character (or a picture of # and .) into the current code"),
              key(ctrl | Qt::Key_V), [this] { PasteChar(); });
    AddAction("shiftLeft", tr("shift the character one cell left"), key(alt | Qt::Key_Left),
              [this] { ShiftChar(-1, 0); });
    AddAction("shiftRight", tr("shift the character one cell right"), key(alt | Qt::Key_Right),
              [this] { ShiftChar(1, 0); });
    AddAction("shiftUp", tr("shift the character one cell up"), key(alt | Qt::Key_Up),
              [this] { ShiftChar(0, -1); });
    AddAction("shiftDown", tr("shift the character one cell down"), key(alt | Qt::Key_Down),
              [this] { ShiftChar(0, 1); });
    AddAction("flipH", tr("flip the character left to right"), key(alt | Qt::Key_H),
              [this] { FlipHorizontally(); });
    AddAction("flipV", tr("flip the character top to bottom"), key(alt | Qt::Key_V),
              [this] { FlipVertically(); });
    AddAction("buildAccented",
              tr("build the current code's accented letter from its letter and accent, as "
                 "\u00C9 from E and \u00B4 (a plain accent is drawn where the font has none)"),
              key(alt | Qt::Key_A), [this] { BuildAccentedLetter(); });
    AddAction("next", tr("the next code of the range"), key(ctrl | Qt::Key_PageDown),
              [this] { StepCode(1); });
    AddAction("previous", tr("the previous code of the range"), key(ctrl | Qt::Key_PageUp),
              [this] { StepCode(-1); });
    AddAction("first", tr("the first code of the range"), key(ctrl | Qt::Key_Home),
              [this] { StepCode(-kLastCodePoint - 1); });
    AddAction("last", tr("the last code of the range"), key(ctrl | Qt::Key_End),
              [this] { StepCode(kLastCodePoint + 1); });
    AddAction("fontWindow", tr("the Font window: every code and a sample text"), key(Qt::Key_F2),
              [this] { ShowFontWindow(); });
    AddAction("keyList", tr("this list of keys"), key(Qt::Key_F1), [this] { ShowKeyList(); });
    AddAction("glyphEditor",
              tr("the glyph editor: the character at any zoom, drawing tools and menus"),
              key(Qt::Key_F4), [this] { ShowGlyphEditor(); });
    AddAction("goTo",
              tr("go to a character: 65, 0x41, U+0041, the character itself or words of its "
                 "name (\"e acute\"); a code outside the range offers to widen it"),
              key(ctrl | Qt::Key_G), [this] { GoToCode(); });

    // Each button's tooltip names the keys of the action that does the same.
    const auto tip = [](QPushButton* button, const QString& text, const QAction* action) {
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys));
    };
    tip(LoadBtn, tr("Load an image map"), load);
    tip(SaveBtn, tr("Save under a name; Ctrl+S saves to the current file"), saveAs);
    tip(InvertBtn, tr("Invert the character"), invert);
    tip(ClearBtn, tr("Clear the character"), clear);
    tip(CfgBtn, tr("Character size, range and output type"), config);
    BitBtn1->setToolTip(tr("Close the editor (Alt+C)"));

    // The character box and its line edit would take these keys for its text.
    CSpinEdit1->installEventFilter(this);
    CSpinEdit1->Editor()->installEventFilter(this);
}

QList<KeyHelp> TMainForm::KeyTable() const {
    QList<KeyHelp> table;
    for (const QAction* action : actions()) {
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
        table.push_back({keys.join(QStringLiteral(" or ")), action->text()});
    }
    for (const auto& [keys, meaning] : GlyphEditor::OwnKeys()) table.push_back({keys, meaning});
    return table + kOtherKeys;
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
        CentreOnScreen(*this);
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
    if (document_->HoldsGlyphs()) return ShowGlyphsDocument();
    Box->ShowFrame(nullptr);
    Box->show();
    FrameNote->hide();
    CSpinEdit1->setEnabled(true);
    ApplyLayout();
    {
        // The font's current character stands as it is, unlike a code typed in.
        const QSignalBlocker quiet(CSpinEdit1);
        CSpinEdit1->SetValue(Font().CurChar());
    }
    HexLbl->SetCaption(QString::asprintf("0x%02X", Font().CurChar()));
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
    Box->ShowFrame(fits ? &shownFrame_ : nullptr);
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

void TMainForm::Edit(const QString& text, const std::function<void()>& edit) {
    document_->Edit(text, edit);
}

void TMainForm::EditChar(const QString& text, const std::function<void()>& edit) {
    document_->EditChar(text, edit);
}

void TMainForm::Undo() {
    document_->Undo();
}

void TMainForm::Redo() {
    document_->Redo();
}

void TMainForm::ClearBtnClick() {
    if (document_->HoldsGlyphs()) return document_->EditFrame(QStringLiteral("Clear"), ClearFrame);
    EditChar(QStringLiteral("Clear"), [this] { Font().ClearChar(); });
}

void TMainForm::InvertBtnClick() {
    if (document_->HoldsGlyphs())
        return document_->EditFrame(QStringLiteral("Invert"), InvertFrame);
    EditChar(QStringLiteral("Invert"), [this] { Font().InvertChar(); });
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
    const int code = document_->SelectCode(CSpinEdit1->Value());
    CSpinEdit1->SetValue(code);
    HexLbl->SetCaption(QString::asprintf("0x%02X", code));
    Box->repaint();
}

void TMainForm::SelectCode(int code) {
    if (document_->HoldsGlyphs()) return document_->SelectCodePoint(code);
    CSpinEdit1->SetValue(code);
}

void TMainForm::StepCode(int step) {
    if (!document_->HoldsGlyphs()) {
        SelectCode(std::clamp(Font().CurChar() + step, Font().FirstChar(), Font().LastChar()));
        return;
    }
    const auto& glyphs = document_->Glyphs().Glyphs();
    if (glyphs.empty()) return;
    if (step < -1) return SelectCode(glyphs.begin()->first);
    if (step > 1) return SelectCode(glyphs.rbegin()->first);
    if (const std::optional<int> next = document_->NeighbourCode(step)) SelectCode(*next);
}

GlyphCanvas* TMainForm::ActiveSelection() const {
    if (!glyphEditor_ || !glyphEditor_->isActiveWindow()) return nullptr;
    return glyphEditor_->Canvas->Selection().isEmpty() ? nullptr : glyphEditor_->Canvas;
}

void TMainForm::CopyChar() {
    if (GlyphCanvas* selection = ActiveSelection()) {
        // The selected rows alone, as a picture without a code.
        std::string picture;
        const std::vector<std::string> rows = selection->SelectionRows();
        for (const std::string& row : rows) picture += row + "\n";
        auto* data = new QMimeData;
        data->setText(QString::fromStdString(picture));
        data->setData(kGlyphMimeType,
                      QByteArray::fromStdString(std::to_string(rows.front().size()) + " " +
                                                std::to_string(rows.size()) + "\n" + picture));
        QGuiApplication::clipboard()->setMimeData(data);
        return;
    }
    if (document_->HoldsGlyphs()) {
        const GlyphFrame frame = document_->CurrentFrame();
        std::string picture;
        for (const std::string& row : FrameRows(frame)) picture += row + "\n";
        auto* data = new QMimeData;
        data->setText(QString::fromStdString(picture));
        data->setData(kGlyphMimeType,
                      QByteArray::fromStdString(std::to_string(frame.width) + " " +
                                                std::to_string(frame.height) + "\n" + picture));
        QGuiApplication::clipboard()->setMimeData(data);
        return;
    }
    const int code = Font().CurChar();
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(ShowCharacters(Font(), {code})));
    const std::string exact = std::to_string(Font().CharWidth()) + " " +
                              std::to_string(Font().CharHeight()) + "\n" +
                              ShowCharacters(Font(), {code});
    data->setData(kGlyphMimeType, QByteArray::fromStdString(exact));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TMainForm::CutChar() {
    CopyChar();
    if (GlyphCanvas* selection = ActiveSelection()) return selection->DeleteSelection();
    if (document_->HoldsGlyphs()) return document_->EditFrame(QStringLiteral("Cut"), ClearFrame);
    EditChar(QStringLiteral("Cut"), [this] { Font().ClearChar(); });
}

void TMainForm::PasteChar() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return;
    // The picture is looked for in the first bytes only, without a copy of the rest.
    const auto head = [](const QByteArray& bytes) {
        return std::string_view(bytes.constData(),
                                std::min<std::size_t>(bytes.size(), kLargestPastedText));
    };
    std::optional<std::vector<std::string>> picture;
    if (data->hasFormat(kGlyphMimeType)) {
        // "width height", then the picture at exactly that size.
        const QByteArray bytes = data->data(kGlyphMimeType);
        const std::string_view exact = head(bytes);
        const std::size_t lineEnd = exact.find('\n');
        if (lineEnd != std::string_view::npos) picture = ParsePicture(exact.substr(lineEnd + 1));
    }
    if (!picture && data->hasText()) {
        const QByteArray text = data->data(QStringLiteral("text/plain"));
        picture = ParsePicture(head(text));
    }
    if (!picture) return;
    if (document_->HoldsGlyphs()) {
        // Over the selection from its top-left corner, else over the whole frame.
        GlyphCanvas* selection = ActiveSelection();
        const QPoint at = selection ? selection->Selection().topLeft() : QPoint();
        document_->EditFrame(QStringLiteral("Paste"), [&](GlyphFrame& frame) {
            if (!selection) ClearFrame(frame);
            PlaceRowsAt(frame, *picture, at.x(), at.y());
        });
        if (selection) selection->SelectPasted(*picture);
        return;
    }
    if (GlyphCanvas* selection = ActiveSelection()) {
        // Over the selection, from its top-left corner, the rest kept.
        const QPoint at = selection->Selection().topLeft();
        EditChar(QStringLiteral("Paste"),
                 [&] { PlacePictureAt(Font(), Font().CurChar(), *picture, at.x(), at.y()); });
        selection->SelectPasted(*picture);
        return;
    }
    EditChar(QStringLiteral("Paste"), [&] { PlacePicture(Font(), Font().CurChar(), *picture); });
}

void TMainForm::ShiftChar(int columns, int rows) {
    if (document_->HoldsGlyphs())
        return document_->EditFrame(QStringLiteral("Shift"),
                                    [&](GlyphFrame& frame) { ShiftFrame(frame, columns, rows); });
    EditChar(QStringLiteral("Shift"), [&] { dotsmith::ShiftChar(Font(), columns, rows); });
}

void TMainForm::FlipHorizontally() {
    if (document_->HoldsGlyphs())
        return document_->EditFrame(QStringLiteral("Flip left to right"), FlipFrameHorizontally);
    EditChar(QStringLiteral("Flip left to right"), [this] { FlipCharHorizontally(Font()); });
}

void TMainForm::FlipVertically() {
    if (document_->HoldsGlyphs())
        return document_->EditFrame(QStringLiteral("Flip top to bottom"), FlipFrameVertically);
    EditChar(QStringLiteral("Flip top to bottom"), [this] { FlipCharVertically(Font()); });
}

void TMainForm::BuildAccentedLetter() {
    if (document_->HoldsGlyphs()) return BuildAccentedGlyph();
    const int code = Font().CurChar();
    std::string why;
    const int baselineRow = DefaultBaselineRow(Font(), why);
    const CodePage latin1 = *CodePage::Named("");
    // Tried on a copy first, for what to call the step or why there is none.
    FontMap trial = Font();
    const Composed composed =
        ComposeInImageMap(trial, {code}, latin1, baselineRow, true, AccentSource::FontOrDrawn);
    if (composed.built.empty()) {
        Warn(composed.lacking.empty()
                 ? QStringLiteral("Code %1 has dots already; it stays as it is.").arg(code)
                 : QStringLiteral("Unable to build code %1: %2")
                       .arg(code)
                       .arg(QString::fromStdString(composed.lacking.front().why)),
             QStringLiteral("Build"));
        return;
    }
    EditChar(
        QStringLiteral("Build ") + QString::fromStdString(DescribeBuilt(composed.built.front())),
        [&] {
            ComposeInImageMap(Font(), {code}, latin1, baselineRow, true, AccentSource::FontOrDrawn);
        });
}

void TMainForm::BuildAccentedGlyph() {
    const int codePoint = document_->CurrentCode();
    UnicodeFont trial = document_->Glyphs();
    const Composed composed = ComposeLetters(trial, {codePoint}, true, AccentSource::FontOrDrawn);
    if (composed.built.empty()) {
        Warn(composed.lacking.empty()
                 ? QStringLiteral("%1 has dots already; it stays as it is.")
                       .arg(QString::fromStdString(CodePointName(codePoint)))
                 : QStringLiteral("Unable to build %1: %2")
                       .arg(QString::fromStdString(CodePointName(codePoint)),
                            QString::fromStdString(composed.lacking.front().why)),
             QStringLiteral("Build"));
        return;
    }
    const PlacedGlyph built = *trial.Glyph(codePoint);
    document_->EditGlyphs(
        QStringLiteral("Build ") + QString::fromStdString(DescribeBuilt(composed.built.front())),
        {codePoint}, [&](UnicodeFont& font) { font.SetGlyph(built); });
}

void TMainForm::Warn(const QString& text, const QString& caption) {
    dialogs_.MessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
}

void TMainForm::UpdateCaption() {
    const QString notice = FileName().isEmpty() ? kCaptionNotice : QFileInfo(FileName()).fileName();
    setWindowTitle(QStringLiteral("Dotsmith   %1[*]").arg(notice));
    setWindowModified(!UndoStack().isClean());
}

bool TMainForm::MayDiscardChanges(const QString& question) {
    if (UndoStack().isClean()) return true;
    const QString name = FileName().isEmpty() ? QStringLiteral("the font")
                                              : QStringLiteral("\"%1\"").arg(FileName());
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
    if (MayDiscardChanges(QStringLiteral("before closing"))) {
        event->accept();
        recovery_->Discard();  // a closed editor keeps no recovery data
    } else {
        event->ignore();
    }
}

void TMainForm::SaveBtnClick() {
    SaveAs();
}

bool TMainForm::SaveToCurrentFile() {
    if (FileName().isEmpty()) return SaveAs();
    return SaveTo(FileName());
}

bool TMainForm::SaveAs() {
    if (document_->HoldsGlyphs()) {
        SaveFontDialog.FileName = FileName();
        SaveFontDialog.DefaultExt =
            document_->Kind() == DocumentKind::Hex ? QStringLiteral("hex") : QStringLiteral("bdf");
        if (!SaveFontDialog.Execute()) return false;
        return SaveTo(SaveFontDialog.FileName);
    }
    SaveDialog1.FileName = FileName();
    if (!SaveDialog1.Execute()) return false;
    return SaveTo(SaveDialog1.FileName);
}

bool TMainForm::SaveTo(const QString& name) {
    return files_->SaveTo(name);
}

void TMainForm::LoadBtnClick() {
    if (!MayDiscardChanges(QStringLiteral("before loading another file"))) return;
    if (!FileName().isEmpty()) OpenDialog1.FileName = QFileInfo(FileName()).path();
    if (OpenDialog1.Execute() && !LoadFile(OpenDialog1.FileName)) return;
    ShowFirstCode();
}

void TMainForm::OpenFont() {
    if (!MayDiscardChanges(QStringLiteral("before opening another file"))) return;
    if (!FileName().isEmpty()) OpenFontDialog.FileName = QFileInfo(FileName()).path();
    if (OpenFontDialog.Execute() && LoadFile(OpenFontDialog.FileName)) ShowFirstCode();
}

bool TMainForm::LoadFile(const QString& name) {
    return files_->Open(name);
}

void TMainForm::AdoptFile(const QString& name) {
    document_->AdoptFile(name);
}

void TMainForm::ShowFirstCode() {
    if (document_->HoldsGlyphs()) return ShowFont();
    Font().SetCurChar(Font().FirstChar());
    ApplyLayout();
    CSpinEdit1->SetValue(Font().CurChar());
    Box->repaint();
}

void TMainForm::NewFont() {
    if (!MayDiscardChanges(QStringLiteral("before starting a new font"))) return;
    files_->New();
    ShowFont();
}

bool TMainForm::RefuseForFontAsIs(const QString& what) {
    if (!document_->HoldsGlyphs()) return false;
    Warn(QStringLiteral("%1 works on image maps; %2 keeps each glyph at its own size.\n\nOpen or "
                        "start an image map (Ctrl+N) for it.")
             .arg(what, QFileInfo(FileName()).fileName()),
         QStringLiteral("Dotsmith"));
    return true;
}

void TMainForm::ImportFontFile() {
    if (RefuseForFontAsIs(QStringLiteral("Import"))) return;
    if (!FileName().isEmpty()) ImportDialog.FileName = QFileInfo(FileName()).path();
    if (ImportDialog.Execute()) ImportFrom(ImportDialog.FileName);
}

void TMainForm::ImportFrom(const QString& name) {
    const std::optional<QStringList> summary = files_->Import(name);
    if (!summary) return;
    ShowFirstCode();
    dialogs_.MessageBox(this, summary->join(QLatin1Char('\n')),
                        FileHandler::FileHandler::kImportTitle, MB_OK | MB_ICONINFORMATION);
}

void TMainForm::OpenDropped(const QString& name) {
    if (KindOfFileName(name) != DocumentKind::ImageMap) {
        if (MayDiscardChanges(QStringLiteral("before opening another file")) && LoadFile(name))
            ShowFirstCode();
        return;
    }
    if (!name.endsWith(QStringLiteral(".imp"), Qt::CaseInsensitive)) {
        ImportFrom(name);
        return;
    }
    if (!MayDiscardChanges(QStringLiteral("before loading another file"))) return;
    if (LoadFile(name)) ShowFirstCode();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    OpenDropped(urls.first().toLocalFile());
}

FontWindow* TMainForm::ShowFontWindow() {
    if (!fontWindow_) {
        fontWindow_ = new FontWindow(*document_, this);
        FontDocument* document = document_.get();
        connect(document, &FontDocument::CellChanged, fontWindow_,
                [window = fontWindow_](int code) { window->ShowGlyph(code); });
        connect(document, &FontDocument::GlyphChanged, fontWindow_, &FontWindow::ShowGlyph);
        connect(document, &FontDocument::FontChanged, fontWindow_, &FontWindow::ShowFont);
        connect(document, &FontDocument::CurrentChanged, fontWindow_, &FontWindow::ShowCurrent);
        connect(document, &FontDocument::DraftChanged, fontWindow_, &FontWindow::ShowDraft);
        connect(fontWindow_, &FontWindow::CodeChosen, this, &TMainForm::SelectCode);
        connect(fontWindow_, &FontWindow::CodeOpened, this, [this](int code) {
            SelectCode(code);
            ShowGlyphEditor();
        });
        PlaceBeside(*fontWindow_, *this);
    }
    fontWindow_->show();
    fontWindow_->raise();
    fontWindow_->activateWindow();
    return fontWindow_;
}

KeyListWindow* TMainForm::ShowKeyList() {
    if (!keyList_) {
        keyList_ = new KeyListWindow(KeyTable(), this);
        PlaceBeside(*keyList_, *this);
    }
    keyList_->show();
    keyList_->raise();
    keyList_->activateWindow();
    return keyList_;
}

GlyphEditor* TMainForm::ShowGlyphEditor() {
    const bool first = !glyphEditor_;
    if (first) {
        glyphEditor_ = new GlyphEditor(*this);
        glyphEditor_->setParent(this, glyphEditor_->windowFlags());
        PlaceBeside(*glyphEditor_, *this);
    }
    glyphEditor_->show();
    if (first) glyphEditor_->ZoomToFit();  // the cells in use fill the window
    glyphEditor_->raise();
    glyphEditor_->activateWindow();
    glyphEditor_->Canvas->setFocus();
    return glyphEditor_;
}

QAction* TMainForm::NamedAction(const QString& name) const {
    QAction* action = findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    // A menu naming an action that is not there is a fault of the program, found at once.
    if (!action) qFatal("no action is named \"%s\"", qPrintable(name));
    return action;
}

std::optional<int> TMainForm::AskCharacter(const QString& caption) {
    const std::optional<QString> answer =
        dialogs_.AskText(QApplication::activeWindow() ? QApplication::activeWindow() : this,
                         caption, tr("Character (65, 0x41, U+0041, A or words of its name):"));
    if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
    const FoundCharacter found = FindCharacter(answer->trimmed().toStdString());
    if (!found.error.empty()) {
        Warn(QString::fromStdString(found.error), caption);
        return std::nullopt;
    }
    return found.codePoint;
}

void TMainForm::GoToCode() {
    const std::optional<int> asked = AskCharacter(tr("Go to"));
    if (!asked) return;
    const FoundCharacter found{*asked, ""};
    if (document_->HoldsGlyphs()) return SelectCode(found.codePoint);  // a glyph it lacks is added
    const QString named =
        QStringLiteral("%1 %2").arg(QString::fromStdString(CodePointName(found.codePoint)),
                                    QString::fromStdString(CharacterName(found.codePoint)));
    if (found.codePoint > kMaxCode) {
        Warn(tr("%1 is beyond an image map's codes 0 to 255: Save As a .bdf font keeps any "
                "character.")
                 .arg(named.trimmed()),
             tr("Go to"));
        return;
    }
    const int code = found.codePoint;
    if (!Font().InRange(code)) {
        // Never another code in silence: the range grows to it when the user agrees.
        const int first = std::min(code, Font().FirstChar());
        const int last = std::max(code, Font().LastChar());
        const QString question =
            tr("Code %1 (%2) is outside the range %3 to %4.\n\nWiden the range to %5 to %6?")
                .arg(code)
                .arg(named.trimmed())
                .arg(Font().FirstChar())
                .arg(Font().LastChar())
                .arg(first)
                .arg(last);
        if (!dialogs_.AskYesNo(QApplication::activeWindow() ? QApplication::activeWindow() : this,
                               question, tr("Go to")))
            return;
        Edit(tr("Widen the range to %1 to %2").arg(first).arg(last), [&] {
            Font().SetRange(first, last);
            Font().SetCurChar(code);
        });
    }
    SelectCode(code);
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
    if (startupFile_.isEmpty() || !LoadFile(startupFile_)) return;
    UndoStack().clear();  // the opened file is where the history starts
    ShowFirstCode();
}

void TMainForm::CfgBtnClick() {
    if (!CfgForm || RefuseForFontAsIs(QStringLiteral("Config"))) return;
    CfgForm->XSpin->SetValue(Font().CharWidth());
    CfgForm->YSpin->SetValue(Font().CharHeight());
    CfgForm->F1Spin->SetValue(Font().FirstChar());
    CfgForm->F2Spin->SetValue(Font().LastChar());
    CfgForm->OutTypeGrp->SetItemIndex(Font().OutType());
    if (CfgForm->ShowModal() != mrOk) return;
    // ApplySettings limits every value, whatever the spins still hold.
    Edit(QStringLiteral("Config"), [this] {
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
