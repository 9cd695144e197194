// An editor that opens the file given, says how many glyphs it holds once
// the window is up, and quits: a test measures its peak memory.
#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "tests/ui/ScriptedDialogs.h"
#include "ui/Config.h"
#include "ui/Main.h"

using namespace dotsmith;

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);  // its settings are never the user's
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dotsmith-opened-font-test"));
    testing::ScriptedDialogs dialogs;
    ui::TMainForm form(dialogs);
    ui::TCfgForm cfg(&form);
    form.SetCfgForm(&cfg);
    if (argc > 1) form.OpenAtStart(QString::fromLocal8Bit(argv[1]));
    form.show();
    QTimer::singleShot(0, &form, [&form] {  // after the start-up file
        std::printf("%zu glyphs\n", form.Document().Glyphs().Size());
        std::fflush(stdout);
        QApplication::quit();
    });
    return application.exec();
}
