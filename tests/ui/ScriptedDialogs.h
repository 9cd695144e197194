// Answers the file dialogs from a script and records every message box, so
// no real dialog opens in a test.
#pragma once

#include <QStringList>
#include <deque>
#include <optional>

#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::testing {

struct Message {
    QString text;
    QString caption;
    unsigned flags;
};

class ScriptedDialogs : public ui::UserDialogs {
public:
    // The next file dialog is accepted with this name, or cancelled (nullopt).
    void Answer(std::optional<QString> fileName) { answers_.push_back(std::move(fileName)); }

    bool ExecuteFileDialog(QWidget*, ui::TFileDialog& dialog) override {
        asked.push_back(
            {dialog.Title, dialog.Filter, dialog.DefaultExt, dialog.Options, dialog.FileName});
        if (answers_.empty()) return false;
        const auto answer = answers_.front();
        answers_.pop_front();
        if (!answer) return false;
        dialog.FileName = *answer;
        return true;
    }

    void MessageBox(QWidget*, const QString& text, const QString& caption,
                    unsigned flags) override {
        messages.push_back({text, caption, flags});
    }

    // The next "save the changes?" gets this answer; unscripted ones get Discard.
    void AnswerSave(ui::SaveAnswer answer) { saveAnswers_.push_back(answer); }

    ui::SaveAnswer AskToSave(QWidget*, const QString& text, const QString& caption) override {
        questions.push_back({text, caption, 0});
        if (saveAnswers_.empty()) return ui::SaveAnswer::Discard;
        const ui::SaveAnswer answer = saveAnswers_.front();
        saveAnswers_.pop_front();
        return answer;
    }

    struct Asked {
        QString title;
        QString filter;
        QString defaultExt;
        unsigned options;
        QString proposed;  // the file name the dialog opened with
    };
    std::vector<Asked> asked;
    std::vector<Message> messages;
    std::vector<Message> questions;

private:
    std::deque<std::optional<QString>> answers_;
    std::deque<ui::SaveAnswer> saveAnswers_;
};

}  // namespace dotsmith::testing
