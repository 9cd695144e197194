// An editor that a test kills: it makes a few changes (after opening the file
// given, if any), prints its font as an image map and "written" once its
// recovery file holds them, and runs on until it is killed.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Config.h"
#include "ui/Main.h"
#include "ui/Recovery.h"

using namespace dotsmith;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dotsmith-recovery-test"));
    testing::ScriptedDialogs dialogs;
    ui::TMainForm form(dialogs);
    ui::TCfgForm cfg(&form);
    form.SetCfgForm(&cfg);
    if (argc > 1) form.OpenAtStart(QString::fromLocal8Bit(argv[1]));
    QObject::connect(&form.RecoveryData(), &ui::Recovery::Written, [&form] {
        std::ostringstream text;
        WriteImageMap(text, form.Font());
        std::printf("%swritten\n", text.str().c_str());
        std::fflush(stdout);
    });
    form.show();
    QTimer::singleShot(0, &form, [&form] {  // after the start-up file
        form.BoxMouseDown(0, 0);
        form.BoxMouseDown(2, 5);
        form.SelectCode(form.Font().FirstChar() + 1);
        form.BoxMouseDown(1, 1);
        form.InvertBtnClick();
    });
    return application.exec();
}
