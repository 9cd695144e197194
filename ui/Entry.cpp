#include "Entry.h"

#include <exception>

#include "ui/Config.h"
#include "ui/Main.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

int RunDotsmith(int& argc, char** argv, const std::function<void(TMainForm&)>& beforeRun) {
    QtUserDialogs dialogs;
    TApplication Application(argc, argv);
    Application.SetDialogs(&dialogs);
    try {
        Application.Initialize();
        Application.SetTitle(QStringLiteral("Dotsmith"));
        TMainForm MainForm(dialogs);
        TCfgForm CfgForm(&MainForm);
        MainForm.SetCfgForm(&CfgForm);
        if (beforeRun) beforeRun(MainForm);
        Application.Run(MainForm);
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    return 0;
}

}  // namespace dotsmith::ui
