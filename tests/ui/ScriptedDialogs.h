// Answers the file dialogs from a script and records every message box, so
// no real dialog opens in a test.
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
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

    // The next "recover?" gets this answer; unscripted ones get Discard.
    void AnswerRecover(bool recover) {
        AnswerRecover(recover ? ui::RecoverAnswer::Recover : ui::RecoverAnswer::Discard);
    }
    void AnswerRecover(ui::RecoverAnswer answer) { recoverAnswers_.push_back(answer); }
    ui::RecoverAnswer AskToRecover(QWidget*, const QString& text, const QString& caption) override {
        recoveries.push_back({text, caption, 0});
        if (recoverAnswers_.empty()) return ui::RecoverAnswer::Discard;
        const ui::RecoverAnswer answer = recoverAnswers_.front();
        recoverAnswers_.pop_front();
        return answer;
    }

    // The next line of text asked for gets this answer (nullopt: cancelled).
    void AnswerText(std::optional<QString> answer) { textAnswers_.push_back(std::move(answer)); }
    std::optional<QString> AskText(QWidget*, const QString&, const QString& label) override {
        texts.push_back(label);
        if (textAnswers_.empty()) return std::nullopt;
        const auto answer = textAnswers_.front();
        textAnswers_.pop_front();
        return answer;
    }

    // The next yes-or-no question gets this answer; unscripted ones get No.
    void AnswerYesNo(bool yes) { yesNoAnswers_.push_back(yes); }
    bool AskYesNo(QWidget*, const QString& text, const QString& caption) override {
        yesNoQuestions.push_back({text, caption, 0});
        if (yesNoAnswers_.empty()) return false;
        const bool yes = yesNoAnswers_.front();
        yesNoAnswers_.pop_front();
        return yes;
    }

    // The next "replace the file?" gets this answer; unscripted ones get No.
    void AnswerReplace(bool replace) { replaceAnswers_.push_back(replace); }
    bool AskToReplace(QWidget*, const QString& path, const QString& caption) override {
        replaceQuestions.push_back({path, caption, 0});
        if (replaceAnswers_.empty()) return false;
        const bool replace = replaceAnswers_.front();
        replaceAnswers_.pop_front();
        return replace;
    }

    // The editor's own dialogs: answer runs on each (it may change its
    // controls) and says whether it is accepted; unscripted ones are accepted as shown.
    void AnswerDialog(std::function<bool(QDialog&)> answer) { dialogAnswer_ = std::move(answer); }
    bool ExecuteDialog(QDialog& dialog) override {
        ++dialogsShown;
        return dialogAnswer_ ? dialogAnswer_(dialog) : true;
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
    std::vector<Message> recoveries;  // the "recover?" questions
    std::vector<Message> yesNoQuestions;
    std::vector<Message> replaceQuestions;  // each with the path of the file to replace
    QStringList texts;                      // the labels of the lines of text asked for
    int dialogsShown = 0;

private:
    std::deque<std::optional<QString>> answers_;
    std::deque<ui::SaveAnswer> saveAnswers_;
    std::deque<ui::RecoverAnswer> recoverAnswers_;
    std::deque<std::optional<QString>> textAnswers_;
    std::deque<bool> yesNoAnswers_;
    std::deque<bool> replaceAnswers_;
    std::function<bool(QDialog&)> dialogAnswer_;
};

}  // namespace dotsmith::testing
