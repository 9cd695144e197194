// The editor's other windows, each made on first use where it stood when the
// editor last closed, else beside the editor: the Font window (F2), the key
// list (F1) and the glyph editor (F4). A font the editor's grid cannot show
// whole (a BDF or .hex font) opens the Font window and the glyph editor side
// by side. Each is a view of the document; the editor's window owns them.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ui/ActionManager.h"
#include "ui/CharacterQuestion.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

class FontWindow;
class GlyphCanvas;
class GlyphEditor;
class KeyListWindow;

class EditorWindows {
public:
    // keyTable: every key of the editor, for the key list.
    EditorWindows(QWidget& editor, FontDocument& document, const ActionManager& actions,
                  const CharacterQuestion& question, std::function<QList<KeyHelp>()> keyTable);
    // Remembers where the editor and each window made stood, for the next run.
    ~EditorWindows();
    EditorWindows(const EditorWindows&) = delete;
    EditorWindows& operator=(const EditorWindows&) = delete;

    // The editor where it stood last, else in the middle of the screen.
    void PlaceEditor();
    // Each brings its window forward, made and placed the first time.
    FontWindow* ShowFontWindow();
    KeyListWindow* ShowKeyList();
    GlyphEditor* ShowGlyphEditor();
    // The Font window and the glyph editor, side by side where neither stood before.
    void ShowWorkspace();

    // The glyph editor's canvas when its window is active and holds a
    // selection: the clipboard keys then work on the selection.
    GlyphCanvas* ActiveSelection() const;

private:
    FontWindow& MakeFontWindow();
    GlyphEditor& MakeGlyphEditor();
    // Where window stood last, else beside the editor.
    void Place(QWidget& window, const QString& name);

    QWidget& editor_;
    FontDocument& document_;
    const ActionManager& actions_;
    const CharacterQuestion& question_;
    std::function<QList<KeyHelp>()> keyTable_;
    // Children of editor_, which deletes them.
    FontWindow* fontWindow_ = nullptr;
    KeyListWindow* keyList_ = nullptr;
    GlyphEditor* glyphEditor_ = nullptr;
    bool editorPlaced_ = false;
};

}  // namespace dotsmith::ui
