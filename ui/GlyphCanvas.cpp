#include "GlyphCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "formats/gfx/GfxExport.h"
#include "ui/GlyphPainter.h"
#include "ui/Main.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

const QColor kUnusedCell(0xC8, 0xC8, 0xC8);  // cells past the width and height in use
const QColor kUnusedGrid(0xB0, 0xB0, 0xB0);
const QColor kBaseline(0x20, 0x60, 0xE0);
const QColor kInkBox(0x20, 0xA0, 0x40);
const QColor kSelection(0xE0, 0x30, 0x30);
const QColor kCursor(0xF0, 0x90, 0x00);

// The cell a pixel lies in, left of and above the canvas too.
CellPoint RawCell(QPoint pixel, int zoom) {
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(pixel.x(), zoom), floorDiv(pixel.y(), zoom)};
}

// The cells from a to b, whichever corners they are.
QRect Spanning(CellPoint a, CellPoint b) {
    return QRect(QPoint(std::min(a.column, b.column), std::min(a.row, b.row)),
                 QPoint(std::max(a.column, b.column), std::max(a.row, b.row)));
}

}  // namespace

GlyphCanvas::GlyphCanvas(TMainForm& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetZoom(zoom_);
    connect(&editor_.Document(), &FontDocument::SelectionChanged, this,
            qOverload<>(&QWidget::update));
}

void GlyphCanvas::Refresh() {
    baseline_.reset();
    ink_.reset();
    update();
}

void GlyphCanvas::SetTool(Tool tool) {
    tool_ = tool;
    pressed_.reset();
    preview_.reset();
    update();
}

void GlyphCanvas::AddPreview(const std::vector<CellPoint>& cells) {
    for (const CellPoint& cell : cells) preview_.set(cell.row * kMaxColumns + cell.column);
}

std::vector<CellPoint> GlyphCanvas::PreviewCells() const {
    std::vector<CellPoint> cells;
    for (int row = 0; row < kMaxRows; ++row)
        for (int column = 0; column < kMaxColumns; ++column)
            if (preview_[row * kMaxColumns + column]) cells.push_back({column, row});
    return cells;
}

void GlyphCanvas::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    setFixedSize(kMaxColumns * zoom_, kMaxRows * zoom_);
    update();
}

QSize GlyphCanvas::sizeHint() const {
    return {kMaxColumns * zoom_, kMaxRows * zoom_};
}

QPoint GlyphCanvas::CellCentre(CellPoint cell) const {
    return {cell.column * zoom_ + zoom_ / 2, cell.row * zoom_ + zoom_ / 2};
}

std::optional<CellPoint> GlyphCanvas::CellAt(QPoint pixel, bool clamp) const {
    const FontMap& font = editor_.Font();
    CellPoint cell = RawCell(pixel, zoom_);
    if (clamp) {
        cell.column = std::clamp(cell.column, 0, font.CharWidth() - 1);
        cell.row = std::clamp(cell.row, 0, font.CharHeight() - 1);
    }
    if (cell.column < 0 || cell.row < 0 || cell.column >= font.CharWidth() ||
        cell.row >= font.CharHeight())
        return std::nullopt;
    return cell;
}

QRect GlyphCanvas::CellsRect(const std::vector<CellPoint>& cells) const {
    QRect area;
    for (const CellPoint& cell : cells)
        area |= QRect(cell.column * zoom_, cell.row * zoom_, zoom_, zoom_);
    return area;
}

void GlyphCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const FontMap& font = editor_.Font();
    const int code = font.CurChar();
    const QRect area = event->rect();
    // The cells past the corner in use, greyed; a stroke's area lies inside it.
    if (!QRect(0, 0, font.CharWidth() * zoom_, font.CharHeight() * zoom_).contains(area)) {
        painter.fillRect(area, kUnusedCell);
        painter.setPen(kUnusedGrid);
        for (int i = area.left() / zoom_; i <= area.right() / zoom_ + 1; ++i)
            painter.drawLine(i * zoom_, area.top(), i * zoom_, area.bottom());
        for (int i = area.top() / zoom_; i <= area.bottom() / zoom_ + 1; ++i)
            painter.drawLine(area.left(), i * zoom_, area.right(), i * zoom_);
    }
    // The cells the area meets; those a drag sets are painted once, as they will be.
    const int firstColumn = area.left() / zoom_, firstRow = area.top() / zoom_;
    const int lastColumn = std::min(font.CharWidth() - 1, area.right() / zoom_);
    const int lastRow = std::min(font.CharHeight() - 1, area.bottom() / zoom_);
    bool allPreview = preview_.any();
    for (int row = firstRow; allPreview && row <= lastRow; ++row)
        for (int column = firstColumn; allPreview && column <= lastColumn; ++column)
            allPreview = preview_[row * kMaxColumns + column];
    if (!allPreview) PaintGlyph(painter, font, code, {0, 0}, zoom_, GlyphLook::Grid, area);
    // A drag's cells, as they will be.
    painter.setPen(ToQColor(font.GridColor()));
    painter.setBrush(ToQColor(value_ ? font.OnColor() : font.OffColor()));
    if (preview_.any()) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                if (preview_[row * kMaxColumns + column])
                    painter.drawRect(column * zoom_, row * zoom_, zoom_ - 1, zoom_ - 1);
    }
    painter.setBrush(Qt::NoBrush);

    if (!baseline_) {
        std::string why;
        baseline_ = DefaultBaselineRow(font, why);
        ink_ = InkOf(font, code);
    }
    // The guides, each only where it meets the area: a dashed outline costs
    // its whole length even where it is clipped away.
    const QRect baseline(0, (*baseline_ + 1) * zoom_ - 1, font.CharWidth() * zoom_, 2);
    if (area.intersects(baseline)) painter.fillRect(baseline, kBaseline);
    const auto outline = [&](const QRect& cells, const QPen& pen) {
        const QRect frame(cells.left() * zoom_, cells.top() * zoom_, cells.width() * zoom_ - 1,
                          cells.height() * zoom_ - 1);
        if (!area.intersects(frame.adjusted(-2, -2, 2, 2)) ||
            frame.adjusted(2, 2, -2, -2).contains(area))
            return;
        painter.setPen(pen);
        painter.drawRect(frame);
    };
    const Ink& ink = *ink_;
    if (!ink.Empty())
        outline(QRect(ink.left, ink.top, ink.Width(), ink.Height()),
                QPen(kInkBox, 1, Qt::DashLine));
    if (!Selection().isEmpty()) outline(Selection(), QPen(kSelection, 2, Qt::DashLine));
    if (hasFocus()) {
        painter.setPen(QPen(kCursor, 2));
        painter.drawRect(cursor_.column * zoom_ + 1, cursor_.row * zoom_ + 1, zoom_ - 2, zoom_ - 2);
    }
}

void GlyphCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const std::optional<CellPoint> cell = CellAt(event->position().toPoint(), false);
    if (!cell) return;
    const FontMap& font = editor_.Font();
    const bool current = font.Cell(font.CurChar(), cell->column, cell->row) != 0;
    pressed_ = last_ = *cell;
    switch (tool_) {
        case Tool::Pen:
            value_ = !current;
            preview_.reset();
            AddPreview({*cell});
            break;
        case Tool::Line:
        case Tool::Rectangle:
            value_ = event->button() == Qt::LeftButton;
            preview_.reset();
            AddPreview({*cell});
            break;
        case Tool::Fill:
            pressed_.reset();
            Commit(tr("Fill"), FillCells(font, font.CurChar(), *cell), !current);
            return;
        case Tool::Select:
            moving_ = Selection().contains(cell->column, cell->row);
            if (!moving_) Select(QRect(cell->column, cell->row, 1, 1));
            break;
    }
    cursor_ = *cell;
    emit CursorMoved();
    update();
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPoint pixel = event->position().toPoint();
    const CellPoint cell = *CellAt(pixel, true);
    if (cell == last_ && tool_ != Tool::Pen) return;
    const FontMap& font = editor_.Font();
    switch (tool_) {
        case Tool::Pen: {
            // Every cell between the last event and this one: no gaps, however fast.
            const CellPoint raw = RawCell(pixel, zoom_);
            if (raw == last_) return;
            std::vector<CellPoint> crossed;
            const std::vector<CellPoint> line = LineCells(last_, raw);
            for (auto each = line.begin() + 1; each != line.end(); ++each)  // past the last event's
                if (each->column >= 0 && each->row >= 0 && each->column < font.CharWidth() &&
                    each->row < font.CharHeight())
                    crossed.push_back(*each);
            last_ = raw;
            AddPreview(crossed);
            repaint(CellsRect(crossed));
            return;
        }
        case Tool::Line:
            preview_.reset();
            AddPreview(LineCells(*pressed_, cell));
            break;
        case Tool::Rectangle:
            preview_.reset();
            AddPreview(RectangleCells(*pressed_, cell, event->modifiers() & Qt::ShiftModifier));
            break;
        case Tool::Select:
            if (!moving_) Select(Spanning(*pressed_, cell));
            break;
        case Tool::Fill:
            break;
    }
    last_ = cell;
    update();
}

void GlyphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const CellPoint from = *pressed_;
    pressed_.reset();
    const std::vector<CellPoint> cells = PreviewCells();
    preview_.reset();
    switch (tool_) {
        case Tool::Pen:
            Commit(tr("Pen"), cells, value_);
            break;
        case Tool::Line:
            Commit(tr("Line"), cells, value_);
            break;
        case Tool::Rectangle:  // Shift as the button is released decides
            Commit(tr("Rectangle"),
                   RectangleCells(from, last_, event->modifiers() & Qt::ShiftModifier), value_);
            break;
        case Tool::Select:
            if (moving_)
                MoveSelection({last_.column - from.column, last_.row - from.row},
                              event->modifiers() & Qt::ControlModifier);
            moving_ = false;
            break;
        case Tool::Fill:
            break;
    }
    update();
}

void GlyphCanvas::Commit(const QString& text, const std::vector<CellPoint>& cells, bool value) {
    editor_.EditGlyph(text, [&] {
        FontMap& font = editor_.Font();
        for (const CellPoint& cell : cells)
            font.SetCell(font.CurChar(), cell.column, cell.row, value);
    });
}

void GlyphCanvas::MoveSelection(CellPoint by, bool copy) {
    const QRect selection = Selection();
    if (selection.isEmpty() || (by.column == 0 && by.row == 0)) return;
    editor_.EditGlyph(copy ? tr("Copy the selection") : tr("Move the selection"), [&] {
        FontMap& font = editor_.Font();
        const int code = font.CurChar();
        std::vector<std::pair<CellPoint, std::uint8_t>> dots;
        for (int row = selection.top(); row <= selection.bottom(); ++row)
            for (int column = selection.left(); column <= selection.right(); ++column) {
                dots.push_back({{column, row}, font.Cell(code, column, row)});
                if (!copy) font.SetCell(code, column, row, 0);
            }
        for (const auto& [cell, value] : dots) {
            const int column = cell.column + by.column, row = cell.row + by.row;
            if (column >= 0 && row >= 0 && column < font.CharWidth() && row < font.CharHeight())
                font.SetCell(code, column, row, value);
        }
    });
    Select(Selection().translated(by.column, by.row) &
           QRect(0, 0, editor_.Font().CharWidth(), editor_.Font().CharHeight()));
}

QRect GlyphCanvas::Selection() const {
    return editor_.Document().Selection();
}

void GlyphCanvas::Select(const QRect& cells) {
    editor_.Document().SetSelection(cells);
}

void GlyphCanvas::SelectAll() {
    Select(QRect(0, 0, editor_.Font().CharWidth(), editor_.Font().CharHeight()));
}

void GlyphCanvas::DropSelection() {
    Select(QRect());
}

void GlyphCanvas::DeleteSelection() {
    std::vector<CellPoint> cells;
    for (int row = Selection().top(); row <= Selection().bottom(); ++row)
        for (int column = Selection().left(); column <= Selection().right(); ++column)
            cells.push_back({column, row});
    Commit(tr("Delete"), cells, false);
}

std::vector<std::string> GlyphCanvas::SelectionRows() const {
    const FontMap& font = editor_.Font();
    std::vector<std::string> rows;
    for (int row = Selection().top(); row <= Selection().bottom(); ++row) {
        rows.emplace_back();
        for (int column = Selection().left(); column <= Selection().right(); ++column)
            rows.back() += font.Cell(font.CurChar(), column, row) ? '#' : '.';
    }
    return rows;
}

void GlyphCanvas::SelectPasted(const std::vector<std::string>& rows) {
    int width = 0;
    for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
    Select(QRect(Selection().left(), Selection().top(), width, static_cast<int>(rows.size())) &
           QRect(0, 0, editor_.Font().CharWidth(), editor_.Font().CharHeight()));
}

void GlyphCanvas::MoveCursor(int columns, int rows, bool select) {
    const FontMap& font = editor_.Font();
    if (select && Selection().isEmpty()) anchor_ = cursor_;
    cursor_.column = std::clamp(cursor_.column + columns, 0, font.CharWidth() - 1);
    cursor_.row = std::clamp(cursor_.row + rows, 0, font.CharHeight() - 1);
    if (select) Select(Spanning(anchor_, cursor_));
    emit CursorMoved();
    update();
}

void GlyphCanvas::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
        case Qt::Key_Left:
            return MoveCursor(-1, 0, shift);
        case Qt::Key_Right:
            return MoveCursor(1, 0, shift);
        case Qt::Key_Up:
            return MoveCursor(0, -1, shift);
        case Qt::Key_Down:
            return MoveCursor(0, 1, shift);
        case Qt::Key_Space:
            editor_.BoxMouseDown(cursor_.column, cursor_.row);
            return update();
        case Qt::Key_Delete:
            return DeleteSelection();
        case Qt::Key_Escape:
            return DropSelection();
        default:
            QWidget::keyPressEvent(event);
    }
}

// The cell cursor shows while the canvas has the focus.
void GlyphCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void GlyphCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace dotsmith::ui
