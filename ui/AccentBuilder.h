// Alt+A: the current code's accented letter built from its letter and its
// accent (É from E and ´, a plain accent drawn where the font has none), as
// one step. A letter it cannot build is said, and nothing changes.
#pragma once

#include <QWidget>

#include "ui/FontDocument.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class AccentBuilder {
public:
    // The warnings stand on editor.
    AccentBuilder(FontDocument& document, UserDialogs& dialogs, QWidget& editor)
        : document_(document), dialogs_(dialogs), editor_(editor) {}

    void BuildCurrent();

private:
    // An image map's codes are Latin-1 characters, each on the export's baseline row.
    void BuildInImageMap();
    void BuildGlyph();
    void Warn(const QString& text);

    FontDocument& document_;
    UserDialogs& dialogs_;
    QWidget& editor_;
};

}  // namespace dotsmith::ui
