/*
 * Makes the editor's secondary windows on first use, puts them where they last stood and brings
 * them forward. Each Show method reuses the window it made before, and the destructor remembers
 * the places under the names used to restore them. The windows are children of the editor, which
 * deletes them. The Font window is wired to the document both ways: it follows the document's
 * signals, and a code picked in it becomes the current one.
 */
#include "EditorWindows.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

#include "ui/DocumentAnswers.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/KeyList.h"
#include "ui/WindowPlaces.h"
#include "ui/toolkit/Form.h"

namespace dotsmith::ui {

namespace {

// The order matters: Qt activates only a visible window, so it is shown first, then raised above
// the others, then given the keyboard.
void BringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Each name is used for both restoring and remembering, so changing one makes the place saved
// under the old name unreachable.
const QString kEditorPlace = QStringLiteral("editor");
const QString kFontWindowPlace = QStringLiteral("font-window");
const QString kKeyListPlace = QStringLiteral("key-list");
const QString kGlyphEditorPlace = QStringLiteral("glyph-editor");

}  // namespace

EditorWindows::EditorWindows(QWidget& editor, FontDocument& document, const ActionManager& actions,
                             const CharacterQuestion& question,
                             std::function<QList<KeyHelp>()> keyTable)
    : editor_(editor),
      document_(document),
      actions_(actions),
      question_(question),
      keyTable_(std::move(keyTable)) {
    QObject::connect(&document_, &FontDocument::GlyphsOpened, &editor_,
                     [this] { ShowWorkspace(); });
}

EditorWindows::~EditorWindows() {
    // Children of the editor, which are deleted after this, and so still here.
    if (editorPlaced_) RememberPlace(editor_, kEditorPlace);
    // Only windows that were made have a place to remember; for the others the stored place is
    // left as it was.
    if (fontWindow_) RememberPlace(*fontWindow_, kFontWindowPlace);
    if (keyList_) RememberPlace(*keyList_, kKeyListPlace);
    if (glyphEditor_) RememberPlace(*glyphEditor_, kGlyphEditorPlace);
}

void EditorWindows::PlaceEditor() {
    // The flag set below lets the destructor save the editor's place only after this has run, so
    // an editor that was never placed cannot overwrite the remembered one.
    if (!RestorePlace(editor_, kEditorPlace)) CentreOnScreen(editor_);
    editorPlaced_ = true;
}

void EditorWindows::Place(QWidget& window, const QString& name) {
    if (!RestorePlace(window, name)) PlaceBeside(window, editor_);
}

FontWindow* EditorWindows::ShowFontWindow() {
    // Placed before it is shown, so that it does not appear in one spot and jump to another.
    if (!fontWindow_) Place(MakeFontWindow(), kFontWindowPlace);
    BringForward(*fontWindow_);
    return fontWindow_;
}

// Makes and connects the window but neither places nor shows it, as ShowFontWindow() and
// ShowWorkspace() place it differently. The window is the context of its connections, so Qt drops
// them when it is deleted.
FontWindow& EditorWindows::MakeFontWindow() {
    fontWindow_ = new FontWindow(document_, &editor_);
    FontDocument* document = &document_;
    FontWindow* window = fontWindow_;
    QObject::connect(document, &FontDocument::CellChanged, window,
                     [window](int code) { window->ShowGlyph(code); });
    QObject::connect(document, &FontDocument::GlyphChanged, window, &FontWindow::ShowGlyph);
    QObject::connect(document, &FontDocument::FontChanged, window, &FontWindow::ShowFont);
    QObject::connect(document, &FontDocument::CurrentChanged, window, &FontWindow::ShowCurrent);
    QObject::connect(document, &FontDocument::DraftChanged, window, &FontWindow::ShowDraft);
    // A right click offers what changes the whole font, its key shown as a menu shows keys.
    const QAction* changeDepth = actions_.Find(QStringLiteral("depth"));
    // In a Qt menu, text after a tab is drawn in the shortcut column. The key is only text here:
    // setting it as a real shortcut on a second action would make it ambiguous, and Qt would then
    // trigger neither.
    auto* depth = new QAction(QObject::tr("Font Depth...") + QLatin1Char('\t') +
                                  changeDepth->shortcut().toString(QKeySequence::NativeText),
                              window);
    QObject::connect(depth, &QAction::triggered, changeDepth, &QAction::trigger);
    window->addAction(depth);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(window, &FontWindow::CodeChosen, window,
                     [document](int code) { MakeCurrent(*document, code); });
    // The code is made current first, so the glyph editor comes up on the character that was
    // opened.
    QObject::connect(window, &FontWindow::CodeOpened, window, [this, document](int code) {
        MakeCurrent(*document, code);
        ShowGlyphEditor();
    });
    // Undo and redo are the font's whatever control has the focus; the
    // sample text keeps its other keys (its clipboard's, say).
    for (QWidget* control : fontWindow_->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control))
            actions_.LeaveKeysTo(*control, {QStringLiteral("undo"), QStringLiteral("redo")});
    return *fontWindow_;
}

KeyListWindow* EditorWindows::ShowKeyList() {
    if (!keyList_) {
        // The table is asked for once, when the window is first made; later calls show that same
        // list.
        keyList_ = new KeyListWindow(keyTable_(), &editor_);
        Place(*keyList_, kKeyListPlace);
    }
    BringForward(*keyList_);
    return keyList_;
}

GlyphEditor& EditorWindows::MakeGlyphEditor() {
    glyphEditor_ = new GlyphEditor(document_, actions_, question_);
    // setParent() with a parent alone would clear the window flags and embed the editor as a child
    // widget; passing its own flags back keeps it a separate window that the main editor owns.
    glyphEditor_->setParent(&editor_, glyphEditor_->windowFlags());
    return *glyphEditor_;
}

GlyphEditor* EditorWindows::ShowGlyphEditor() {
    // Noted before MakeGlyphEditor() sets the pointer, since it is needed again after show(): the
    // zoom is fitted only once, and later calls keep the zoom the user chose.
    const bool first = !glyphEditor_;
    if (first) Place(MakeGlyphEditor(), kGlyphEditorPlace);
    glyphEditor_->show();
    if (first) glyphEditor_->ZoomToFit();  // the cells in use fill the window
    glyphEditor_->raise();
    glyphEditor_->activateWindow();
    // Activating the window does not choose a control in it, so the canvas is given the focus to
    // receive the drawing keys.
    glyphEditor_->Canvas->setFocus();
    return glyphEditor_;
}

void EditorWindows::ShowWorkspace() {
    // A window made now stands where it stood last; one that never stood
    // anywhere goes beside the other, so that neither hides the other.
    const bool newFontWindow = !fontWindow_ && !RestorePlace(MakeFontWindow(), kFontWindowPlace);
    // True only when the window was made just now and had no remembered place; one that already
    // exists is not moved. If the Font window's place is restored and the glyph editor's is not,
    // only the glyph editor is placed, beside the Font window. Both pointers are set from here on.
    const bool newGlyphEditor =
        !glyphEditor_ && !RestorePlace(MakeGlyphEditor(), kGlyphEditorPlace);
    if (newFontWindow && newGlyphEditor)
        PlaceSideBySide(*fontWindow_, *glyphEditor_, editor_);
    else if (newFontWindow)
        PlaceBeside(*fontWindow_, *glyphEditor_);
    else if (newGlyphEditor)
        PlaceBeside(*glyphEditor_, *fontWindow_);
    // The glyph editor comes second, so it ends up in front with the keyboard focus.
    BringForward(*fontWindow_);
    ShowGlyphEditor();
}

GlyphCanvas* EditorWindows::ActiveSelection() const {
    // A selection counts only while the glyph editor is the active window, so a command given in
    // another window gets null even if cells are still selected there.
    if (!glyphEditor_ || !glyphEditor_->isActiveWindow()) return nullptr;
    return glyphEditor_->Canvas->Selection().isEmpty() ? nullptr : glyphEditor_->Canvas;
}

}  // namespace dotsmith::ui
