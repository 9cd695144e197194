// An editor that a test kills: it makes a few changes (after opening the file
// given, if any), prints its font (an image map, or a font as it is as BDF)
// and "written" once its recovery file holds them, and runs on until it is
// killed.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <sstream>

#include "fontimport/FontDocument.h"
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
        std::string text;
        if (form.Document().HoldsGlyphs()) {
            std::string error;
            text = WriteFontDocument(form.Document().Glyphs(), DocumentKind::Bdf, error);
        } else {
            std::ostringstream imageMap;
            WriteImageMap(imageMap, form.Font());
            text = imageMap.str();
        }
        std::printf("%swritten\n", text.c_str());
        std::fflush(stdout);
    });
    form.show();
    QTimer::singleShot(0, &form, [&form] {  // after the start-up file
        form.BoxMouseDown(0, 0);
        form.BoxMouseDown(2, 5);
        if (form.Document().HoldsGlyphs())
            form.StepCode(1);
        else
            form.SelectCode(form.Font().FirstChar() + 1);
        form.BoxMouseDown(1, 1);
        form.InvertBtnClick();
    });
    return application.exec();
}
