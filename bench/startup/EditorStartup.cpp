// The editor's start, as its entry runs it, until the main window first paints.
#include "bench/startup/FirstPaint.h"
#include "ui/Config.h"
#include "ui/Main.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/UserDialogs.h"

int main(int argc, char* argv[]) {
    using namespace dotsmith::ui;
    TApplication Application(argc, argv);
    Application.Initialize();
    Application.SetTitle(QStringLiteral("Dotsmith"));
    QtUserDialogs dialogs;
    TMainForm MainForm(dialogs);
    TCfgForm CfgForm(&MainForm);
    MainForm.SetCfgForm(&CfgForm);
    QuitAfterFirstPaint quit(MainForm);
    Application.Run(MainForm);
    return 0;
}
