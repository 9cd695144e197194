// Depth... on the document: the dialog, then the font at the depth chosen as
// one step, which Undo takes back level for level. An image map holds one
// bit a dot: it is told so, and nothing changes.
#pragma once

#include <QWidget>

#include "ui/FontDocument.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

// The dialog and the message stand on editor. True when the font changed.
bool ChangeDepth(FontDocument& document, UserDialogs& dialogs, QWidget& editor);

}  // namespace dotsmith::ui
