// A line of text set in the font, at a zoom of 1 to 8: one character after
// another at the cell width, or proportionally at each glyph's ink width and
// one column (the rule the GFX export uses), each glyph then starting at its
// ink. A character outside the range shows as an empty outlined box.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/GlyphInk.h"

namespace dotsmith::ui {

class SampleLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 4;
    static constexpr int kMaxZoom = 8;

    explicit SampleLine(const FontMap& font, QWidget* parent = nullptr);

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    const FontMap& font_;
    QString text_;
    int zoom_ = 2;
    bool proportional_ = false;
    std::array<Ink, kCodeCount> inks_;  // each code's ink, scanned again only when it changes
    std::vector<Placed> placed_;
};

}  // namespace dotsmith::ui
