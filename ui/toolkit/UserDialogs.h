// The one seam between the windows and the dialogs a person must answer:
// file dialogs and message boxes. The real ones by default; tests give their own.
#pragma once

#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace dotsmith::ui {

struct TFileDialog;

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// The answers to "save the changes first?".
enum class SaveAnswer { Save, Discard, Cancel };
// The answers to "recover unsaved changes?": Later keeps them for the next start.
enum class RecoverAnswer { Recover, Discard, Later };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // True, with dialog.FileName set, when the user accepts.
    virtual bool ExecuteFileDialog(QWidget* parent, TFileDialog& dialog) = 0;
    virtual void MessageBox(QWidget* parent, const QString& text, const QString& caption,
                            unsigned flags) = 0;
    virtual SaveAnswer AskToSave(QWidget* parent, const QString& text, const QString& caption) = 0;
    // Recover (the default), Discard, or keep for later (Esc) what an editor left behind.
    virtual RecoverAnswer AskToRecover(QWidget* parent, const QString& text,
                                       const QString& caption) = 0;
    // A line of text; nothing when cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& caption,
                                           const QString& label) = 0;
    // A question whose default answer (Enter) is Yes; Esc is No.
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) = 0;
    // "NAME already exists. Do you want to replace it?", as a save dialog
    // asks of a file that is there; No is the default answer.
    virtual bool AskToReplace(QWidget* parent, const QString& path, const QString& caption) = 0;
    // A dialog of the editor's own, modal; true when accepted.
    virtual bool ExecuteDialog(QDialog& dialog) = 0;
};

class QtUserDialogs : public UserDialogs {
public:
    bool ExecuteFileDialog(QWidget* parent, TFileDialog& dialog) override;
    void MessageBox(QWidget* parent, const QString& text, const QString& caption,
                    unsigned flags) override;
    SaveAnswer AskToSave(QWidget* parent, const QString& text, const QString& caption) override;
    RecoverAnswer AskToRecover(QWidget* parent, const QString& text,
                               const QString& caption) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption,
                                   const QString& label) override;
    bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) override;
    bool AskToReplace(QWidget* parent, const QString& path, const QString& caption) override;
    bool ExecuteDialog(QDialog& dialog) override;
};

}  // namespace dotsmith::ui
