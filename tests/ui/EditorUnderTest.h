// A shown editor window whose file dialogs and message boxes the test answers,
// with a temporary folder for the files it loads and saves.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/ScriptedDialogs.h"
#include "ui/Main.h"

namespace dotsmith::testing {

struct EditorUnderTest {
    EditorUnderTest() : form(dialogs) { form.show(); }

    bool Exposed() { return QTest::qWaitForWindowExposed(&form); }

    // The path of the new file, or an empty string when it cannot be written.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    ScriptedDialogs dialogs;
    ui::TMainForm form;
    QTemporaryDir folder;
};

}  // namespace dotsmith::testing
