/*
 * Replays edits for Qt's undo stack. EditStep turns redo() and undo() into one Apply(forward), in
 * which each step first changes the font and then calls the window's callback, so the view is
 * drawn from the restored font. The steps refer to the live font, which must outlive them.
 */
#include "EditSteps.h"

#include <utility>

namespace dotsmith::ui {

void EditStep::redo() {
    // QUndoStack::push() calls redo() at once; done_ starts true, so that call returns here.
    // undo() clears it, and the next redo() applies.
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
    // When the character is already current, redrawing one cell is enough; otherwise the view has
    // to change character as well.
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
    // sizeof(*this) already contains change_, so that size is taken off before change_ adds its
    // own figure.
    return sizeof(*this) - sizeof(change_) + change_.MemoryBytes() + kBookkeeping;
}

void FontChangeStep::Apply(bool forward) {
    if (forward)
        change_.Redo(font_);
    else
        change_.Undo(font_);
    showFont_();
}

CharCellsStep::CharCellsStep(const QString& text, FontMap& font, int code, const GlyphBits& before,
                             const GlyphBits& after, std::function<void()> showFont)
    : EditStep(text),
      font_(font),
      code_(code),
      before_(before),
      after_(after),
      showFont_(std::move(showFont)) {}

void CharCellsStep::Apply(bool forward) {
    font_.SetGlyph(code_, forward ? after_ : before_);
    font_.SetCurChar(code_);
    showFont_();
}

FileChangeStep::FileChangeStep(const QString& text, FontMap& font, FontChange change,
                               std::function<void()> showFont, FileState before)
    : FontChangeStep(text, font, std::move(change), std::move(showFont)),
      before_(std::move(before)) {}

// Stores the state being left on its own side, then returns the other side's. Going back from file
// b to file a keeps b in after_ and returns a; if the font is then saved as c, going forward keeps
// c in before_, and the next undo returns c. after_ holds a default state until the first backward
// crossing fills it.
FileState FileChangeStep::Cross(bool forward, FileState leaving) const {
    (forward ? before_ : after_) = std::move(leaving);
    return forward ? after_ : before_;
}

GlyphsStep::GlyphsStep(const QString& text, UnicodeFont& font, Glyphs before, Glyphs after,
                       std::function<void(int codePoint)> showGlyph)
    : EditStep(text),
      font_(font),
      before_(std::move(before)),
      after_(std::move(after)),
      showGlyph_(std::move(showGlyph)) {}

std::size_t GlyphsStep::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + kBookkeeping;
    for (const Glyphs* glyphs : {&before_, &after_})
        for (const auto& [codePoint, glyph] : *glyphs)
            bytes += sizeof(codePoint) + sizeof(glyph) + (glyph ? glyph->dots.size() : 0);
    return bytes;
}

void GlyphsStep::Apply(bool forward) {
    // Only the codes in the chosen map are touched, so both maps need the same keys for undo and
    // redo to mirror each other.
    for (const auto& [codePoint, glyph] : forward ? after_ : before_) {
        if (glyph)
            font_.SetGlyph(*glyph);  // it was in the font once, so it fits
        else
            font_.RemoveGlyph(codePoint);
        showGlyph_(codePoint);
    }
}

WholeFontStep::WholeFontStep(const QString& text, UnicodeFont& font, UnicodeFont before,
                             UnicodeFont after, std::function<void()> showFont)
    : EditStep(text),
      font_(font),
      before_(std::move(before)),
      after_(std::move(after)),
      showFont_(std::move(showFont)) {}

std::size_t WholeFontStep::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + kBookkeeping;
    for (const UnicodeFont* font : {&before_, &after_})
        bytes += font->Dots() + font->Size() * (sizeof(int) + sizeof(PlacedGlyph));
    return bytes;
}

void WholeFontStep::Apply(bool forward) {
    // A copy, not a move: both fonts are needed again when the stack crosses back.
    font_ = forward ? after_ : before_;
    showFont_();
}

}  // namespace dotsmith::ui
