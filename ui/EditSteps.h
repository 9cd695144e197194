// The steps of the editor's undo stack. Each is pushed once its edit is done,
// so the push itself changes nothing; undo and redo then put the font back
// and ask the window to show it.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <functional>

#include "fontmap/FontChange.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

class EditStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;

    // What the step holds in memory, its own size and Qt's record of it included.
    virtual std::size_t MemoryBytes() const = 0;

    void redo() final;
    void undo() final;

protected:
    // QUndoCommand's private data, its text and the stack's slot: a generous bound.
    static constexpr std::size_t kBookkeeping = 256;

    virtual void Apply(bool forward) = 0;

private:
    bool done_ = true;  // pushed after the edit, so the first redo is skipped
};

// One flipped cell: keeps only its place.
class FlipCellStep : public EditStep {
public:
    using ShowCell = std::function<void(int column, int row)>;
    using ShowFont = std::function<void()>;

    FlipCellStep(FontMap& font, int code, int column, int row, ShowCell showCell,
                 ShowFont showFont);

    std::size_t MemoryBytes() const override { return sizeof(*this) + kBookkeeping; }

protected:
    void Apply(bool forward) override;

private:
    FontMap& font_;
    int code_;
    int column_;
    int row_;
    ShowCell showCell_;
    ShowFont showFont_;
};

// Clear, Invert, a paste, a Config OK, an import: the settings and the glyphs it changed.
class FontChangeStep : public EditStep {
public:
    FontChangeStep(const QString& text, FontMap& font, FontChange change,
                   std::function<void()> showFont);

    std::size_t MemoryBytes() const override;

protected:
    void Apply(bool forward) override;

private:
    FontMap& font_;
    FontChange change_;
    std::function<void()> showFont_;
};

// An edit of the current character's cells alone (a stroke, a Shift in the
// glyph editor): its cells before and after, so that the edit never copies
// the font; undo and redo go back to that character, as FontChangeStep does.
class CharCellsStep : public EditStep {
public:
    CharCellsStep(const QString& text, FontMap& font, int code, const GlyphBits& before,
                  const GlyphBits& after, std::function<void()> showFont);

    std::size_t MemoryBytes() const override { return sizeof(*this) + kBookkeeping; }

protected:
    void Apply(bool forward) override;

private:
    FontMap& font_;
    int code_;
    GlyphBits before_;
    GlyphBits after_;
    std::function<void()> showFont_;
};

// The file a font belongs to, and whether the font matches what is in it.
struct FileState {
    QString name;
    bool clean = true;
};

// A Load or a new font: besides the font, the file it belongs to changes.
// Each side remembers its file as the stack last left it, so that undo and
// redo give back the name and the saved state that went with that font.
class FileChangeStep : public FontChangeStep {
public:
    FileChangeStep(const QString& text, FontMap& font, FontChange change,
                   std::function<void()> showFont, FileState before);

    // The stack moves across this step (forward: redo); leaving is the file
    // state on the side it leaves. Returns the state of the side it reaches.
    FileState Cross(bool forward, FileState leaving) const;

private:
    // Saves under another name between undo and redo update these.
    mutable FileState before_;
    mutable FileState after_;
};

// Glyphs of a font as it is, each as it was and as it became (nothing: no glyph).
class GlyphsStep : public EditStep {
public:
    using Glyphs = std::map<int, std::optional<PlacedGlyph>>;
    GlyphsStep(const QString& text, UnicodeFont& font, Glyphs before, Glyphs after,
               std::function<void(int codePoint)> showGlyph);

    std::size_t MemoryBytes() const override;

protected:
    void Apply(bool forward) override;

private:
    UnicodeFont& font_;
    Glyphs before_;
    Glyphs after_;
    std::function<void(int codePoint)> showGlyph_;
};

// A change of the whole font as it is (its depth, and every glyph's levels
// with it): the font as it was and as it became, so that undo gives back
// every level exactly.
class WholeFontStep : public EditStep {
public:
    WholeFontStep(const QString& text, UnicodeFont& font, UnicodeFont before, UnicodeFont after,
                  std::function<void()> showFont);

    std::size_t MemoryBytes() const override;

protected:
    void Apply(bool forward) override;

private:
    UnicodeFont& font_;
    UnicodeFont before_;
    UnicodeFont after_;
    std::function<void()> showFont_;
};

}  // namespace dotsmith::ui
