/*
 * Converts a font to another depth and shows the result on a few glyphs before the user accepts.
 * The dialog copies those glyphs into a small sample font once, and each change of depth or
 * threshold converts the sample afresh and redraws it, so the cost does not grow with the font.
 * The preview and the caller both go through AtChosenDepth, which keeps the picture true to what
 * the choice will do. The dialog itself never changes the font it is given; the caller reads
 * Choice and applies it.
 */
#include "DepthDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSize>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "fontmap/FontDepth.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

// The preview shows the levels as a display does: white paper, black ink.
constexpr TColor kPaper = 0xFFFFFF;
constexpr TColor kInk = 0x000000;

// A line that shows round letters, straight ones, ascenders and a descender.
constexpr std::u32string_view kSampleText = U"Hamburgefonstiv";
// The preview's glyphs at most: a line of a dialog's width at a small font.
constexpr std::size_t kPreviewGlyphs = 10;

}  // namespace

UnicodeFont AtChosenDepth(const UnicodeFont& font, const DepthChoice& choice) {
    // The threshold matters in this case alone; for other choices its value is ignored, so a
    // hidden slider needs no reset.
    if (choice.depth == 1 && font.depth != 1) return Thresholded(font, choice.threshold);
    return AtDepth(font, choice.depth);
}

std::vector<int> PreviewCodes(const UnicodeFont& font, int current) {
    std::vector<int> codes;
    // Skips codes without a glyph and codes already taken, and does nothing once the line is full,
    // so callers can offer codes freely.
    const auto add = [&](int code) {
        if (codes.size() < kPreviewGlyphs && font.Glyph(code) &&
            std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    };
    // The order of the offers decides who gets the ten places: with 'A' current in a font holding
    // all the letters, the line is A and then "Hamburgef".
    add(current);
    for (const char32_t character : kSampleText) add(static_cast<int>(character));
    // A font without those letters (of digits, say) shows its first glyphs.
    for (const auto& [code, glyph] : font.Glyphs()) add(code);
    return codes;
}

QImage PictureOfGlyphs(const UnicodeFont& font, const std::vector<int>& codes, int zoom) {
    const GlyphReach reach = ReachOf(font, codes);
    // Each glyph at its cursor, the cursors an advance apart.
    std::vector<std::pair<const PlacedGlyph*, int>> placed;
    // left goes below 0 when a glyph reaches back past the first cursor, and right starts at 1 so
    // that the picture has a width even with no glyphs.
    int cursor = 0, left = 0, right = 1;
    for (const int code : codes) {
        const PlacedGlyph* glyph = font.Glyph(code);
        if (!glyph) continue;
        placed.push_back({glyph, cursor});
        // An empty glyph, such as a space, adds nothing to the extent but still moves the cursor
        // below.
        if (!glyph->Empty()) {
            left = std::min(left, cursor + glyph->x);
            right = std::max(right, cursor + glyph->x + glyph->width);
        }
        // At least one dot of movement, so that glyphs with no advance do not all land on the same
        // cursor. Advances of 5 and 6 put the cursors at 0 and 5 and end the line at 11.
        cursor += std::max(glyph->advance, 1);
    }
    // Takes in the last glyph's advance, so the blank space after its ink is kept too.
    right = std::max(right, cursor);
    // The bottom row is itself part of the reach, hence the 1: rows -7 to 2 make 10.
    const int rows = reach.bottom - reach.top + 1;
    QImage picture((right - left) * zoom, rows * zoom, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int top = TopLevel(font.depth);
    for (const auto& [glyph, at] : placed)
        for (int row = 0; row < glyph->height; ++row)
            for (int column = 0; column < glyph->width; ++column) {
                // The dots lie row after row without gaps: in a glyph 5 wide, row 2 and column 3
                // is dot 13.
                const int level = glyph->dots[row * glyph->width + column];
                // Paper is already there from the fill.
                if (level == 0) continue;
                // Subtracting left and reach.top moves the leftmost and topmost dots to pixel 0:
                // with left at -1, a dot at -1 is drawn at the picture's edge.
                painter.fillRect((at + glyph->x + column - left) * zoom,
                                 (glyph->top + row - reach.top) * zoom, zoom, zoom,
                                 ToQColor(LevelColor(kPaper, kInk, std::min(level, top), top)));
            }
    return picture;
}

DepthDialog::DepthDialog(const UnicodeFont& font, int current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Depth"));
    codes_ = PreviewCodes(font, current);
    // The depth is set before the glyphs go in, since their levels are in the font's own scale.
    sample_.depth = font.depth;
    sample_.ascent = font.ascent;
    sample_.descent = font.descent;
    // PreviewCodes returns only codes the font has, so the pointer is not null here.
    for (const int code : codes_) sample_.SetGlyph(*font.Glyph(code));  // it fitted in the font
    // Drawn once at a pixel a dot, just to measure the line in dots.
    const QSize dots = PictureOfGlyphs(sample_, codes_, 1).size();
    // The tighter side decides: 100 by 12 dots allow 4 across and 13 down, so the zoom is 4. Where
    // a division gives 0, for a line larger than the preview, the clamp makes it 1.
    zoom_ = std::clamp(std::min(kPreviewWidth / std::max(1, dots.width()),
                                kPreviewHeight / std::max(1, dots.height())),
                       1, kZoom);

    Depth = new QComboBox;
    for (const int depth : {1, 2, 4, 8}) {
        const QString levels = depth == 1
                                   ? tr("1 bit a dot: ink or paper")
                                   : tr("%1 bits a dot: %2 levels").arg(depth).arg(1 << depth);
        // The depth travels as the item's data, which Choice reads back, so the wording and order
        // of the items can change freely.
        Depth->addItem(depth == font.depth ? tr("%1 (as it is)").arg(levels) : levels, depth);
    }
    // One bit first: a grey font mostly goes to a format that holds one, and
    // a font of one bit shows itself as it is.
    Depth->setCurrentIndex(Depth->findData(1));
    Threshold = new QSlider(Qt::Horizontal);
    // A threshold of 0 would turn paper into ink as well, so the slider starts at 1.
    Threshold->setRange(1, TopLevel(font.depth));
    // Half way: what rounding to one bit would make of the levels.
    Threshold->setValue((TopLevel(font.depth) + 1) / 2);
    Threshold->setPageStep(std::max(1, TopLevel(font.depth) / 8));
    ThresholdValue = new QLabel;
    thresholdRow_ = new QHBoxLayout;
    thresholdRow_->addWidget(Threshold, 1);
    thresholdRow_->addWidget(ThresholdValue);
    Explanation = new QLabel;
    Explanation->setWordWrap(true);
    Preview = new QLabel;
    auto* previewArea = new QScrollArea;
    previewArea->setWidget(Preview);
    previewArea->setMinimumHeight(kPreviewHeight / 2);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    form_ = new QFormLayout;
    form_->addRow(tr("&Depth:"), Depth);
    auto* thresholdLabel = new QLabel(tr("&Threshold:"));
    thresholdLabel->setBuddy(Threshold);
    form_->addRow(thresholdLabel, thresholdRow_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(Explanation);
    layout->addWidget(previewArea, 1);
    layout->addWidget(Buttons);

    // Connected only after the starting values are set, because Update uses widgets that are
    // created later than the ones that call it. The call at the end then fills the texts and the
    // preview for the first time.
    connect(Depth, &QComboBox::currentIndexChanged, this, &DepthDialog::Update);
    connect(Threshold, &QSlider::valueChanged, this, &DepthDialog::Update);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Update();
}

DepthChoice DepthDialog::Choice() const {
    return {Depth->currentData().toInt(), Threshold->value()};
}

void DepthDialog::Update() {
    const DepthChoice choice = Choice();
    const int from = sample_.depth;
    const bool threshold = from != 1 && choice.depth == 1;
    // Hides the label together with the slider and its value, as they form one row.
    form_->setRowVisible(thresholdRow_, threshold);
    ThresholdValue->setText(tr("%1 of %2").arg(choice.threshold).arg(TopLevel(from)));
    if (choice.depth == from)
        Explanation->setText(from == 1 ? tr("The font has 1 bit a dot already.")
                                       : tr("The font has %1 bits a dot already.").arg(from));
    else if (threshold)
        Explanation->setText(tr("A dot is ink where its level is %1 or more of %2, paper below.")
                                 .arg(choice.threshold)
                                 .arg(TopLevel(from)));
    else
        Explanation->setText(tr("Each of the %1 levels becomes the nearest of %2: paper stays "
                                "paper and full ink full ink.")
                                 .arg(TopLevel(from) + 1)
                                 .arg(TopLevel(choice.depth) + 1));
    Preview->setPixmap(
        QPixmap::fromImage(PictureOfGlyphs(AtChosenDepth(sample_, choice), codes_, zoom_)));
    // The scroll area leaves its widget's size alone, so the label must take the new picture's
    // size itself.
    Preview->adjustSize();
    // A font of one bit opens with OK disabled, since the depth selected at the start is its own.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(choice.depth != from);
}

}  // namespace dotsmith::ui
