// The glyphs of a font as it is side by side, each in the box the font's
// line and glyphs reach, for a dialog's preview. Paints only the glyphs in view.
#pragma once

#include <QWidget>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

class GlyphStrip : public QWidget {
public:
    // colours: the font whose colours the dots take.
    explicit GlyphStrip(const FontMap& colours, QWidget* parent = nullptr);
    // font, kept by the caller while shown; nothing shows a blank strip.
    void Show(const UnicodeFont* font);
    int Zoom() const { return zoom_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize Box() const;  // one glyph's, in dots
    int Step() const;   // pixels from one glyph to the next

    const FontMap& colours_;
    const UnicodeFont* font_ = nullptr;
    std::vector<int> codes_;
    GlyphReach reach_;
    int zoom_ = 1;
};

}  // namespace dotsmith::ui
