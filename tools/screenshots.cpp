// Saves a picture of the configuration dialog for the README: screenshots <folder>.
// (docs/editor.png comes from tools/editor-screenshot.sh, in a real window.)
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "ui/Config.h"
#include "ui/Main.h"
#include "ui/toolkit/UserDialogs.h"

int main(int argc, char* argv[]) {
    using namespace dotsmith::ui;
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    QtUserDialogs dialogs;
    TMainForm form(dialogs);
    TCfgForm config(&form);
    form.SetCfgForm(&config);
    form.show();
    form.Font().ApplySettings(8, 12, 32, 127, 0);  // a font of the size the dialog shows

    QTimer::singleShot(0, &config, [&] {
        config.grab().save(folder.filePath("config.png"));
        config.done(mrCancel);
    });
    form.CfgBtnClick();
    return 0;
}
