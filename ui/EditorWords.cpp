/*
 * Rewrites a reader's message for the dialogs by swapping known command-line phrases for the
 * editor's wording; a message with none of these phrases passes through unchanged.
 */
#include "EditorWords.h"

#include <utility>

namespace dotsmith::ui {

namespace {

// Each option's phrase as the readers word it, and the dialogs' for it.
const std::pair<const char*, const char*> kEditorWords[] = {
    {"give --cell, --layout and --first", "choose its cell and layout under Bytes"},
    {"(--cell clips them)", "(the current cell clips them)"},
    {"; --cell clips them", "; the current cell clips them"},
    {": --cell WxH clips them on purpose, or --chars or --range chooses characters that fit",
     ": the current cell clips them on purpose, or a Range of characters that fit does not"},
    {"--pixel-size ", "a pixel size of "},
    {"--offset ", "an offset of "},
};

}  // namespace

QString InEditorWords(const std::string& message) {
    QString text = QString::fromStdString(message);
    // The pairs run in table order over the whole text, and a pair replaces its phrase wherever it
    // occurs. The trailing space in "--offset " keeps the value in place: "--offset 3" becomes "an
    // offset of 3".
    for (const auto& [command, editor] : kEditorWords)
        text.replace(QString::fromLatin1(command), QString::fromLatin1(editor));
    return text;
}

}  // namespace dotsmith::ui
