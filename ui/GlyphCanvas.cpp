/*
 * Paints one glyph as a zoomed grid of cells and turns mouse and key input into edits of the
 * document. The canvas works from frame_, a copy of the document's frame: Refresh replaces it and
 * moves the cursor with it, and Frame() brings it up to date for a whole store before it is read.
 * Mouse input goes to the current tool, with the canvas passed as its ToolContext. A stroke runs
 * through BeginDraft, DrawDraft and KeepDraft in that order, gathering cells in preview_ and in
 * the document's draft, and becomes an edit only in KeepDraft. The selection is held by the
 * document, so its change signal is what repaints it here.
 */
#include "GlyphCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/FontDocument.h"
#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

const QColor kUnusedCell(0xC8, 0xC8, 0xC8);  // cells past the width and height in use
const QColor kUnusedGrid(0xB0, 0xB0, 0xB0);
const QColor kBaseline(0x20, 0x60, 0xE0);
const QColor kAdvance(0xA0, 0x40, 0xC0);
const QColor kInkBox(0x20, 0xA0, 0x40);
const QColor kSelection(0xE0, 0x30, 0x30);
const QColor kCursor(0xF0, 0x90, 0x00);
const QColor kMirror(0x00, 0x90, 0xB0);
const QColor kReference(0xB8, 0xC8, 0xE8);  // a reference glyph's dots, under the glyph's
const QColor kAscent(0x90, 0x90, 0x90);
const QColor kCapHeight(0xC0, 0x70, 0x20);
const QColor kXHeight(0x20, 0x90, 0x90);

// The cell a pixel lies in, left of and above the canvas too.
CellPoint RawCell(QPoint pixel, int zoom) {
    // Rounds down, where plain division rounds towards zero and would put pixels just left of the
    // canvas in column 0. At zoom 16, pixel -1 gives -((1 + 15) / 16) = -1 and pixel -17 gives -2.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(pixel.x(), zoom), floorDiv(pixel.y(), zoom)};
}

// The sides of a rectangle's outline that meet area, each only where it
// does, its dashes where the whole outline has them, each dash a filled
// rectangle the pen's width across: a dashed rectangle is stroked all round
// as a path however little of it is painted (bench: BM_GlyphEditorPenDragEvent).
void OutlineSides(QPainter& painter, const QRect& frame, const QPen& pen, const QRect& area) {
    const int width = std::max(1, static_cast<int>(pen.widthF()));
    // Grown by the pen's width, so that a side lying just outside area still paints the part of
    // its thickness that reaches in.
    const QRect near = area.adjusted(-width, -width, width, width);
    // The far corners are left + width and top + height, one past QRect's own right() and
    // bottom(), as a stroked rectangle has them. Callers take one pixel off the size to allow for
    // it.
    const QPoint corners[] = {frame.topLeft(), QPoint(frame.left() + frame.width(), frame.top()),
                              QPoint(frame.left() + frame.width(), frame.top() + frame.height()),
                              QPoint(frame.left(), frame.top() + frame.height())};
    // The pattern in pixels, on and off by turns; a solid pen is one long dash.
    std::vector<int> pattern;
    // Qt gives dash lengths in pen widths: a dash of 4 with a pen 2 wide becomes 8 pixels. At
    // least 1 each, so the period of a dashed pen cannot come to 0.
    if (pen.style() != Qt::SolidLine)
        for (const qreal dash : pen.dashPattern())
            pattern.push_back(std::max(1, static_cast<int>(dash * width)));
    int period = 0;
    for (const int dash : pattern) period += dash;
    // Tells whether the outline is inked at a distance from its start. With a pattern of 4 on and
    // 2 off, 9 has phase 3, within the first entry, so on; 11 has phase 5, which leaves 1 in the
    // second entry, so off.
    const auto on = [&](int at) {
        if (period == 0) return true;
        int phase = at % period;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (phase < pattern[i]) return i % 2 == 0;
            phase -= pattern[i];
        }
        return false;
    };
    const QColor colour = pen.color();
    int along = 0;  // how far round the outline each side starts
    for (int side = 0; side < 4; ++side) {
        const QPoint from = corners[side], to = corners[(side + 1) % 4];
        const int length = std::abs(to.x() - from.x()) + std::abs(to.y() - from.y());
        // One pixel towards the next corner. The sides run along the axes, so one of the two parts
        // is 0.
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                          (to.y() > from.y()) - (to.y() < from.y()));
        const QRect bounds = QRect(from, to).normalized();
        if (length > 0 && bounds.intersects(near)) {
            // The part of the side within near, as distances from its start.
            const QRect met = bounds & near;
            const auto distance = [&](QPoint point) {
                return std::abs(point.x() - from.x()) + std::abs(point.y() - from.y());
            };
            // The top and right sides run towards larger coordinates, the bottom and left ones
            // back, so either corner of met can be the nearer to the start.
            const int first = std::min(distance(met.topLeft()), distance(met.bottomRight()));
            // An exclusive end, capped at length so that the corner where this side stops is left
            // to the next one: on a side of 10, a farthest distance of 10 gives 11, cut to 10.
            const int end = std::min(
                length, std::max(distance(met.topLeft()), distance(met.bottomRight())) + 1);
            for (int d = first; d < end;) {
                if (!on(along + d)) {
                    ++d;
                    continue;
                }
                const int start = d;
                while (d < end && on(along + d)) ++d;
                // The dash from start to d, the pen's width across the side.
                const QPoint a = from + step * start, b = from + step * (d - 1);
                QRect dash = QRect(a, b).normalized();
                // Thickens the one-pixel run across the side only. A pen 2 wide adds one pixel
                // above or to the left and none on the other side; a pen 3 wide adds one on both.
                if (step.y() == 0)
                    dash.adjust(0, -width / 2, 0, width - 1 - width / 2);
                else
                    dash.adjust(-width / 2, 0, width - 1 - width / 2, 0);
                painter.fillRect(dash, colour);
            }
        }
        // Counted for skipped sides too, so the dash phase depends on the outline alone and not on
        // the area painted. Otherwise dashes from separate partial repaints would not meet.
        along += length;
    }
}

}  // namespace

// The order matters: FindReferenceAndGuides and SetZoom read traits_ and frame_, so both are
// filled first.
GlyphCanvas::GlyphCanvas(FontDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), tool_(ToolOf(toolId_).make()) {
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that paintEvent covers the whole area it is given, so no background is erased
    // first. The grey fill for cells past the frame is part of keeping that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the status bar names the cell under the pointer
    traits_ = TraitsOf(document_);
    frame_ = document_.CurrentFrame();
    shownCode_ = document_.CurrentCode();
    cursor_ = {frame_.body.left, frame_.body.top};
    inkLevel_ = frame_.ink;
    FindReferenceAndGuides();
    // Called for its side effect: it gives the widget its fixed size even when the zoom stays as
    // it is.
    SetZoom(zoom_);
    connect(&document_, &FontDocument::SelectionChanged, this, qOverload<>(&QWidget::update));
}

GlyphCanvas::~GlyphCanvas() = default;

// A whole store gets the largest grid whatever its width and height in use, so the canvas keeps
// its size while those change; paintEvent greys the rest.
QSize GlyphCanvas::GridCells() const {
    if (traits_.wholeStore) return {kMaxColumns, kMaxRows};
    return {frame_.width, frame_.height};
}

// Const to callers, yet it may replace frame_ and drop the cached ink box. It leaves frame_ alone
// during a stroke, because preview_ is indexed by frame_.width and a new width would shift the
// marked cells. The reference returned is to the member, so a later call can change what it shows.
const GlyphFrame& GlyphCanvas::Frame() const {
    if (traits_.wholeStore && !previewing_) {
        GlyphFrame now = document_.CurrentFrame();
        if (now.dots != frame_.dots || now.width != frame_.width ||
            now.baselineRow != frame_.baselineRow) {
            frame_ = std::move(now);
            ink_.reset();
            // Only marked here; the guides are found again at the next paint.
            guidesStale_ = true;
        }
    }
    return frame_;
}

// The draft of a stroke under way comes first, so a reader sees the glyph as it is being drawn.
const GlyphFrame& GlyphCanvas::ShownFrame() const {
    if (const GlyphFrame* draft = document_.Draft()) return *draft;
    return Frame();
}

// Takes the document's state anew after a change. The old origin, size and ink are read before
// frame_ is replaced, since they decide how far the cursor moves and which signals go out.
void GlyphCanvas::Refresh() {
    traits_ = TraitsOf(document_);
    const QPoint origin(frame_.originColumn, frame_.baselineRow);
    const QSize cells(frame_.width, frame_.height);
    const int top = frame_.ink;
    // The frame holds the reference whole.
    document_.SetReference(onionSkin_ ? document_.PreviousCode() : reference_);
    frame_ = document_.CurrentFrame();
    // A frame that grew or shrank about its glyph; an image map's baseline
    // row, found from the ink, moves no cell.
    const QPoint moved = QSize(frame_.width, frame_.height) == cells
                             ? QPoint()
                             : QPoint(frame_.originColumn, frame_.baselineRow) - origin;
    ink_.reset();
    FindReferenceAndGuides();
    // Compared before shownCode_ is overwritten: the same glyph keeps its cursor on its dot,
    // another glyph only needs the cursor inside its body. If the origin goes from column 2 to 3
    // as the frame grows, a cursor at column 5 goes to 6.
    const bool sameGlyph = document_.CurrentCode() == shownCode_;
    shownCode_ = document_.CurrentCode();
    const GlyphFrame::Body& body = frame_.body;
    if (sameGlyph) {
        // The cell cursor stays on the glyph's cell it was on.
        cursor_ = {cursor_.column + moved.x(), cursor_.row + moved.y()};
        anchor_ = {anchor_.column + moved.x(), anchor_.row + moved.y()};
    } else if (!QRect(body.left, body.top, body.width, body.height)
                    .contains(cursor_.column, cursor_.row)) {
        // On another glyph the cursor starts within its line and box, never
        // in the margin, where a Space would grow the glyph's box.
        cursor_ = {body.left, body.top};
    }
    // The frame may have shrunk under the cursor. std::clamp needs its upper bound no lower than
    // its lower one, so the frame must have at least one column and one row.
    cursor_.column = std::clamp(cursor_.column, 0, frame_.width - 1);
    cursor_.row = std::clamp(cursor_.row, 0, frame_.height - 1);
    if (size() != sizeHint()) setFixedSize(sizeHint());
    update();
    // In pixels, and sent after the widget has its new size, so a listener that scrolls by it
    // works with the new extent.
    if (sameGlyph && !moved.isNull()) emit FrameMoved(moved * zoom_);
    emit PreviewChanged();
    // The old ink level may lie outside the new range, so it starts again at full ink.
    if (frame_.ink != top) {
        inkLevel_ = frame_.ink;
        emit InkLevelChanged();
    }
}

// Level 0, paper, can be chosen only where there are grey levels: with ink 3 the range is 0 to 3,
// with ink 1 the level is always 1. Clamping comes before the comparison, so a step past either
// end sends no signal.
void GlyphCanvas::SetInkLevel(int level) {
    level = std::clamp(level, frame_.ink > 1 ? 0 : 1, static_cast<int>(frame_.ink));
    if (level == inkLevel_) return;
    inkLevel_ = level;
    emit InkLevelChanged();
}

void GlyphCanvas::StepInkLevel(int steps) {
    SetInkLevel(inkLevel_ + steps);
}

// Picking an empty cell gives level 0 in a grey font; with a single ink level SetInkLevel raises
// it to 1. A cell outside the frame changes nothing.
void GlyphCanvas::PickInkLevel(CellPoint cell) {
    Frame();  // a store's cells as they are now
    if (frame_.Contains(cell.column, cell.row)) SetInkLevel(frame_.Level(cell.column, cell.row));
}

// Needs frame_ and traits_ up to date. Onion skin takes precedence over a chosen reference, and
// guides_ is emptied first so that a guide which no longer applies is not drawn.
void GlyphCanvas::FindReferenceAndGuides() {
    const std::optional<int> reference = onionSkin_ ? document_.PreviousCode() : reference_;
    referenceFrame_ = reference ? document_.FrameOfCode(*reference) : GlyphFrame();
    guides_ = {};
    // The baseline row counts as the first row of the ascent: baseline row 10 with ascent 8 puts
    // the guide at 10 - 7 = row 3.
    if (traits_.ownLine && document_.Glyphs().ascent > 0)
        guides_.ascent = frame_.baselineRow - (document_.Glyphs().ascent - 1);
    guides_.capHeight = document_.TopRowOf('H');
    guides_.xHeight = document_.TopRowOf('x');
}

// Choosing a reference turns onion skin off, or the previous glyph would still be shown in its
// place.
void GlyphCanvas::SetReference(std::optional<int> code) {
    reference_ = code;
    onionSkin_ = false;
    Refresh();
}

// reference_ is left as it is, so the chosen reference returns when onion skin is turned off.
void GlyphCanvas::SetOnionSkin(bool on) {
    onionSkin_ = on;
    Refresh();
}

// The line can be grabbed within a quarter of a cell to either side, but at least 2 pixels: 4 at
// zoom 16, 2 at zoom 4.
bool GlyphCanvas::OnAdvance(QPoint pixel) const {
    if (!traits_.ownAdvances) return false;
    const int x = (frame_.originColumn + frame_.advance) * zoom_;
    return std::abs(pixel.x() - x) <= std::max(2, zoom_ / 4);
}

// Choosing the tool already in use still makes a fresh one, which drops its state, but keeps the
// selection.
void GlyphCanvas::SetTool(Tool tool) {
    if (tool != toolId_) DropSelection();
    toolId_ = tool;
    tool_ = ToolOf(tool).make();
    // A stroke under way is given up without an edit. draft_ refers to the document's draft, so it
    // is cleared before EndDraft.
    pressed_ = previewing_ = false;
    draft_ = nullptr;
    document_.EndDraft();
    update();
}

void GlyphCanvas::SetMirror(bool leftRight, bool topBottom) {
    mirrorLeftRight_ = leftRight;
    mirrorTopBottom_ = topBottom;
    update();
}

// Returns the cells followed by their reflections within the glyph's body. With both mirrors on,
// the second pass also reflects what the first one added, giving four cells for one. A cell on the
// axis reflects to itself and appears twice, so callers must bear duplicates.
std::vector<CellPoint> GlyphCanvas::WithMirrors(const std::vector<CellPoint>& cells) const {
    std::vector<CellPoint> all = cells;
    const GlyphFrame::Body& body = frame_.body;
    const auto across = [&](bool on, auto mirror) {
        if (!on) return;
        // The count is fixed before the loop because push_back makes the list longer; without it
        // the loop would go on reflecting its own results.
        const std::size_t count = all.size();
        for (std::size_t i = 0; i < count; ++i) all.push_back(mirror(all[i]));
    };
    across(mirrorLeftRight_, [&](CellPoint cell) {
        // With left 2 and width 8 the body spans columns 2 to 9, so column 3 goes to 4 + 8 - 1 - 3
        // = 8.
        return CellPoint{2 * body.left + body.width - 1 - cell.column, cell.row};
    });
    across(mirrorTopBottom_, [&](CellPoint cell) {
        return CellPoint{cell.column, 2 * body.top + body.height - 1 - cell.row};
    });
    return all;
}

// Starts a stroke at one level, or starts it over: the cells shown so far are repainted and their
// marks cleared. Frame() has to come before previewing_ is set, as it stops updating frame_ from
// then on, and preview_ must match the size of frame_.dots.
void GlyphCanvas::BeginDraft(int level) {
    if (previewing_) update();
    Frame();  // a store's cells as they are now
    preview_.assign(frame_.dots.size(), 0);
    previewing_ = true;
    value_ = level;
    draft_ = &document_.BeginDraft(frame_);
}

// Adds cells to the stroke begun by BeginDraft, which must have set draft_. Earlier cells stay
// marked. Reflections are made first and the frame's bounds tested after, so a cell outside can
// still have a reflection that lands inside.
void GlyphCanvas::DrawDraft(const std::vector<CellPoint>& cells) {
    std::vector<CellPoint> shown;
    QRect changed;
    for (const CellPoint& cell : WithMirrors(cells))
        if (frame_.Contains(cell.column, cell.row)) {
            preview_[cell.row * frame_.width + cell.column] = 1;
            draft_->SetLevel(cell.column, cell.row, value_);
            shown.push_back(cell);
            changed |= QRect(cell.column, cell.row, 1, 1);
        }
    // Painted with the other views' updates, in one pass of the event loop.
    update(CellsRect(shown));
    if (!changed.isEmpty()) document_.ShowDraft(changed);
}

// Turns the stroke into one edit. The cells are read from preview_ before it is cleared, so one
// crossed several times is set once, and a stroke that marked nothing makes no edit. The draft
// ends before SetCells, so the edit is not made with the draft still open.
void GlyphCanvas::KeepDraft(const QString& text) {
    std::vector<CellPoint> cells;
    for (int row = 0; row < frame_.height; ++row)
        for (int column = 0; column < frame_.width; ++column)
            if (preview_[row * frame_.width + column]) cells.push_back({column, row});
    previewing_ = false;
    preview_.clear();
    draft_ = nullptr;
    document_.EndDraft();
    SetCells(text, cells, value_);
    update();
}

// The size is set even if the zoom is unchanged, which the constructor relies on; the signal goes
// out only for a real change.
void GlyphCanvas::SetZoom(int zoom) {
    const int before = zoom_;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    setFixedSize(sizeHint());
    update();
    if (zoom_ != before) emit ZoomChanged();
}

QSize GlyphCanvas::sizeHint() const {
    return GridCells() * zoom_;
}

QPoint GlyphCanvas::CellCentre(CellPoint cell) const {
    return {cell.column * zoom_ + zoom_ / 2, cell.row * zoom_ + zoom_ / 2};
}

// Without clamp, a pixel outside the frame gives nullopt. With it, the nearest cell is returned,
// so mouseMoveEvent can dereference the result while a drag runs off the canvas.
std::optional<CellPoint> GlyphCanvas::CellAt(QPoint pixel, bool clamp) const {
    CellPoint cell = RawCell(pixel, zoom_);
    if (clamp) {
        cell.column = std::clamp(cell.column, 0, frame_.width - 1);
        cell.row = std::clamp(cell.row, 0, frame_.height - 1);
    }
    if (!frame_.Contains(cell.column, cell.row)) return std::nullopt;
    return cell;
}

QRect GlyphCanvas::CellsRect(const std::vector<CellPoint>& cells) const {
    QRect area;
    for (const CellPoint& cell : cells)
        area |= QRect(cell.column * zoom_, cell.row * zoom_, zoom_, zoom_);
    return area;
}

// Paints in layers, later ones on top: unused cells, the glyph, the reference, the stroke, guides,
// ink box, mirror axes, selection, cursor. Each is limited to the event's area where it can be,
// since a drag asks for many small repaints.
void GlyphCanvas::paintEvent(QPaintEvent* event) {
    Frame();  // a store's cells as they are now
    if (guidesStale_) {
        guidesStale_ = false;
        FindReferenceAndGuides();
    }
    QPainter painter(this);
    const FontMap& colours = document_.Font();
    const QRect area = event->rect();
    // The cells past the frame, greyed; a stroke's area lies inside it.
    if (!QRect(0, 0, frame_.width * zoom_, frame_.height * zoom_).contains(area)) {
        painter.fillRect(area, kUnusedCell);
        painter.setPen(kUnusedGrid);
        for (int i = area.left() / zoom_; i <= area.right() / zoom_ + 1; ++i)
            painter.drawLine(i * zoom_, area.top(), i * zoom_, area.bottom());
        for (int i = area.top() / zoom_; i <= area.bottom() / zoom_ + 1; ++i)
            painter.drawLine(area.left(), i * zoom_, area.right(), i * zoom_);
    }
    const int firstColumn = area.left() / zoom_, firstRow = area.top() / zoom_;
    const int lastColumn = std::min(frame_.width - 1, area.right() / zoom_);
    const int lastRow = std::min(frame_.height - 1, area.bottom() / zoom_);
    // The cells the area meets; those a drag sets are painted once, as they will be.
    bool allPreview = previewing_;
    // The frame is skipped only if the stroke covers every cell in the area; a single unmarked
    // cell has the whole area painted from frame_ first.
    for (int row = firstRow; allPreview && row <= lastRow; ++row)
        for (int column = firstColumn; allPreview && column <= lastColumn; ++column)
            allPreview = preview_[row * frame_.width + column];
    if (!allPreview) PaintFrame(painter, frame_, colours, {0, 0}, zoom_, GlyphLook::Grid, area);
    // The reference glyph, faint where the glyph has no dot.
    if (referenceFrame_.width == frame_.width && referenceFrame_.height == frame_.height) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                if (referenceFrame_.Dot(column, row) && !frame_.Dot(column, row))
                    painter.fillRect(column * zoom_ + 1, row * zoom_ + 1, zoom_ - 2, zoom_ - 2,
                                     kReference);
    }
    if (previewing_) {
        // As the grid paints a cell: the outline's colour, then the inside's.
        const QColor outline = ToQColor(colours.GridColor());
        const QColor inside =
            ToQColor(LevelColor(colours.OffColor(), colours.OnColor(), value_, frame_.ink));
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                if (preview_[row * frame_.width + column]) {
                    painter.fillRect(column * zoom_, row * zoom_, zoom_, zoom_, outline);
                    painter.fillRect(column * zoom_ + 1, row * zoom_ + 1, zoom_ - 2, zoom_ - 2,
                                     inside);
                }
    }

    // The box around the glyph's dots is kept between paints and found again after Frame() or
    // Refresh() resets it. It is taken from frame_, so it does not grow during a stroke.
    if (!ink_) {
        QRect ink;
        for (int row = 0; row < frame_.height; ++row)
            for (int column = 0; column < frame_.width; ++column)
                if (frame_.Dot(column, row)) ink |= QRect(column, row, 1, 1);
        ink_ = ink;
    }
    // The guides, each only where it meets the area: a dashed outline costs
    // its whole length even where it is clipped away.
    const QRect baseline(0, (frame_.baselineRow + 1) * zoom_ - 1, frame_.width * zoom_, 2);
    if (area.intersects(baseline)) painter.fillRect(baseline, kBaseline);
    // The line's guides, above the rows they name.
    const auto guide = [&](const std::optional<int>& row, const QColor& colour) {
        if (!row) return;
        const QRect line(0, *row * zoom_, frame_.width * zoom_, 1);
        if (area.intersects(line)) painter.fillRect(line, colour);
    };
    guide(guides_.ascent, kAscent);
    guide(guides_.capHeight, kCapHeight);
    guide(guides_.xHeight, kXHeight);
    if (traits_.ownAdvances) {
        // The origin, and the advance: where the next glyph starts (dragged: where it will).
        const int advance = advanceDrag_ ? *advanceDrag_ : frame_.originColumn + frame_.advance;
        for (int column : {frame_.originColumn, advance}) {
            const QRect marker(column * zoom_ - 1, 0, 2, frame_.height * zoom_);
            if (area.intersects(marker)) painter.fillRect(marker, kAdvance);
        }
    }
    const auto outline = [&](const QRect& cells, const QPen& pen) {
        // One pixel short each way because OutlineSides adds the full width to reach the far side:
        // three cells at zoom 16 give 47, which puts that side on the last pixel of the third
        // cell.
        const QRect frame(cells.left() * zoom_, cells.top() * zoom_, cells.width() * zoom_ - 1,
                          cells.height() * zoom_ - 1);
        // Skips an area that misses the outline and one wholly inside it, where no side passes.
        // The margin of 2 covers the widest pen used here.
        if (!area.intersects(frame.adjusted(-2, -2, 2, 2)) ||
            frame.adjusted(2, 2, -2, -2).contains(area))
            return;
        OutlineSides(painter, frame, pen, area);
    };
    if (!ink_->isEmpty()) outline(*ink_, QPen(kInkBox, 1, Qt::DashLine));
    // The axes mirror drawing reflects across.
    const GlyphFrame::Body& body = frame_.body;
    painter.setPen(QPen(kMirror, 1, Qt::DotLine));
    if (mirrorLeftRight_) {
        // Multiplied by the zoom before halving, so an odd width puts the axis in mid-cell: left
        // 2, width 7 and zoom 16 give 88, the middle of column 5, which reflects to itself.
        const int x = (2 * body.left + body.width) * zoom_ / 2;
        painter.drawLine(x, body.top * zoom_, x, (body.top + body.height) * zoom_);
    }
    if (mirrorTopBottom_) {
        const int y = (2 * body.top + body.height) * zoom_ / 2;
        painter.drawLine(body.left * zoom_, y, (body.left + body.width) * zoom_, y);
    }
    if (!Selection().isEmpty()) outline(Selection(), QPen(kSelection, 2, Qt::DashLine));
    if (hasFocus()) {
        // A frame two pixels wide inside the cell, as four fills: a stroked
        // rectangle costs more than the cells a drag repaints.
        const QRect cell(cursor_.column * zoom_, cursor_.row * zoom_, zoom_, zoom_);
        if (area.intersects(cell)) {
            painter.fillRect(cell.left(), cell.top(), zoom_, 2, kCursor);
            painter.fillRect(cell.left(), cell.bottom() - 1, zoom_, 2, kCursor);
            painter.fillRect(cell.left(), cell.top() + 2, 2, zoom_ - 4, kCursor);
            painter.fillRect(cell.right() - 1, cell.top() + 2, 2, zoom_ - 4, kCursor);
        }
    }
}

// The advance line is tried before the cells, so it can be taken where it overlaps them or lies at
// the frame's edge. Neither that drag nor the eyedropper sets pressed_, so the tool hears nothing
// of their moves and release.
void GlyphCanvas::mousePressEvent(QMouseEvent* event) {
    Frame();  // a store's cells as they are now
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    if (event->button() == Qt::LeftButton && OnAdvance(event->position().toPoint())) {
        advanceDrag_ = frame_.originColumn + frame_.advance;
        return;
    }
    const std::optional<CellPoint> cell = CellAt(event->position().toPoint(), false);
    if (!cell) return;
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::AltModifier) &&
        frame_.ink > 1) {
        // The eyedropper: the level under the pointer becomes the ink level.
        PickInkLevel(*cell);
        return;
    }
    pressed_ = true;
    cursor_ = *cell;
    tool_->Press(static_cast<ToolContext&>(*this), *cell, event->button() == Qt::LeftButton);
    emit CursorMoved();
    update();
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = event->position().toPoint();
    const std::optional<CellPoint> under = CellAt(pixel, false);
    if (!(under == pointer_)) {
        pointer_ = under;
        emit PointerMoved();
    }
    if (advanceDrag_) {
        // To the nearest boundary between columns, no further left than the origin.
        const int column =
            std::clamp((pixel.x() + zoom_ / 2) / zoom_, frame_.originColumn, frame_.width);
        if (column != *advanceDrag_) {
            advanceDrag_ = column;
            update();
        }
        return;
    }
    if (!pressed_) return;
    // The tool gets the cell held to the frame as well as the raw one, which may lie outside, such
    // as column -1.
    tool_->Move(static_cast<ToolContext&>(*this), *CellAt(pixel, true), RawCell(pixel, zoom_),
                event->modifiers());
}

// An advance drag becomes an edit only here, and only if the advance differs. advanceDrag_ is
// cleared first, so later painting uses the frame's own advance.
void GlyphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (advanceDrag_) {
        const int advance = *advanceDrag_ - frame_.originColumn;
        advanceDrag_.reset();
        if (advance != frame_.advance) document_.SetAdvance(advance);
        update();
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    tool_->Release(static_cast<ToolContext&>(*this), event->modifiers());
    update();
}

void GlyphCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    pointer_.reset();
    emit PointerMoved();
}

// An empty list returns before EditFrame, so an action with nothing to change makes no edit.
void GlyphCanvas::SetCells(const QString& text, const std::vector<CellPoint>& cells, int level) {
    if (cells.empty()) return;
    document_.EditFrame(text, [&](GlyphFrame& frame) {
        for (const CellPoint& cell : cells) frame.SetLevel(cell.column, cell.row, level);
    });
}

void GlyphCanvas::MoveSelection(CellPoint by, bool copy) {
    const QRect selection = Selection();
    if (selection.isEmpty() || (by.column == 0 && by.row == 0)) return;
    document_.EditFrame(copy ? tr("Copy the selection") : tr("Move the selection"),
                        [&](GlyphFrame& frame) {
                            // Source and target can overlap, so levels are read from a copy:
                            // moving three cells right by one writes over the second before it has
                            // been read. Empty cells are written too, and clear what lies under
                            // them.
                            const GlyphFrame before = frame;
                            if (!copy)
                                for (const CellPoint& cell : SelectionCells())
                                    frame.SetLevel(cell.column, cell.row, 0);
                            // Each dot keeps its level where it goes.
                            for (const CellPoint& cell : SelectionCells())
                                frame.SetLevel(cell.column + by.column, cell.row + by.row,
                                               before.Level(cell.column, cell.row));
                        });
    // The selection follows the dots, less any part moved past the frame's edge.
    Select(Selection().translated(by.column, by.row) & QRect(0, 0, frame_.width, frame_.height));
}

QRect GlyphCanvas::Selection() const {
    return document_.Selection();
}

void GlyphCanvas::Select(const QRect& cells) {
    document_.SetSelection(cells);
}

void GlyphCanvas::SelectAll() {
    Frame();  // a store's cells as they are now
    Select(QRect(0, 0, frame_.width, frame_.height));
}

void GlyphCanvas::DropSelection() {
    Select(QRect());
}

// In rows from the top, cut to the frame. With no selection the rectangle's bottom lies above its
// top, so the loops do not run and the list is empty.
std::vector<CellPoint> GlyphCanvas::SelectionCells() const {
    Frame();  // a store's cells as they are now
    std::vector<CellPoint> cells;
    const QRect selection = Selection() & QRect(0, 0, frame_.width, frame_.height);
    for (int row = selection.top(); row <= selection.bottom(); ++row)
        for (int column = selection.left(); column <= selection.right(); ++column)
            cells.push_back({column, row});
    return cells;
}

void GlyphCanvas::DeleteSelection() {
    SetCells(tr("Delete"), SelectionCells(), 0);
}

// In a grey font the ink level may be 0, and filling then clears the cells.
void GlyphCanvas::FillSelection() {
    SetCells(tr("Fill the selection"), SelectionCells(), inkLevel_);
}

// One string a row, with '#' for a dot and '.' for none; grey levels are not carried.
std::vector<std::string> GlyphCanvas::SelectionRows() const {
    Frame();  // a store's cells as they are now
    std::vector<std::string> rows;
    const QRect selection = Selection() & QRect(0, 0, frame_.width, frame_.height);
    for (int row = selection.top(); row <= selection.bottom(); ++row) {
        rows.emplace_back();
        for (int column = selection.left(); column <= selection.right(); ++column)
            rows.back() += frame_.Dot(column, row) ? '#' : '.';
    }
    return rows;
}

// As wide as the longest row and placed at the old selection's top-left corner, or at the frame's
// corner after DropSelection. What would pass the edge is cut off.
void GlyphCanvas::SelectPasted(const std::vector<std::string>& rows) {
    int width = 0;
    for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
    Select(QRect(Selection().left(), Selection().top(), width, static_cast<int>(rows.size())) &
           QRect(0, 0, frame_.width, frame_.height));
}

void GlyphCanvas::MoveCursor(int columns, int rows, bool select) {
    // The anchor is set only when a selection starts, so further steps with Shift stretch it from
    // the same cell. Anchor 5 and cursor 3 select columns 3 to 5, both ends included.
    if (select && Selection().isEmpty()) anchor_ = cursor_;
    cursor_.column = std::clamp(cursor_.column + columns, 0, frame_.width - 1);
    cursor_.row = std::clamp(cursor_.row + rows, 0, frame_.height - 1);
    if (select)
        Select(QRect(
            QPoint(std::min(anchor_.column, cursor_.column), std::min(anchor_.row, cursor_.row)),
            QPoint(std::max(anchor_.column, cursor_.column), std::max(anchor_.row, cursor_.row))));
    emit CursorMoved();
    update();
}

void GlyphCanvas::keyPressEvent(QKeyEvent* event) {
    Frame();  // a store's cells as they are now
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
            // A grey dot flips as the pen's press does: to the ink level, or paper.
            if (frame_.ink > 1)
                SetCells(tr("Flip"), {cursor_},
                         frame_.Level(cursor_.column, cursor_.row) == inkLevel_ ? 0 : inkLevel_);
            else
                document_.FlipCell(cursor_.column, cursor_.row);
            return update();
        case Qt::Key_Delete:
            return DeleteSelection();
        case Qt::Key_Escape:
            return DropSelection();
        default:
            // Other keys go to the base class, which lets them pass on to the parent widget.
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
