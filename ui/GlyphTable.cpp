#include "GlyphTable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

constexpr int kPadding = 3;
constexpr int kTableColumns = 16;  // the width asked for at first

}  // namespace

GlyphTable::GlyphTable(const FontMap& font, QWidget* parent)
    : QWidget(parent), font_(font), current_(font.CurChar()) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);  // Enter opens the current code
    Measure();
}

int GlyphTable::Zoom() const {
    return std::max(font_.CharWidth(), font_.CharHeight()) <= 16 ? 2 : 1;
}

void GlyphTable::Measure() {
    // Measured once a change of the font, not on every paint: text metrics are slow.
    labelHeight_ = fontMetrics().height();
    const int label = fontMetrics().horizontalAdvance(QStringLiteral("255"));
    cell_ = {std::max(font_.CharWidth() * Zoom(), label) + 2 * kPadding,
             labelHeight_ + font_.CharHeight() * Zoom() + 3 * kPadding};
}

int GlyphTable::ColumnsFor(int width) const {
    return std::max(1, width / CellSize().width());
}

int GlyphTable::Columns() const {
    return ColumnsFor(width());
}

int GlyphTable::heightForWidth(int width) const {
    const int columns = ColumnsFor(width);
    return (std::max(0, CodeCount()) + columns - 1) / columns * CellSize().height();
}

QSize GlyphTable::sizeHint() const {
    const int width = kTableColumns * CellSize().width();
    return {width, heightForWidth(width)};
}

QRect GlyphTable::CodeRect(int code) const {
    if (!font_.InRange(code)) return {};
    const int index = code - font_.FirstChar();
    const QSize cell = CellSize();
    return {QPoint(index % Columns() * cell.width(), index / Columns() * cell.height()), cell};
}

int GlyphTable::CodeAt(QPoint point) const {
    const QSize cell = CellSize();
    if (point.x() < 0 || point.y() < 0 || point.x() >= Columns() * cell.width()) return -1;
    const int code =
        font_.FirstChar() + point.y() / cell.height() * Columns() + point.x() / cell.width();
    return code <= font_.LastChar() ? code : -1;
}

void GlyphTable::ShowGlyph(int code) {
    repaint(PictureRect(code));  // the label stays: a flip paints no text
}

QRect GlyphTable::PictureRect(int code) const {
    const QRect cell = CodeRect(code);
    const int zoom = Zoom();
    const QPoint origin(cell.left() + (cell.width() - font_.CharWidth() * zoom) / 2,
                        cell.top() + kPadding + labelHeight_ + kPadding);
    return {origin, QSize(font_.CharWidth() * zoom, font_.CharHeight() * zoom)};
}

void GlyphTable::ShowCurrent(int code) {
    update(CodeRect(current_));
    current_ = code;
    update(CodeRect(current_));
}

void GlyphTable::ShowFont() {
    current_ = font_.CurChar();
    Measure();
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    update();
}

void GlyphTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setMinimumHeight(heightForWidth(width()));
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
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int code = font_.FirstChar() + row * columns + column;
            if (code > font_.LastChar()) return;
            const QRect box = CodeRect(code);
            const QRect picture = PictureRect(code);
            if (!box.intersects(exposed)) continue;
            if (!picture.contains(exposed)) {  // more than the picture: the cell and its label
                if (code == current_) painter.fillRect(box, palette().highlight());
                painter.setPen(code == current_ ? palette().highlightedText().color()
                                                : palette().text().color());
                const QRect label(box.left(), box.top() + kPadding, box.width(), labelHeight_);
                painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(code));
            }
            painter.fillRect(picture.intersected(exposed), ToQColor(font_.OffColor()));
            PaintGlyph(painter, font_, code, picture.topLeft(), zoom, GlyphLook::Dots,
                       picture.intersected(exposed));
        }
}

void GlyphTable::mousePressEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    if (code >= 0) emit CodeChosen(code);
}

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
