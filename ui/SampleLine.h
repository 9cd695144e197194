// A line of text set in the font, at a zoom of 1 to 8: one character after
// another at the cell width, or proportionally at each glyph's ink width and
// one column (the rule the GFX export uses), each glyph then starting at its
// ink. A character outside the range shows as an empty outlined box. In a
// font as it is, each glyph advances its own advance. A drag on the current
// glyph shows in the line while the button is held.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/DocumentGlyphs.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

class SampleLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 4;
    static constexpr int kMaxZoom = 8;

    // shown is the document's glyphs, found again before a view is told they changed.
    SampleLine(const FontDocument& document, const ShownGlyphs& shown, QWidget* parent = nullptr);

    void SetText(const QString& text);
    void SetZoom(int zoom);
    void SetProportional(bool proportional);
    int Zoom() const { return zoom_; }

    // Where one character of the text stands: its code (-1 outside the range)
    // and its box, as wide as it advances.
    struct Placed {
        int code;
        QRect box;
    };
    const std::vector<Placed>& Placement() const { return placed_; }

    QSize sizeHint() const override;

public slots:
    // One glyph changed: only its occurrences are painted again, unless its
    // new width moves the characters after it.
    void ShowGlyph(int code);
    void ShowFont();
    // A drag on code's glyph: the cells that changed (every one: a null
    // rectangle) where it occurs.
    void ShowDraft(int code, const QRect& cells);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();
    int LineHeight() const;
    // Whether glyphs are set at their dots' width rather than their advance.
    bool Proportional() const;
    // How far code's glyph moves the line on, in dots, and the columns left
    // of its dots it does not show; emptyAdvance for an empty proportional glyph.
    struct Step {
        int advance;
        int skipped;
    };
    Step StepOf(const PlacedGlyph& glyph, int emptyAdvance) const;
    // Where the placed character's cursor stands.
    QPoint CursorOf(std::size_t index) const;

    const FontDocument& document_;
    const ShownGlyphs& shown_;
    QString text_;
    int zoom_ = 2;
    bool proportional_ = false;
    std::vector<Placed> placed_;
    // Each placed character's code point and Step::skipped.
    std::vector<int> characters_;
    std::vector<int> skipped_;
    int emptyAdvance_ = 0;
};

}  // namespace dotsmith::ui
