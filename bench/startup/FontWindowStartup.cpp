// The editor started on a font file, until the Font window shows its glyphs:
// opening a font as it is to a visible Font window, as a user would.
#include <QTimer>
#include <memory>

#include "bench/startup/FirstPaint.h"
#include "ui/Entry.h"
#include "ui/FontWindow.h"
#include "ui/Main.h"

int main(int argc, char* argv[]) {
    std::unique_ptr<QuitAfterFirstPaint> quit;
    QTimer opened;
    return dotsmith::ui::RunDotsmith(argc, argv, [&](dotsmith::ui::TMainForm& form) {
        // The file opens once the main window is up; then F2.
        QObject::connect(&opened, &QTimer::timeout, &form, [&] {
            if (!form.Document().HoldsGlyphs()) return;
            opened.stop();
            quit = std::make_unique<QuitAfterFirstPaint>(*form.ShowFontWindow()->Table);
        });
        opened.start(1);
    });
}
