// The editor's actions, one row each: the name other windows find it by, what
// the key list says of it, its keys, and what it runs.
#pragma once

#include "ui/ActionManager.h"

namespace dotsmith::ui {

class TMainForm;
class FontDocument;
class GlyphClipboard;
class AccentBuilder;
class EditorWindows;
class CharacterQuestion;
class FileCommands;
class UserDialogs;

// The parts of the editor that its actions run.
struct EditorParts {
    TMainForm& window;
    FontDocument& document;
    FileCommands& files;
    GlyphClipboard& clipboard;
    AccentBuilder& accents;
    EditorWindows& windows;
    const CharacterQuestion& question;
    UserDialogs& dialogs;
};

// Adds every action, in the order the key list shows them.
void AddEditorActions(ActionManager& actions, const EditorParts& parts);
// Every key of the editor with its meaning: the actions' first, then the
// glyph editor's own, then those of the buttons, dialogs and character box.
QList<KeyHelp> EditorKeyTable(const ActionManager& actions);

}  // namespace dotsmith::ui
