// The glyph editor's drawing area: the current character at any zoom, with
// the drawing tools, a cell cursor for the keyboard, a rectangular selection,
// and guides (the baseline row and the ink box). Every change goes to the
// editor as one undo step; while a drag lasts, only this view shows it.
#pragma once

#include <QWidget>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/GlyphDrawing.h"
#include "fontmap/GlyphInk.h"

namespace dotsmith::ui {

class TMainForm;

class GlyphCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Pen, Line, Rectangle, Fill, Select };
    static constexpr int kMinZoom = 4;
    static constexpr int kMaxZoom = 48;

    GlyphCanvas(TMainForm& editor, QWidget* parent = nullptr);

    void SetTool(Tool tool);
    Tool CurrentTool() const { return tool_; }
    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    CellPoint Cursor() const { return cursor_; }
    // The selected cells, or an empty rectangle: the document's selection.
    QRect Selection() const;
    // Selects every cell in use; drops the selection; clears its dots (one step).
    void SelectAll();
    void DropSelection();
    void DeleteSelection();
    // The selection's rows, '#' a dot and '.' a clear cell.
    std::vector<std::string> SelectionRows() const;
    // The selection becomes the cells from its top-left corner that rows cover.
    void SelectPasted(const std::vector<std::string>& rows);
    // The pixel at the centre of a cell, for tests and for the cursor.
    QPoint CellCentre(CellPoint cell) const;

    QSize sizeHint() const override;

public slots:
    // The font changed: its guides are found again, and all of it painted.
    void Refresh();

signals:
    void CursorMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The cell under a pixel, kept within the cells in use when clamp is set;
    // else nothing outside them.
    std::optional<CellPoint> CellAt(QPoint pixel, bool clamp) const;
    QRect CellsRect(const std::vector<CellPoint>& cells) const;
    // Sets the cells to value on the current character as one step.
    void Commit(const QString& text, const std::vector<CellPoint>& cells, bool value);
    void MoveSelection(CellPoint by, bool copy);
    void MoveCursor(int columns, int rows, bool select);
    void AddPreview(const std::vector<CellPoint>& cells);
    void Select(const QRect& cells);
    std::vector<CellPoint> PreviewCells() const;

    TMainForm& editor_;
    Tool tool_ = Tool::Pen;
    int zoom_ = 24;
    CellPoint cursor_;
    CellPoint anchor_;  // where a keyboard selection started
    // A drag in progress: its first cell, the cells it sets so far, and their value.
    std::optional<CellPoint> pressed_;
    CellPoint last_;
    std::bitset<kMaxColumns * kMaxRows> preview_;  // the cells a drag sets, by row
    bool value_ = true;
    bool moving_ = false;  // dragging the selection
    // The guides, found once a change rather than at every paint: a pen
    // stroke repaints a few cells an event (bench: BM_GlyphEditorPenDragEvent).
    std::optional<int> baseline_;
    std::optional<Ink> ink_;
};

}  // namespace dotsmith::ui
