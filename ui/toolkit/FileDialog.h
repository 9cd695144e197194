// What a file dialog is asked for, and what it gave. The dialog itself is
// shown through UserDialogs, so tests can answer it.
#pragma once

#include <QString>

class QWidget;

namespace dotsmith::ui {

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1u << 0,  // a save dialog asks before it names an existing file
    ofFileMustExist = 1u << 1,    // an open dialog takes only a file that exists
};

enum class TFileDialogKind { Open, Save };

class UserDialogs;

struct TFileDialog {
    TFileDialog(TFileDialogKind kind, QWidget* owner, UserDialogs& dialogs)
        : Kind(kind), owner_(owner), dialogs_(dialogs) {}

    TFileDialogKind Kind;
    QString Title;
    QString Filter;  // "Name|pattern|Name|pattern"
    QString DefaultExt;
    unsigned Options = 0;
    QString FileName;

    // Shows the dialog; true, with FileName set, when the user accepts.
    bool Execute();

private:
    QWidget* owner_;
    UserDialogs& dialogs_;
};

// "Image Map (*.imp)|*.imp|All Files (*.*)|*.*" as Qt writes it:
// "Image Map (*.imp);;All Files (*.*)".
QString ToQtFilter(const QString& filter);

}  // namespace dotsmith::ui
