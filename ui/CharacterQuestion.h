// The question for a character (decimal, 0x hexadecimal, U+ code point, the
// character itself taken as Latin-1, or words of its name), and Go to, which
// asks it and makes the answer current.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <optional>

#include "ui/FontDocument.h"
#include "ui/toolkit/UserDialogs.h"

namespace dotsmith::ui {

class CharacterQuestion {
    Q_DECLARE_TR_FUNCTIONS(CharacterQuestion)
public:
    // The question stands on the active window, else on editor, as do its warnings.
    CharacterQuestion(UserDialogs& dialogs, QWidget& editor) : dialogs_(dialogs), editor_(editor) {}

    // The character asked for, or nothing (cancelled, or not found, which is said).
    std::optional<int> Ask(const QString& caption) const;
    // A character the document has a glyph for, or nothing; one it lacks is said.
    std::optional<int> AskGlyph(const FontDocument& document, const QString& caption) const;
    // Asks for a character and makes it current. A code outside an image map's
    // range offers to widen the range; one beyond its codes is said.
    void GoTo(FontDocument& document) const;

private:
    QWidget* Parent() const;
    void Warn(const QString& text, const QString& caption) const;

    UserDialogs& dialogs_;
    QWidget& editor_;
};

}  // namespace dotsmith::ui
