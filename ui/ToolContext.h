// What a drawing tool may do on the glyph editor's canvas, and no more: read
// the glyph, draw a draft that every view shows until it is kept as one step
// or dropped, and select cells.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "fontmap/GlyphDrawing.h"
#include "fontmap/GlyphFrame.h"

namespace dotsmith::ui {

class ToolContext {
public:
    virtual ~ToolContext() = default;

    // The glyph as it is, before any draft.
    virtual const GlyphFrame& Frame() const = 0;

    // The level the left button draws: one of the font's from 0 (paper) to
    // the frame's ink; always the ink in a font of one bit.
    virtual int InkLevel() const = 0;
    // A draft whose cells take the pen's level (0: paper); beginning again
    // drops the cells drawn so far.
    virtual void BeginDraft(int level) = 0;
    virtual int PenLevel() const = 0;
    // Draws cells (and their mirrors) in the draft; those outside the frame are left out.
    virtual void DrawDraft(const std::vector<CellPoint>& cells) = 0;
    // Keeps the draft's cells as one step called text, and ends it.
    virtual void KeepDraft(const QString& text) = 0;

    // The selected cells, or an empty rectangle.
    virtual QRect Selection() const = 0;
    virtual void Select(const QRect& cells) = 0;
    // Moves (or copies) the selection's dots by some cells, as one step.
    virtual void MoveSelection(CellPoint by, bool copy) = 0;
};

}  // namespace dotsmith::ui
