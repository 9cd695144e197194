/*
 * Turns what the user types into a code point, then hands it back, checks it against a document's
 * glyphs or makes it the document's current code. Ask does the prompting and the lookup; AskGlyph
 * and GoTo build on it, so a failed lookup has already been reported when they get nothing back
 * and they can simply return. No state is kept between calls, only references to the dialogs and
 * the editor, which must outlive the object.
 */
#include "CharacterQuestion.h"

#include <QApplication>
#include <algorithm>

#include "fontimport/CharacterQuery.h"
#include "ui/DocumentAnswers.h"

namespace dotsmith::ui {

QWidget* CharacterQuestion::Parent() const {
    return QApplication::activeWindow() ? QApplication::activeWindow() : &editor_;
}

void CharacterQuestion::Warn(const QString& text, const QString& caption) const {
    dialogs_.MessageBox(&editor_, text, caption, MB_OK | MB_ICONWARNING);
}

std::optional<int> CharacterQuestion::Ask(const QString& caption) const {
    const std::optional<QString> answer = dialogs_.AskText(
        Parent(), caption, tr("Character (65, 0x41, U+0041, A or words of its name):"));
    // An answer of blanks alone counts as a cancel, so it ends without a warning.
    if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
    const FoundCharacter found = FindCharacter(answer->trimmed().toStdString());
    if (!found.error.empty()) {
        Warn(QString::fromStdString(found.error), caption);
        return std::nullopt;
    }
    return found.codePoint;
}

std::optional<int> CharacterQuestion::AskGlyph(const FontDocument& document,
                                               const QString& caption) const {
    const std::optional<int> code = Ask(caption);
    if (!code) return std::nullopt;
    const std::vector<int>& codes = document.ListedCodes();
    // The binary search relies on ListedCodes being in ascending order.
    const bool listed = std::binary_search(codes.begin(), codes.end(), *code);
    // A listed code can still have an empty glyph, which is refused with a message of its own
    // further down.
    if (listed && !document.FrameOfCode(*code).Empty()) return code;
    QString named = HasFixedCell(document) ? QString::number(*code)
                                           : QString::fromStdString(CodePointName(*code));
    if (const std::string name = CharacterName(*code); !name.empty())
        named += QLatin1Char(' ') + QString::fromStdString(name);
    Warn(listed ? tr("The font's glyph for %1 has no dots to show.").arg(named)
                : tr("The font has no glyph for %1.").arg(named),
         caption);
    return std::nullopt;
}

void CharacterQuestion::GoTo(FontDocument& document) const {
    const std::optional<int> asked = Ask(tr("Go to"));
    if (!asked) return;
    const int code = *asked;
    // A font as it is takes any code point: a glyph it lacks is added.
    if (!HasFixedCell(document)) return MakeCurrent(document, code);
    // A character without a name leaves a space at the end here, which the trimmed() calls below
    // take off.
    const QString named = QStringLiteral("%1 %2").arg(QString::fromStdString(CodePointName(code)),
                                                      QString::fromStdString(CharacterName(code)));
    // Tested before the range, so that widening is never offered for a code no image map can hold.
    if (code > kMaxCode) {
        Warn(tr("%1 is beyond an image map's codes 0 to 255: Save As a .bdf font keeps any "
                "character.")
                 .arg(named.trimmed()),
             tr("Go to"));
        return;
    }
    FontMap& font = document.Font();
    if (!font.InRange(code)) {
        // Never another code in silence: the range grows to it when the user agrees.
        const int first = std::min(code, font.FirstChar());
        const int last = std::max(code, font.LastChar());
        const QString question =
            tr("Code %1 (%2) is outside the range %3 to %4.\n\nWiden the range to %5 to %6?")
                .arg(code)
                .arg(named.trimmed())
                .arg(font.FirstChar())
                .arg(font.LastChar())
                .arg(first)
                .arg(last);
        if (!dialogs_.AskYesNo(Parent(), question, tr("Go to"))) return;
        document.Edit(tr("Widen the range to %1 to %2").arg(first).arg(last), [&] {
            // The range is set first so that code lies inside it when it becomes current.
            font.SetRange(first, last);
            font.SetCurChar(code);
        });
    }
    MakeCurrent(document, code);
}

}  // namespace dotsmith::ui
