/*
 * Shows a font's glyphs in one row of equal boxes, sized so that each glyph fits with the cursor
 * at the same place. Show must run again whenever the font changes, as it gathers the codes, the
 * reach and the zoom that sizing and painting use.
 */
#include "GlyphStrip.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/GlyphPainter.h"

namespace dotsmith::ui {

namespace {

constexpr int kMargin = 4;
constexpr int kLargestZoom = 3;
constexpr int kTallest = 120;  // pixels a glyph's box is drawn at most, but at a dot a pixel

}  // namespace

GlyphStrip::GlyphStrip(const FontMap& colours, QWidget* parent)
    : QWidget(parent), colours_(colours) {}

void GlyphStrip::Show(const UnicodeFont* font) {
    font_ = font;
    codes_.clear();
    if (font_) {
        for (const auto& [codePoint, glyph] : font_->Glyphs()) codes_.push_back(codePoint);
        reach_ = ReachOf(*font_);
        // A box 16 dots high gives 7, cut to 3; one of 50 gives 2; one of 200 gives 0, raised to
        // 1.
        zoom_ = std::clamp(kTallest / std::max(1, Box().height()), 1, kLargestZoom);
    }
    resize(sizeHint());
    update();
}

QSize GlyphStrip::Box() const {
    if (!font_) return {0, 0};
    // The reach's right is exclusive and its bottom inclusive, hence the one added to the height
    // alone.
    return {reach_.right - reach_.left, reach_.bottom - reach_.top + 1};
}

int GlyphStrip::Step() const {
    return Box().width() * zoom_ + 2 * kMargin;
}

QSize GlyphStrip::sizeHint() const {
    return {std::max(1, static_cast<int>(codes_.size())) * Step() + kMargin,
            Box().height() * zoom_ + 2 * kMargin};
}

void GlyphStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    if (!font_ || codes_.empty()) return;
    const int step = Step();
    const int first = std::max(0, (area.left() - kMargin) / step);
    const int last = std::min(static_cast<int>(codes_.size()) - 1, (area.right() - kMargin) / step);
    for (int i = first; i <= last; ++i) {
        const QPoint corner(kMargin + i * step, kMargin);
        painter.setPen(QColor(0xD0, 0xD0, 0xD0));
        // The outline lies one pixel outside the box, so it covers no dot.
        painter.drawRect(QRect(corner, Box() * zoom_).adjusted(-1, -1, 0, 0));
        const QPoint cursor = corner - QPoint(reach_.left, reach_.top) * zoom_;
        PaintPlaced(painter, *font_->Glyph(codes_[static_cast<std::size_t>(i)]), font_->depth,
                    colours_, cursor, zoom_, area);
    }
}

}  // namespace dotsmith::ui
