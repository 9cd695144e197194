/*
 * Lays a line of text out as one box per character and paints the glyphs into those boxes. Place
 * does the layout and fills three parallel vectors (boxes, code points, skipped columns) that the
 * other methods index together; a new text, zoom, mode or font runs it again. ShowGlyph and
 * ShowDraft try to repaint just the boxes concerned, and ShowGlyph falls back to Place when the
 * layout no longer holds. The document and the shown glyphs are held by reference, so both must
 * outlive the widget.
 */
#include "SampleLine.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "fontmap/GlyphInk.h"
#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

SampleLine::SampleLine(const FontDocument& document, const ShownGlyphs& shown, QWidget* parent)
    : QWidget(parent), document_(document), shown_(shown) {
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
    Place();
}

// The boxes stay as placed during a drag, even if the draft's ink grows wider; only pixels are
// repainted.
void SampleLine::ShowDraft(int code, const QRect& cells) {
    const GlyphFrame* draft = document_.Draft();
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (placed_[i].code != code) continue;
        if (cells.isNull() || !draft) {
            update(placed_[i].box);
            continue;
        }
        // The same corner paintEvent gives the draft, so the two must change together. At zoom 3
        // with the corner at (14, 4), cell (2, 1) repaints the 3 by 3 pixels from (20, 7).
        const QPoint topLeft =
            CursorOf(i) - QPoint(draft->originColumn, draft->baselineRow) * zoom_;
        update(QRect(topLeft + cells.topLeft() * zoom_, cells.size() * zoom_) & placed_[i].box);
    }
}

// The cursor is the glyph's origin on the baseline. With a box at (20, 4), 2 columns skipped, a
// reach top of -10 and zoom 3, it stands at (14, 34).
QPoint SampleLine::CursorOf(std::size_t index) const {
    // A proportional glyph starts at its dots: its blank columns on the left are cut off.
    const QRect& box = placed_[index].box;
    return {box.left() - skipped_[index] * zoom_, box.top() - shown_.Reach().top * zoom_};
}

bool SampleLine::Proportional() const {
    return proportional_ && !shown_.Traits().ownAdvances;
}

SampleLine::Step SampleLine::StepOf(const PlacedGlyph& glyph, int emptyAdvance) const {
    if (!Proportional()) return {glyph.advance, 0};
    // The GFX export's rule: the dots' width and one column, from the dots' left.
    const PlacedGlyph ink = CroppedToInk(glyph);
    if (ink.Empty()) return {emptyAdvance, 0};
    // Dots in columns 2 to 5 give an advance of 5 and 2 columns skipped.
    return {InkAdvance(ink), ink.x};
}

void SampleLine::ShowGlyph(int code) {
    // Only its occurrences are painted again, unless it now moves the line on otherwise.
    const auto showsEmpty = [&] {
        // Asks the glyphs as they are now, so one that has just lost its last dot counts as empty
        // here.
        return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& placed) {
            const PlacedGlyph* shown = placed.code < 0 ? nullptr : shown_.Glyph(placed.code);
            return shown && CroppedToInk(*shown).Empty();
        });
    };
    if (Proportional() && showsEmpty() && MedianAdvance(shown_.Font()) != emptyAdvance_)
        return Place();  // the empty glyphs' advance follows the inked ones'
    const PlacedGlyph* glyph = shown_.Glyph(code);
    std::vector<QRect> boxes;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        // Compared with the character typed, not the placed code, which is -1 for a missing glyph:
        // a glyph just added to the font is found this way and the line is laid out again.
        if (characters_[i] != code) continue;
        if (!glyph || placed_[i].code < 0) return Place();
        const Step step = StepOf(*glyph, emptyAdvance_);
        // The width alone is not enough: dots moved from columns 2 to 5 to columns 3 to 6 still
        // advance 5, but the cursor shifts with the skipped columns.
        if (step.advance * zoom_ != placed_[i].box.width() || step.skipped != skipped_[i])
            return Place();
        boxes.push_back(placed_[i].box);
    }
    for (const QRect& box : boxes) update(box);
}

int SampleLine::LineHeight() const {
    const GlyphReach reach = shown_.Reach();
    // The reach's bottom row is included, hence the one: rows -10 to 3 make 14.
    return std::min(kLargestGlyphSide, reach.bottom - reach.top + 1);
}

void SampleLine::Place() {
    placed_.clear();
    characters_.clear();
    skipped_.clear();
    const GlyphReach reach = shown_.Reach();
    // An empty glyph advances as the GFX export makes it advance.
    emptyAdvance_ = Proportional() ? MedianAdvance(shown_.Font()) : 0;
    int x = kMargin;
    // UCS-4 gives a character beyond the basic plane as one code point instead of two surrogates,
    // so it takes one box.
    for (const char32_t character : text_.toUcs4()) {
        const int codePoint = static_cast<int>(character);
        const PlacedGlyph* glyph = shown_.Glyph(codePoint);
        const Step step = glyph ? StepOf(*glyph, emptyAdvance_) : Step{reach.right - reach.left, 0};
        placed_.push_back({glyph ? codePoint : -1,
                           QRect(x, kMargin, step.advance * zoom_, LineHeight() * zoom_)});
        characters_.push_back(codePoint);
        skipped_.push_back(step.skipped);
        x += step.advance * zoom_;
    }
    // Comes after the loop because sizeHint reads the last box placed.
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize SampleLine::sizeHint() const {
    // QRect::right() is the last pixel inside the box, so a box at 4 that is 10 wide gives 13, and
    // 14 is where it ends.
    const int right = placed_.empty() ? kMargin : placed_.back().box.right() + 1;
    return {right + kMargin, LineHeight() * zoom_ + 2 * kMargin};
}

void SampleLine::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    const FontMap& colours = document_.Font();
    painter.fillRect(exposed, ToQColor(colours.OffColor()));
    const GlyphFrame* draft = document_.Draft();
    const int current = document_.CurrentCode();
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Placed& placed = placed_[i];
        const QRect area = placed.box.intersected(exposed);
        if (area.isEmpty()) continue;
        if (placed.code < 0) {
            painter.setPen(ToQColor(colours.GridColor()));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size;
            // shrinking it keeps the outline within the box.
            painter.drawRect(placed.box.adjusted(0, 0, -1, -1));
            continue;
        }
        const QPoint cursor = CursorOf(i);
        // While a draft exists, it stands in for the stored glyph at each place the current code
        // occurs.
        if (draft && placed.code == current) {
            const QPoint topLeft = cursor - QPoint(draft->originColumn, draft->baselineRow) * zoom_;
            PaintFrame(painter, *draft, colours, topLeft, zoom_, GlyphLook::Dots, area);
        } else if (const PlacedGlyph* glyph = shown_.Glyph(placed.code)) {
            PaintPlaced(painter, *glyph, shown_.Font().depth, colours, cursor, zoom_, area);
        }
    }
}

}  // namespace dotsmith::ui
