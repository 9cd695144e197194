// The editor's own start, until its main window first paints.
#include <memory>

#include "bench/startup/FirstPaint.h"
#include "ui/Entry.h"
#include "ui/Main.h"

int main(int argc, char* argv[]) {
    std::unique_ptr<QuitAfterFirstPaint> quit;
    return dotsmith::ui::RunDotsmith(argc, argv, [&](dotsmith::ui::TMainForm& form) {
        quit = std::make_unique<QuitAfterFirstPaint>(form);
    });
}
