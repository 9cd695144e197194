#include "EditSteps.h"

namespace dotsmith::ui {

void EditStep::redo() {
    if (done_) return;
    done_ = true;
    Apply(true);
}

void EditStep::undo() {
    done_ = false;
    Apply(false);
}

FlipCellStep::FlipCellStep(FontMap& font, int code, int column, int row, ShowCell showCell,
                           ShowFont showFont)
    : EditStep(QStringLiteral("Flip cell")),
      font_(font),
      code_(code),
      column_(column),
      row_(row),
      showCell_(std::move(showCell)),
      showFont_(std::move(showFont)) {}

void FlipCellStep::Apply(bool) {
    // A flip is its own inverse; the view goes back to the character it was made in.
    font_.SetCell(code_, column_, row_, font_.Cell(code_, column_, row_) == 0 ? 1 : 0);
    if (font_.CurChar() == code_) {
        showCell_(column_, row_);
        return;
    }
    font_.SetCurChar(code_);
    showFont_();
}

FontChangeStep::FontChangeStep(const QString& text, FontMap& font, FontChange change,
                               std::function<void()> showFont)
    : EditStep(text), font_(font), change_(std::move(change)), showFont_(std::move(showFont)) {}

std::size_t FontChangeStep::MemoryBytes() const {
    return sizeof(*this) - sizeof(change_) + change_.MemoryBytes() + kBookkeeping;
}

void FontChangeStep::Apply(bool forward) {
    if (forward)
        change_.Redo(font_);
    else
        change_.Undo(font_);
    showFont_();
}

FileChangeStep::FileChangeStep(const QString& text, FontMap& font, FontChange change,
                               std::function<void()> showFont, FileState before)
    : FontChangeStep(text, font, std::move(change), std::move(showFont)),
      before_(std::move(before)) {}

FileState FileChangeStep::Cross(bool forward, FileState leaving) const {
    (forward ? before_ : after_) = std::move(leaving);
    return forward ? after_ : before_;
}

}  // namespace dotsmith::ui
