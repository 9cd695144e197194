// The editor's other windows, each made on first use and placed beside the
// editor: the Font window (F2), the key list (F1) and the glyph editor (F4).
// Each is a view of the document; the editor's window owns them.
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
                  const CharacterQuestion& question, std::function<QList<KeyHelp>()> keyTable)
        : editor_(editor),
          document_(document),
          actions_(actions),
          question_(question),
          keyTable_(std::move(keyTable)) {}

    // Each brings its window forward, made and placed the first time.
    FontWindow* ShowFontWindow();
    KeyListWindow* ShowKeyList();
    GlyphEditor* ShowGlyphEditor();

    // The glyph editor's canvas when its window is active and holds a
    // selection: the clipboard keys then work on the selection.
    GlyphCanvas* ActiveSelection() const;

private:
    QWidget& editor_;
    FontDocument& document_;
    const ActionManager& actions_;
    const CharacterQuestion& question_;
    std::function<QList<KeyHelp>()> keyTable_;
    // Children of editor_, which deletes them.
    FontWindow* fontWindow_ = nullptr;
    KeyListWindow* keyList_ = nullptr;
    GlyphEditor* glyphEditor_ = nullptr;
};

}  // namespace dotsmith::ui
