// Depth...: the font moved to 1, 2, 4 or 8 bits a dot. A grey font goes to
// one bit by a threshold chosen on a slider, and to another depth by rounding
// each level to the nearest; a preview draws a few of its glyphs as the
// choice would leave them, and follows every move of the slider.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <vector>

#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

struct DepthChoice {
    int depth = 1;      // IsDepth
    int threshold = 1;  // from grey to one bit: ink where a level is this or more
};

// The font as the choice leaves it: thresholded from grey to one bit, else
// at the depth with each level rounded. The threshold must apply to the font.
UnicodeFont AtChosenDepth(const UnicodeFont& font, const DepthChoice& choice);

// The glyphs the preview draws, a line's worth: current's first, then those
// of a sample text that the font holds, then the font's first.
std::vector<int> PreviewCodes(const UnicodeFont& font, int current);

// The glyphs of codes side by side on one baseline, each dot zoom pixels
// square: paper white, full ink black, the levels between in even greys.
QImage PictureOfGlyphs(const UnicodeFont& font, const std::vector<int>& codes, int zoom);

class DepthDialog : public QDialog {
    Q_OBJECT
public:
    // The preview's pixels a dot at most, and the size it keeps to with
    // fewer (a dot a pixel at least) for large glyphs.
    static constexpr int kZoom = 8;
    static constexpr int kPreviewWidth = 480;
    static constexpr int kPreviewHeight = 160;

    // current is the glyph the preview draws first.
    DepthDialog(const UnicodeFont& font, int current, QWidget* parent = nullptr);

    DepthChoice Choice() const;
    // The preview's pixels a dot.
    int Zoom() const { return zoom_; }

    QComboBox* Depth;
    QSlider* Threshold;  // 1 to the font's top level; shown from grey to one bit
    QLabel* ThresholdValue;
    QLabel* Explanation;  // what the choice does to the levels
    QLabel* Preview;
    QDialogButtonBox* Buttons;

private:
    void Update();

    QFormLayout* form_;
    QHBoxLayout* thresholdRow_;
    UnicodeFont sample_;  // the preview's glyphs alone, at the font's depth
    std::vector<int> codes_;
    int zoom_ = kZoom;
};

}  // namespace dotsmith::ui
