// The glyph editor's drawing tools, one class each: what a press, a move and
// a release of the mouse do on the canvas, through its ToolContext alone. Each tool is registered
// once in CanvasTools(), with its name, key and help, which the editor's toolbar and key list read.
#pragma once

#include <QKeySequence>
#include <QString>
#include <memory>
#include <vector>

#include "fontmap/GlyphDrawing.h"

namespace dotsmith::ui {

class ToolContext;

class CanvasTool {
public:
    virtual ~CanvasTool() = default;
    // cell lies within the frame; set: the left button (the right one clears).
    virtual void Press(ToolContext& canvas, CellPoint cell, bool set) = 0;
    // cell is kept within the frame; raw is where the pointer is, outside too.
    virtual void Move(ToolContext& canvas, CellPoint cell, CellPoint raw,
                      Qt::KeyboardModifiers modifiers) = 0;
    virtual void Release(ToolContext& canvas, Qt::KeyboardModifiers modifiers) = 0;
};

enum class ToolId { Pen, Line, Rectangle, Fill, Select };

struct ToolEntry {
    ToolId id;
    const char* name;
    Qt::Key key;
    const char* help;
    std::unique_ptr<CanvasTool> (*make)();
};

// Every tool, in the toolbar's order.
const std::vector<ToolEntry>& CanvasTools();
const ToolEntry& ToolOf(ToolId id);

}  // namespace dotsmith::ui
