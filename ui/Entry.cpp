#include "Entry.h"

#include <exception>

#include "ui/Config.h"
#include "ui/Main.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

int RunDotsmith(int& argc, char** argv, const std::function<void(TMainForm&)>& beforeRun) {
    TApplication Application(argc, argv);
    try {
        Application.Initialize();
        Application.SetTitle(QStringLiteral("Dotsmith"));
        QtUserDialogs dialogs;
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
