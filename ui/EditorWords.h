// The font readers' messages name the command line's options where the
// user's way out is one; the editor's dialogs say them in the words of
// their own fields and buttons instead.
#pragma once

#include <QString>
#include <string>

namespace dotsmith::ui {

QString InEditorWords(const std::string& message);

}  // namespace dotsmith::ui
