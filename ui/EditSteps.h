// The steps of the editor's undo stack. Each is pushed once its edit is done,
// so the push itself changes nothing; undo and redo then put the font back
// and ask the window to show it.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <functional>

#include "fontmap/FontChange.h"
#include "fontmap/FontMap.h"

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

// Clear, Invert, a Config OK or a Load: the settings and the glyphs it changed.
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

}  // namespace dotsmith::ui
