#include "UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "FileDialog.h"

namespace dotsmith::ui {

bool QtUserDialogs::ExecuteFileDialog(QWidget* parent, TFileDialog& dialog) {
    QFileDialog box(parent, dialog.Title, dialog.FileName, ToQtFilter(dialog.Filter));
    box.setDefaultSuffix(dialog.DefaultExt);
    if (dialog.Kind == TFileDialogKind::Save) {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        if (!(dialog.Options & ofOverwritePrompt)) box.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode((dialog.Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    dialog.FileName = box.selectedFiles().first();
    return true;
}

void QtUserDialogs::MessageBox(QWidget* parent, const QString& text, const QString& caption,
                               unsigned flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if ((flags & 0xF0) == MB_ICONWARNING) icon = QMessageBox::Warning;
    if ((flags & 0xF0) == MB_ICONERROR) icon = QMessageBox::Critical;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace dotsmith::ui
