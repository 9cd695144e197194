// The program's entry: the editor window first, then the hidden
// configuration dialog, then the event loop until the editor closes.
#include "ui/Main.h"

#include <exception>

#include "ui/Config.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/UserDialogs.h"

int main(int argc, char* argv[]) {
    using namespace dotsmith::ui;
    TApplication Application(argc, argv);
    try {
        Application.Initialize();
        Application.SetTitle(QStringLiteral("Dotsmith"));
        QtUserDialogs dialogs;
        TMainForm MainForm(dialogs);
        TCfgForm CfgForm(&MainForm);
        MainForm.SetCfgForm(&CfgForm);
        Application.Run(MainForm);
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    return 0;
}
