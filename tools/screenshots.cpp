// Draws a glyph in the editor and saves pictures of the editor window and the
// configuration dialog, for the README: screenshots <folder>.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "tests/support/Glyph.h"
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

    form.Font().ApplySettings(8, 12, 32, 127, 0);
    form.ApplyLayout();
    form.CSpinEdit1->SetValue(65);
    dotsmith::testing::DrawGlyph(
        form.Font(), 65,
        {"........", "...##...", "..#..#..", ".#....#.", ".#....#.", ".######.", ".#....#.",
         ".#....#.", ".#....#.", "........", "........", "........"});
    form.Box->Repaint();
    form.grab().save(folder.filePath("editor.png"));

    QTimer::singleShot(0, &config, [&] {
        config.grab().save(folder.filePath("config.png"));
        config.done(mrCancel);
    });
    form.CfgBtnClick();
    return 0;
}
