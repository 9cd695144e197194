// The program's start: the editor window first, then the hidden configuration
// dialog, then the event loop until the editor closes. Exit code 0.
#pragma once

#include <functional>

namespace dotsmith::ui {

class TMainForm;

// beforeRun, when given, sees the editor window just before it is shown.
int RunDotsmith(int& argc, char** argv, const std::function<void(TMainForm&)>& beforeRun = {});

}  // namespace dotsmith::ui
