/*
 * Registers the editor's commands with the ActionManager and builds the key list from them. Each
 * row binds a name, a translated description and its keys to a lambda that calls one part of the
 * editor, so the work itself is done elsewhere. The order of the calls is the order of the key
 * list. EditorKeyTable() reads the registered actions back, so it has to run after
 * AddEditorActions() to include them.
 */
#include "EditorActions.h"

#include <QCoreApplication>

#include "ui/DepthCommand.h"
#include "ui/FileCommands.h"
#include "ui/GlyphEditor.h"
#include "ui/Main.h"

namespace dotsmith::ui {

namespace {

// These are free functions with no QObject class to supply a translation context, so the context
// is named here; translations are looked up under exactly this string.
QString tr(const char* text) {
    return QCoreApplication::translate("EditorActions", text);
}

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

}  // namespace

// The lambdas bind to the objects that parts refers to, not to parts itself. The EditorParts value
// may therefore be a temporary, but the window, the document and the other parts must live as long
// as the actions can be triggered.
void AddEditorActions(ActionManager& actions, const EditorParts& parts) {
    using Keys = QList<QKeySequence>;
    // Wraps one combination as a list, since an action may have several keys. A bare key such as
    // Qt::Key_F3 converts to a combination without modifiers.
    const auto key = [](QKeyCombination combination) { return Keys{QKeySequence(combination)}; };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const auto add = [&actions](const char* name, const QString& text, const Keys& keys,
                                const std::function<void()>& run) {
        actions.Add(QString::fromLatin1(name), text, keys, run);
    };
    // These bring another window forward, which keeps the focus.
    const auto addWindow = [&actions](const char* name, const QString& text, const Keys& keys,
                                      const std::function<void()>& run) {
        // StayWhereItWent is the one difference from add: without it, the manager's default focus
        // handling would apply to commands whose purpose is to move the focus to another window.
        actions.Add(QString::fromLatin1(name), text, keys, run,
                    ActionManager::Focus::StayWhereItWent);
    };
    TMainForm& window = parts.window;
    FontDocument& document = parts.document;
    // The names "undo" and "redo" are also used by EditorWindows, which leaves these keys to the
    // actions in the Font window's text fields. Rename them in both places together.
    add("undo", tr("undo the last change, whatever control has the focus"), key(ctrl | Qt::Key_Z),
        [&document] { document.Undo(); });
    // Both combinations run the same action, as platforms differ on which one means redo.
    add("redo", tr("redo it"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [&document] { document.Redo(); });
    add("load", tr("open an image map, a BDF font or a GNU Unifont .hex font"),
        key(ctrl | Qt::Key_O), [&files = parts.files] { files.Open(); });
    add("save", tr("save to the current file without asking; the first time, asks for a name"),
        key(ctrl | Qt::Key_S), [&files = parts.files] { files.SaveToCurrentFile(); });
    add("saveAs", tr("save under another name (the Save button does the same)"),
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [&files = parts.files] { files.SaveAs(); });
    add("new", tr("a new font: the start-up font, with no file"), key(ctrl | Qt::Key_N),
        [&files = parts.files] { files.New(); });
    add("newFont",
        tr("New Font: a font as it is of any cell up to 255 x 255, its characters "
           "listed, a code page's or a file's, empty or drawn from a font file"),
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [&files = parts.files] { files.NewFont(); });
    // Exports() is called when the action runs, not when it is registered, so nothing it returns
    // is held between triggers.
    add("export",
        tr("export the font for a firmware library (u8g2, LVGL, GFX, ...) or as C, with its "
           "size, warnings and the same command for a build script"),
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        [&files = parts.files] { files.Exports().Export(); });
    add("exportAgain",
        tr("export again: the last export of this file, with the same choices, without asking"),
        key(ctrl | Qt::Key_E), [&files = parts.files] { files.Exports().ExportAgain(); });
    add("import",
        tr("import a font into the current range: BDF, PCF, TrueType, OpenType, a "
           "GFX, u8g2, u8x8 or LVGL font or C array kept as source, or a PNG sheet"),
        key(ctrl | Qt::Key_I), [&files = parts.files] { files.ImportChosen(); });
    add("invert", tr("Invert"), key(alt | Qt::Key_I), [&window] { window.InvertBtnClick(); });
    add("clear", tr("Clear"), key(ctrl | Qt::Key_Delete), [&window] { window.ClearBtnClick(); });
    add("config", tr("Config"), key(Qt::Key_F3), [&window] { window.CfgBtnClick(); });
    add("copy", tr("copy the current character"), key(ctrl | Qt::Key_C),
        [&clipboard = parts.clipboard] { clipboard.Copy(); });
    add("cut", tr("copy the current character and clear it"), key(ctrl | Qt::Key_X),
        [&clipboard = parts.clipboard] { clipboard.Cut(); });
    add("paste", tr("paste a character (or a picture of # and .) into the current code"),
        key(ctrl | Qt::Key_V), [&clipboard = parts.clipboard] { clipboard.Paste(); });
    // The arguments are columns, then rows, with rows counted downward: (-1, 0) moves the dots
    // left and (0, -1) moves them up.
    add("shiftLeft", tr("shift the character one cell left"), key(alt | Qt::Key_Left),
        [&window] { window.ShiftChar(-1, 0); });
    add("shiftRight", tr("shift the character one cell right"), key(alt | Qt::Key_Right),
        [&window] { window.ShiftChar(1, 0); });
    add("shiftUp", tr("shift the character one cell up"), key(alt | Qt::Key_Up),
        [&window] { window.ShiftChar(0, -1); });
    add("shiftDown", tr("shift the character one cell down"), key(alt | Qt::Key_Down),
        [&window] { window.ShiftChar(0, 1); });
    add("flipH", tr("flip the character left to right"), key(alt | Qt::Key_H),
        [&window] { window.FlipHorizontally(); });
    add("flipV", tr("flip the character top to bottom"), key(alt | Qt::Key_V),
        [&window] { window.FlipVertically(); });
    // The accented letters are written as escapes in a narrow string, which translate() reads as
    // UTF-8, so the compiler's execution character set must be UTF-8 for them to show correctly.
    add("buildAccented",
        tr("build the current code's accented letter from its letter and accent, as "
           "\u00C9 from E and \u00B4 (a plain accent is drawn where the font has none)"),
        key(alt | Qt::Key_A), [&accents = parts.accents] { accents.BuildCurrent(); });
    // The Font window looks this action up by the name "depth" and uses the result without a null
    // test, so the name must stay and the action must be registered before that window is made.
    add("depth",
        tr("the font at 1, 2, 4 or 8 bits a dot: to 1 bit by a threshold, to another depth by "
           "rounding each level, previewed"),
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
        [&document, &dialogs = parts.dialogs, &window] { ChangeDepth(document, dialogs, window); });
    add("next", tr("the next code of the range"), key(ctrl | Qt::Key_PageDown),
        [&window] { window.StepCode(1); });
    add("previous", tr("the previous code of the range"), key(ctrl | Qt::Key_PageUp),
        [&window] { window.StepCode(-1); });
    // The step is one longer than the distance from the highest code point down to 0, so it
    // overshoots from wherever the current code is. Landing on the first code relies on StepCode()
    // stopping at the end of the range; "last" does the same upward.
    add("first", tr("the first code of the range"), key(ctrl | Qt::Key_Home),
        [&window] { window.StepCode(-kLastCodePoint - 1); });
    add("last", tr("the last code of the range"), key(ctrl | Qt::Key_End),
        [&window] { window.StepCode(kLastCodePoint + 1); });
    addWindow("fontWindow", tr("the Font window: every code and a sample text"), key(Qt::Key_F2),
              [&windows = parts.windows] { windows.ShowFontWindow(); });
    addWindow("keyList", tr("this list of keys"), key(Qt::Key_F1),
              [&windows = parts.windows] { windows.ShowKeyList(); });
    addWindow("glyphEditor",
              tr("the glyph editor: the character at any zoom, drawing tools and menus"),
              key(Qt::Key_F4), [&windows = parts.windows] { windows.ShowGlyphEditor(); });
    // The document is handed over on each trigger, while the question object is const and is only
    // asked.
    add("goTo",
        tr("go to a character: 65, 0x41, U+0041, the character itself or words of its "
           "name (\"e acute\"); a code outside the range offers to widen it"),
        key(ctrl | Qt::Key_G),
        [&question = parts.question, &document] { question.GoTo(document); });
}

// Builds a new list on each call, so a caller that keeps the result does not see actions added
// later.
QList<KeyHelp> EditorKeyTable(const ActionManager& actions) {
    QList<KeyHelp> table = actions.Keys();
    for (const auto& [keys, meaning] : GlyphEditor::OwnKeys()) table.push_back({keys, meaning});
    // The fixed rows go last because they belong to no action and cannot be read from the manager.
    return table + kOtherKeys;
}

}  // namespace dotsmith::ui
