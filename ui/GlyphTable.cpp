/*
 * Lays the listed codes out row by row and paints, for the exposed cells alone, a label above the
 * glyph's picture, or above the draft's while the current code has one. Measure sets the cell size
 * and label height that all the geometry rests on, so it must run again when the list, the
 * pictures' size or the widget's font changes. Painting and hit-testing share that cell size and
 * Columns(), which keeps clicks in step with what is drawn. A click just emits a signal; the
 * highlight moves when ShowCurrent or ShowFont is called.
 */
#include "GlyphTable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <map>

#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

constexpr int kPadding = 3;
constexpr int kTableColumns = 16;  // the width asked for at first
// Labels kept drawn, a few kilobytes each: more than the cells of a 4K
// screen, of a font of any size, so that no paint draws them again.
constexpr std::size_t kLabelsKept = 4096;

}  // namespace

GlyphTable::GlyphTable(const FontDocument& document, const ShownGlyphs& shown, QWidget* parent)
    : QWidget(parent), document_(document), shown_(shown), current_(document.CurrentCode()) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);  // Enter opens the current code
    // The paint fills all it is given: the background is not filled first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Measure();
}

int GlyphTable::CodeCount() const {
    return static_cast<int>(shown_.Codes().size());
}

int GlyphTable::CodeAt(int index) const {
    // The blank places after the last code in the bottom row end up here too, so callers get -1
    // for them.
    if (index < 0 || index >= CodeCount()) return -1;
    return shown_.Codes()[index];
}

QSize GlyphTable::PictureDots() const {
    const GlyphReach reach = shown_.Reach();
    return {std::min(kLargestGlyphSide, reach.right - reach.left),
            std::min(kLargestGlyphSide, reach.bottom - reach.top + 1)};
}

// Glyphs are placed against the cursor, so this is how far it stands from the picture's corner: a
// reach with left -1 and top -12 gives (1, 12).
QPoint GlyphTable::PictureCursor() const {
    const GlyphReach reach = shown_.Reach();
    return {-reach.left, -reach.top};
}

int GlyphTable::Zoom() const {
    const QSize dots = PictureDots();
    // A 16 x 16 picture is doubled; one of 17 dots either way is drawn at a pixel a dot.
    return std::max(dots.width(), dots.height()) <= 16 ? 2 : 1;
}

QString GlyphTable::LabelText(int code) const {
    // Four digits are a minimum, not a limit: 65 gives 0041, and 128512 gives 1F600.
    return shown_.Traits().codePoints
               ? QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper()
               : QString::number(code);
}

// The reference lasts until the labels are next cleared, which another call may do, so use it
// before asking for the next label.
const QImage& GlyphTable::LabelOf(int code) const {
    if (const auto found = labels_.find(code); found != labels_.end()) return found->second;
    if (labels_.size() >= kLabelsKept) labels_.clear();
    QStaticText text(LabelText(code));
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font());
    const qreal ratio = devicePixelRatio();
    const QSize size(static_cast<int>(std::ceil(text.size().width())), labelHeight_);
    // The image holds real pixels but is measured in logical ones: a 20 x 14 label at a ratio of 2
    // has 40 x 28 pixels and still takes up 20 x 14.
    QImage label(size * ratio, QImage::Format_RGB32);
    label.setDevicePixelRatio(ratio);
    label.fill(palette().window().color());
    QPainter painter(&label);
    painter.setFont(font());
    painter.setPen(palette().text().color());
    painter.drawStaticText(QPointF(0, 0), text);
    // The painter must let go of the image before it is moved into the map.
    painter.end();
    return labels_.emplace(code, std::move(label)).first->second;
}

void GlyphTable::Measure() {
    // Measured once a change of the font, not on every paint: text metrics are slow.
    labels_.clear();
    labelHeight_ = fontMetrics().height();
    // A fixed sample stands for the labels' width, so a long list need not be measured code by
    // code.
    const int label = fontMetrics().horizontalAdvance(
        shown_.Traits().codePoints ? QStringLiteral("10FFFF") : QStringLiteral("255"));
    const QSize dots = PictureDots();
    // ShowGlyph compares against this to tell whether repainting one picture is enough.
    laidOut_ = {CodeCount(), dots};
    // Padding goes left and right, and above, between and below label and picture. With an 8 x 16
    // glyph at zoom 2 and a label of 20 x 14, the cell is 20 + 6 = 26 wide and 14 + 32 + 9 = 55
    // high.
    cell_ = {std::max(dots.width() * Zoom(), label) + 2 * kPadding,
             labelHeight_ + dots.height() * Zoom() + 3 * kPadding};
}

int GlyphTable::ColumnsFor(int width) const {
    // At least one column, however narrow the widget, as other methods divide by this.
    return std::max(1, width / CellSize().width());
}

int GlyphTable::Columns() const {
    return ColumnsFor(width());
}

int GlyphTable::heightForWidth(int width) const {
    const int columns = ColumnsFor(width);
    // Rounds up to whole rows: 256 codes in 10 columns take 265 / 10 = 26 rows.
    return (std::max(0, CodeCount()) + columns - 1) / columns * CellSize().height();
}

QSize GlyphTable::sizeHint() const {
    const int width = kTableColumns * CellSize().width();
    return {width, heightForWidth(width)};
}

QRect GlyphTable::CodeRect(int code) const {
    return CodeRectAt(shown_.IndexOf(code));
}

QRect GlyphTable::CodeRectAt(int index) const {
    // An unlisted code has a negative index; its empty rectangle makes the update calls do
    // nothing.
    if (index < 0) return {};
    const QSize cell = CellSize();
    return {QPoint(index % Columns() * cell.width(), index / Columns() * cell.height()), cell};
}

int GlyphTable::CodeAt(QPoint point) const {
    const QSize cell = CellSize();
    // Without the check on the right, a point in the spare strip beyond the last column would hit
    // the first code of the next row.
    if (point.x() < 0 || point.y() < 0 || point.x() >= Columns() * cell.width()) return -1;
    return CodeAt(point.y() / cell.height() * Columns() + point.x() / cell.width());
}

void GlyphTable::ShowGlyph(int code) {
    if (shown_.IndexOf(code) < 0 || laidOut_ != Layout{CodeCount(), PictureDots()})
        return ShowFont();       // a glyph added or removed, or the pictures' size changed
    update(PictureRect(code));   // the label stays: a flip paints no text
}

// With the cursor at (1, 12) in the picture, a draft with origin column 3 and baseline row 14
// starts 2 dots left of and above the picture, 4 pixels each way at zoom 2.
QPoint GlyphTable::DraftTopLeft(const QRect& picture, const GlyphFrame& draft) const {
    // The draft's cursor stands where the glyph's does.
    return picture.topLeft() +
           (PictureCursor() - QPoint(draft.originColumn, draft.baselineRow)) * Zoom();
}

void GlyphTable::ShowDraft(int code, const QRect& cells) {
    const QRect picture = PictureRect(code);
    const GlyphFrame* draft = document_.Draft();
    if (cells.isNull() || !draft) return update(picture);
    // The changed cells, placed as the picture places the frame.
    const int zoom = Zoom();
    const QPoint topLeft = DraftTopLeft(picture, *draft);
    // The draft may reach beyond the picture, so the area is cut to it and the label is not
    // repainted.
    update(QRect(topLeft + cells.topLeft() * zoom, cells.size() * zoom) & picture);
}

QRect GlyphTable::PictureRect(int code) const {
    return PictureRectAt(shown_.IndexOf(code));
}

QRect GlyphTable::PictureRectAt(int index) const {
    const QRect cell = CodeRectAt(index);
    if (cell.isEmpty()) return {};
    const int zoom = Zoom();
    const QSize dots = PictureDots();
    // Centred across the cell and below the label: in a cell 26 wide, a picture 16 wide starts 5
    // pixels in, and 3 + 14 + 3 = 20 down under a label 14 high.
    const QPoint origin(cell.left() + (cell.width() - dots.width() * zoom) / 2,
                        cell.top() + kPadding + labelHeight_ + kPadding);
    return {origin, dots * zoom};
}

void GlyphTable::ShowCurrent(int code) {
    // The old cell must be marked before current_ changes, or its highlight would stay on screen.
    update(CodeRect(current_));
    current_ = code;
    update(CodeRect(current_));
}

void GlyphTable::ShowFont() {
    current_ = document_.CurrentCode();
    // Must come before the height is worked out, which depends on the new cell size and count.
    Measure();
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    update();
}

void GlyphTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width can change the number of columns, and with it the rows needed.
    setMinimumHeight(heightForWidth(width()));
}

void GlyphTable::changeEvent(QEvent* event) {
    // The labels' pictures hold the colours and the font they were drawn in.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) Measure();
    QWidget::changeEvent(event);
}

void GlyphTable::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().window());
    const QSize cell = CellSize();
    const int columns = Columns();
    const int firstRow = exposed.top() / cell.height();
    const int lastRow = exposed.bottom() / cell.height();
    const int firstColumn = exposed.left() / cell.width();
    const int lastColumn = std::min(columns - 1, exposed.right() / cell.width());
    const int zoom = Zoom();
    const std::vector<int>& codes = shown_.Codes();
    const int count = static_cast<int>(codes.size());
    const QPoint cursor = PictureCursor() * zoom;
    const FontMap& colours = document_.Font();
    const GlyphFrame* draft = document_.Draft();
    // The codes painted rise, and every glyph's code is listed: each glyph
    // after the first is found a few steps on from the one before (at most a
    // row's codes), rather than from the top of a map of up to 57,000 of
    // them (bench: BM_FullPaintOfTheFontWindowOverUnifont).
    const std::map<int, PlacedGlyph>& glyphs = shown_.Font().Glyphs();
    auto next = glyphs.end();
    const auto glyphOf = [&](int code) -> const PlacedGlyph* {
        // The end stands both for not yet searched and for past the last glyph. Either way, or
        // when the iterator is already beyond the code, the search starts afresh; a code without a
        // glyph gives null.
        if (next == glyphs.end() || next->first > code) next = glyphs.lower_bound(code);
        while (next != glyphs.end() && next->first < code) ++next;
        return next != glyphs.end() && next->first == code ? &next->second : nullptr;
    };
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int index = row * columns + column;
            // Indexes rise through both loops, so nothing after this one is listed either.
            if (index >= count) return;
            const int code = codes[index];
            const QRect box = CodeRectAt(index);
            const QRect picture = PictureRectAt(index);
            if (!box.intersects(exposed)) continue;
            if (!picture.contains(exposed)) {  // more than the picture: the cell and its label
                if (code == current_) {
                    painter.fillRect(box, palette().highlight());
                    painter.setPen(palette().highlightedText().color());
                    // Kept labels are opaque in the window's colour and would cover the highlight,
                    // so this one is drawn as text.
                    const QStaticText label(LabelText(code));
                    painter.drawStaticText(
                        QPointF(box.left() + (box.width() - label.size().width()) / 2,
                                box.top() + kPadding),
                        label);
                } else {
                    const QImage& label = LabelOf(code);
                    const int width = static_cast<int>(label.deviceIndependentSize().width());
                    painter.drawImage(
                        QPoint(box.left() + (box.width() - width) / 2, box.top() + kPadding),
                        label);
                }
            }
            const QRect area = picture.intersected(exposed);
            // The calls below draw dots alone, so the paper comes first; a code without a glyph
            // stays blank.
            painter.fillRect(area, ToQColor(colours.OffColor()));
            if (draft && code == current_) {
                // The picture's dots as the drag leaves them, placed as the glyph's are.
                PaintFrame(painter, *draft, colours, DraftTopLeft(picture, *draft), zoom,
                           GlyphLook::Dots, area);
            } else if (const PlacedGlyph* glyph = glyphOf(code)) {
                PaintPlaced(painter, *glyph, shown_.Font().depth, colours,
                            picture.topLeft() + cursor, zoom, area);
            }
        }
}

void GlyphTable::mousePressEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    if (code >= 0) emit CodeChosen(code);
}

// Qt sends an ordinary press before the double-click, so CodeChosen has already been emitted for
// the first click. The base class is not called, as it would run mousePressEvent and emit it
// again.
void GlyphTable::mouseDoubleClickEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    if (code >= 0) emit CodeOpened(code);
}

void GlyphTable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit CodeOpened(current_);
    else
        QWidget::keyPressEvent(event);
}

}  // namespace dotsmith::ui
