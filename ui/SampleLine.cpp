#include "SampleLine.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "imagemap/CodeList.h"
#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

SampleLine::SampleLine(const FontDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), font_(document.Font()) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ShowFont();
}

void SampleLine::SetText(const QString& text) {
    text_ = text;
    Place();
}

void SampleLine::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    Place();
}

void SampleLine::SetProportional(bool proportional) {
    proportional_ = proportional;
    Place();
}

void SampleLine::ShowFont() {
    for (int code = 0; code < kCodeCount; ++code) inks_[code] = InkOf(font_, code);
    Place();
}

void SampleLine::ShowDraft(int code) {
    for (const Placed& placed : placed_)
        if (placed.code == code) update(placed.box);
}

void SampleLine::ShowGlyph(int code) {
    if (document_.HoldsGlyphs()) return Place();  // its advance may have changed
    if (code < 0 || code >= kCodeCount) return;
    const Ink before = inks_[code];
    inks_[code] = InkOf(font_, code);
    if (proportional_ && (before.left != inks_[code].left || before.right != inks_[code].right)) {
        Place();
        return;
    }
    for (const Placed& placed : placed_)
        if (placed.code == code) update(placed.box);
}

int SampleLine::LineHeight() const {
    if (!document_.HoldsGlyphs()) return font_.CharHeight();
    const GlyphReach reach = document_.Reach();
    return std::min(kLargestGlyphSide, reach.bottom - reach.top + 1);
}

void SampleLine::PlaceGlyphs() {
    const GlyphReach reach = document_.Reach();
    int x = kMargin;
    for (const char32_t character : text_.toUcs4()) {
        const int codePoint = static_cast<int>(character);
        const PlacedGlyph* glyph = document_.Glyphs().Glyph(codePoint);
        const int advance = glyph ? glyph->advance : reach.right - reach.left;
        placed_.push_back(
            {glyph ? codePoint : -1, QRect(x, kMargin, advance * zoom_, LineHeight() * zoom_)});
        x += advance * zoom_;
    }
}

void SampleLine::Place() {
    placed_.clear();
    if (document_.HoldsGlyphs()) {
        PlaceGlyphs();
        updateGeometry();
        resize(sizeHint());
        update();
        return;
    }
    // An empty glyph advances as the GFX export makes it advance.
    const int emptyAdvance = proportional_ ? MedianAdvance(font_, RangeCodes(font_)) : 0;
    int x = kMargin;
    for (const QChar character : text_) {
        const int unicode = character.unicode();
        const bool inRange = font_.InRange(unicode);
        const int code = inRange ? unicode : -1;
        int advance = font_.CharWidth();
        if (proportional_ && inRange)
            advance = inks_[code].Empty() ? emptyAdvance : InkAdvance(inks_[code]);
        placed_.push_back({code, QRect(x, kMargin, advance * zoom_, font_.CharHeight() * zoom_)});
        x += advance * zoom_;
    }
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize SampleLine::sizeHint() const {
    const int right = placed_.empty() ? kMargin : placed_.back().box.right() + 1;
    return {right + kMargin, LineHeight() * zoom_ + 2 * kMargin};
}

void SampleLine::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, ToQColor(font_.OffColor()));
    const GlyphFrame* draft = document_.Draft();
    const int current = document_.CurrentCode();
    const int cursorRow = document_.HoldsGlyphs() ? -document_.Reach().top : 0;
    for (const Placed& placed : placed_) {
        const QRect area = placed.box.intersected(exposed);
        if (area.isEmpty()) continue;
        if (placed.code < 0) {
            painter.setPen(ToQColor(font_.GridColor()));
            painter.drawRect(placed.box.adjusted(0, 0, -1, -1));
            continue;
        }
        const QPoint cursor(placed.box.left(), placed.box.top() + cursorRow * zoom_);
        if (draft && placed.code == current) {
            const QPoint topLeft =
                document_.HoldsGlyphs()
                    ? cursor - QPoint(draft->originColumn, draft->baselineRow) * zoom_
                    : placed.box.topLeft();
            PaintFrame(painter, *draft, font_, topLeft, zoom_, GlyphLook::Dots, area);
            continue;
        }
        if (document_.HoldsGlyphs()) {
            if (const PlacedGlyph* glyph = document_.Glyphs().Glyph(placed.code))
                PaintPlaced(painter, *glyph, font_, cursor, zoom_, area);
            continue;
        }
        // A proportional glyph starts at its ink: its blank columns on the left are cut off.
        const int skipped =
            proportional_ && !inks_[placed.code].Empty() ? inks_[placed.code].left : 0;
        const QPoint origin(placed.box.left() - skipped * zoom_, placed.box.top());
        PaintGlyph(painter, font_, placed.code, origin, zoom_, GlyphLook::Dots, area);
    }
}

}  // namespace dotsmith::ui
