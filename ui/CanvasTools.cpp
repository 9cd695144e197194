#include "CanvasTools.h"

#include <QObject>

#include "ui/ToolContext.h"

namespace dotsmith::ui {

namespace {

// The level a press on cell gives it: the ink level, or paper where it is
// that level already, so that at one bit a press flips the cell.
int FlippedLevel(const ToolContext& canvas, CellPoint cell) {
    const int ink = canvas.InkLevel();
    return canvas.Frame().Level(cell.column, cell.row) == ink ? 0 : ink;
}

// A press flips a cell; a drag sets every cell it crosses as the first became.
class PenTool : public CanvasTool {
public:
    void Press(ToolContext& canvas, CellPoint cell, bool) override {
        canvas.BeginDraft(FlippedLevel(canvas, cell));
        canvas.DrawDraft({cell});
        last_ = cell;
    }
    void Move(ToolContext& canvas, CellPoint, CellPoint raw, Qt::KeyboardModifiers) override {
        // Every cell between the last event and this one: no gaps, however fast.
        if (raw == last_) return;
        const std::vector<CellPoint> line = LineCells(last_, raw);
        canvas.DrawDraft(std::vector<CellPoint>(line.begin() + 1, line.end()));
        last_ = raw;
    }
    void Release(ToolContext& canvas, Qt::KeyboardModifiers) override {
        canvas.KeepDraft(QObject::tr("Pen"));
    }

private:
    CellPoint last_;
};

// The shape from the pressed cell to the pointer's, shown while the button is held.
class ShapeTool : public CanvasTool {
public:
    void Press(ToolContext& canvas, CellPoint cell, bool set) override {
        from_ = to_ = cell;
        canvas.BeginDraft(set ? canvas.InkLevel() : 0);
        canvas.DrawDraft({cell});
    }
    void Move(ToolContext& canvas, CellPoint cell, CellPoint,
              Qt::KeyboardModifiers modifiers) override {
        to_ = cell;
        canvas.BeginDraft(canvas.PenLevel());
        canvas.DrawDraft(Cells(modifiers));
    }
    void Release(ToolContext& canvas, Qt::KeyboardModifiers modifiers) override {
        // Shift as the button is released decides.
        canvas.BeginDraft(canvas.PenLevel());
        canvas.DrawDraft(Cells(modifiers));
        canvas.KeepDraft(Name());
    }

protected:
    virtual std::vector<CellPoint> Cells(Qt::KeyboardModifiers modifiers) const = 0;
    virtual QString Name() const = 0;
    CellPoint from_;
    CellPoint to_;
};

class LineTool : public ShapeTool {
    std::vector<CellPoint> Cells(Qt::KeyboardModifiers) const override {
        return LineCells(from_, to_);
    }
    QString Name() const override { return QObject::tr("Line"); }
};

class RectangleTool : public ShapeTool {
    std::vector<CellPoint> Cells(Qt::KeyboardModifiers modifiers) const override {
        return RectangleCells(from_, to_, modifiers & Qt::ShiftModifier);
    }
    QString Name() const override { return QObject::tr("Rectangle"); }
};

class FillTool : public CanvasTool {
public:
    void Press(ToolContext& canvas, CellPoint cell, bool) override {
        canvas.BeginDraft(FlippedLevel(canvas, cell));
        canvas.DrawDraft(FillCells(canvas.Frame(), cell));
        canvas.KeepDraft(QObject::tr("Fill"));
    }
    void Move(ToolContext&, CellPoint, CellPoint, Qt::KeyboardModifiers) override {}
    void Release(ToolContext&, Qt::KeyboardModifiers) override {}
};

// A rectangle of cells; a drag that starts inside it moves its dots (Ctrl: copies them).
class SelectTool : public CanvasTool {
public:
    void Press(ToolContext& canvas, CellPoint cell, bool) override {
        from_ = to_ = cell;
        moving_ = canvas.Selection().contains(cell.column, cell.row);
        if (!moving_) canvas.Select(QRect(cell.column, cell.row, 1, 1));
    }
    void Move(ToolContext& canvas, CellPoint cell, CellPoint, Qt::KeyboardModifiers) override {
        to_ = cell;
        if (!moving_)
            canvas.Select(
                QRect(QPoint(std::min(from_.column, cell.column), std::min(from_.row, cell.row)),
                      QPoint(std::max(from_.column, cell.column), std::max(from_.row, cell.row))));
    }
    void Release(ToolContext& canvas, Qt::KeyboardModifiers modifiers) override {
        if (moving_)
            canvas.MoveSelection({to_.column - from_.column, to_.row - from_.row},
                                 modifiers & Qt::ControlModifier);
        moving_ = false;
    }

private:
    CellPoint from_;
    CellPoint to_;
    bool moving_ = false;
};

template <typename Tool>
std::unique_ptr<CanvasTool> Make() {
    return std::make_unique<Tool>();
}

}  // namespace

const std::vector<ToolEntry>& CanvasTools() {
    static const std::vector<ToolEntry> tools = {
        {ToolId::Pen, "Pen", Qt::Key_P,
         "a press flips a cell (to the chosen level); a drag sets every cell it crosses the same",
         Make<PenTool>},
        {ToolId::Line, "Line", Qt::Key_L, "a line of dots (the right button clears)",
         Make<LineTool>},
        {ToolId::Rectangle, "Rectangle", Qt::Key_R,
         "a rectangle of dots; with Shift, filled (the right button clears)", Make<RectangleTool>},
        {ToolId::Fill, "Fill", Qt::Key_F,
         "fills the area of the pressed cell's value (with the chosen level)", Make<FillTool>},
        {ToolId::Select, "Select", Qt::Key_S,
         "a rectangle; a drag inside moves its dots (with Ctrl, copies them)", Make<SelectTool>},
    };
    return tools;
}

const ToolEntry& ToolOf(ToolId id) {
    for (const ToolEntry& entry : CanvasTools())
        if (entry.id == id) return entry;
    qFatal("no tool registered for id %d", static_cast<int>(id));
}

}  // namespace dotsmith::ui
