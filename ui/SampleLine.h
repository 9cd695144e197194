// A line of text set in the font, at a zoom of 1 to 8: one character after
// another at the cell width, or proportionally at each glyph's ink width and
// one column (the rule the GFX export uses), each glyph then starting at its
// ink. A character outside the range shows as an empty outlined box. In a
// font as it is, each glyph advances its own advance. A drag on the current
// glyph shows in the line while the button is held.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/GlyphInk.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

class SampleLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 4;
    static constexpr int kMaxZoom = 8;

    explicit SampleLine(const FontDocument& document, QWidget* parent = nullptr);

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
    void ShowDraft(int code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();
    void PlaceGlyphs();  // a font as it is
    int LineHeight() const;

    const FontDocument& document_;
    const FontMap& font_;
    QString text_;
    int zoom_ = 2;
    bool proportional_ = false;
    std::array<Ink, kCodeCount> inks_;  // each code's ink, scanned again only when it changes
    std::vector<Placed> placed_;
};

}  // namespace dotsmith::ui
