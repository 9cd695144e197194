/*
 * Shows the program's questions and messages as modal Qt boxes and turns what the user did into
 * its own answer types. Each call blocks until its box closes. The file dialog takes its settings
 * from the request and writes the chosen name back into it. MessageBox, AskToSave and AskToReplace
 * pass their text through Breakable first, so that long paths wrap.
 */
#include "UserDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "FileDialog.h"

namespace dotsmith::ui {

namespace {

// A text with a break allowed after every path separator and within any long
// run without one, so a message box wraps a file name instead of cutting it off.
QString Breakable(const QString& text) {
    constexpr int kLongestRun = 24;
    const QChar zeroWidthSpace(0x200B);
    // For display only: the added characters are invisible, but the text no longer equals the
    // path.
    QString result;
    int run = 0;
    for (const QChar c : text) {
        result += c;
        // White space already allows a break, so the count starts again. A run of 30 letters gets
        // one break, after the 24th.
        run = c.isSpace() ? 0 : run + 1;
        if (c == QLatin1Char('/') || run >= kLongestRun) {
            result += zeroWidthSpace;
            run = 0;
        }
    }
    return result;
}

}  // namespace

bool QtUserDialogs::ExecuteFileDialog(QWidget* parent, TFileDialog& dialog) {
    QFileDialog box(parent, dialog.Title, dialog.FileName, ToQtFilter(dialog.Filter));
    box.setDefaultSuffix(dialog.DefaultExt);
    if (dialog.Kind == TFileDialogKind::Save) {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting unless told not to, so a missing flag has to become an
        // option.
        if (!(dialog.Options & ofOverwritePrompt)) box.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode((dialog.Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
    }
    // FileName is written only past this test, so a cancelled dialog leaves the request as it was.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    dialog.FileName = box.selectedFiles().first();
    return true;
}

void QtUserDialogs::MessageBox(QWidget* parent, const QString& text, const QString& caption,
                               unsigned flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The mask cuts the icon field out of flags, so other bits do not spoil the comparison; a
    // field that matches none of the three shows no icon.
    if ((flags & 0xF0) == MB_ICONWARNING) icon = QMessageBox::Warning;
    if ((flags & 0xF0) == MB_ICONERROR) icon = QMessageBox::Critical;
    if ((flags & 0xF0) == MB_ICONINFORMATION) icon = QMessageBox::Information;
    QMessageBox box(icon, caption, Breakable(text), QMessageBox::Ok, parent);
    box.exec();
}

SaveAnswer QtUserDialogs::AskToSave(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, Breakable(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    // Esc or closing the box then counts as Cancel, so neither can discard the changes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        default:
            return SaveAnswer::Cancel;
    }
}

RecoverAnswer QtUserDialogs::AskToRecover(QWidget* parent, const QString& text,
                                          const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton* recover = box.addButton(QStringLiteral("Recover"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(recover);
    // With buttons of the caller's own, exec() returns no standard button, so the answer is read
    // from clickedButton().
    box.exec();
    // Only Discard loses the changes; Esc or a closed box keeps them for later.
    if (box.clickedButton() == static_cast<QAbstractButton*>(recover))
        return RecoverAnswer::Recover;
    if (box.clickedButton() == static_cast<QAbstractButton*>(discard))
        return RecoverAnswer::Discard;
    return RecoverAnswer::Later;
}

std::optional<QString> QtUserDialogs::AskText(QWidget* parent, const QString& caption,
                                              const QString& label) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, {}, &ok);
    // Accepting an empty line returns an empty string; only a cancelled box gives nullopt, and
    // callers can tell the two apart.
    if (!ok) return std::nullopt;
    return text;
}

bool QtUserDialogs::AskYesNo(QWidget* parent, const QString& text, const QString& caption) {
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtUserDialogs::AskToReplace(QWidget* parent, const QString& path, const QString& caption) {
    // Names the file without its folders: /fonts/small.fnt is asked about as small.fnt.
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(path).fileName());
    // No is the default here, unlike in AskYesNo, so a hasty Enter keeps the existing file.
    return QMessageBox::warning(parent, caption, Breakable(text),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

bool QtUserDialogs::ExecuteDialog(QDialog& dialog) {
    // Accepted is 1, the same as mrOk, so a TBitBtn of kind bkOK gives true; mrCancel (2) and Esc
    // (0) give false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace dotsmith::ui
