// A shown editor window with its configuration dialog, whose file dialogs and
// message boxes the test answers, with a temporary folder for the files it
// loads and saves and for the settings (window places) it keeps.
#pragma once

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/Files.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Config.h"
#include "ui/Main.h"

namespace dotsmith::testing {

struct EditorUnderTest {
    // beforeShow may write files and tell the window what to open at start.
    explicit EditorUnderTest(const std::function<void(EditorUnderTest&)>& beforeShow = {})
        : form(dialogs), cfg(new ui::TCfgForm(&form)) {
        form.SetCfgForm(cfg);
        UseSettingsIn(folder.path());
        if (beforeShow) beforeShow(*this);
        form.show();
    }

    // Settings from here on are read and written in folder's settings file.
    static void UseSettingsIn(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }

    bool Exposed() { return QTest::qWaitForWindowExposed(&form); }

    // The path of the new file, or an empty string when it cannot be written.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return testing::WriteFile(folder, name, bytes);
    }

    // Runs the Config button; act answers the modal dialog while it is shown.
    // False when the dialog never came up or stayed open.
    bool RunConfig(const std::function<void(ui::TCfgForm&)>& act) {
        bool ran = false;
        QTimer::singleShot(0, cfg, [&] {
            ran = true;
            QApplication::setActiveWindow(
                cfg);  // the offscreen platform may leave the editor active
            if (QTest::qWaitForWindowActive(cfg)) act(*cfg);
            if (cfg->isVisible()) cfg->done(ui::mrCancel);  // a failed check must not leave it open
        });
        form.CfgBtnClick();
        return ran && !cfg->isVisible();
    }

    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    ui::TMainForm form;
    ui::TCfgForm* cfg;  // owned by form
};

}  // namespace dotsmith::testing
