/*
 * Draws a font's dots as filled squares on a white image, either as a labelled sheet or as a line
 * of text. The sheet's image size and glyph positions both come from TileSize, so the two must
 * keep using it to stay aligned.
 */
#include "Render.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace dotsmith::cli {

namespace {

constexpr int kPadding = 4;
constexpr int kLabelHeight = 14;
constexpr int kLabelWidth = 48;
const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kLabelInk(96, 96, 96);

// A tile is at least as wide as its label. For an 8 x 8 font at scale 2 the glyph needs 16 pixels,
// so the label's 48 counts, giving 56 x 38 with padding and label height.
QSize TileSize(const FontMap& font, int scale) {
    return {std::max(font.CharWidth() * scale, kLabelWidth) + 2 * kPadding,
            font.CharHeight() * scale + kLabelHeight + 2 * kPadding};
}

// Only set dots are painted, so the image must already be filled with paper.
void DrawGlyph(QPainter& painter, const FontMap& font, int code, QPoint origin, int scale) {
    for (int column = 0; column < font.CharWidth(); ++column)
        for (int row = 0; row < font.CharHeight(); ++row)
            if (font.Cell(code, column, row))
                painter.fillRect(origin.x() + column * scale, origin.y() + row * scale, scale,
                                 scale, kInk);
}

}  // namespace

// With 56 x 38 tiles, n = 17 lands in column 1 of row 1, at 60, 56. The label height is added
// because the label sits above the glyph.
QPoint SheetGlyphOrigin(const FontMap& font, int scale, int n) {
    const QSize tile = TileSize(font, scale);
    return {(n % kSheetColumns) * tile.width() + kPadding,
            (n / kSheetColumns) * tile.height() + kPadding + kLabelHeight};
}

QImage RenderSheet(const FontMap& font, int scale) {
    const int count = std::max(0, font.LastChar() - font.FirstChar() + 1);
    const QSize tile = TileSize(font, scale);
    // Rounds up to whole rows: 95 characters give 110 / 16, which is 6.
    const int rows = std::max(1, (count + kSheetColumns - 1) / kSheetColumns);
    // A short range makes a narrower sheet, and an empty one still gets a single blank tile, as an
    // image without size could not be painted on.
    QImage image(tile.width() * std::min(std::max(count, 1), kSheetColumns), tile.height() * rows,
                 QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    QFont labelFont;
    labelFont.setPixelSize(10);
    painter.setFont(labelFont);
    for (int n = 0; n < count; ++n) {
        const int code = font.FirstChar() + n;
        const QPoint origin = SheetGlyphOrigin(font, scale, n);
        painter.setPen(kLabelInk);
        // The hexadecimal part has at least two digits, so code 10 reads "10 0x0A".
        painter.drawText(
            QRect(origin.x(), origin.y() - kLabelHeight, kLabelWidth, kLabelHeight),
            Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1 0x%2").arg(code).arg(
                QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
        DrawGlyph(painter, font, code, origin, scale);
    }
    return image;
}

QImage RenderText(const FontMap& font, const QString& text, int scale) {
    const int advance = font.CharWidth() * scale;
    QImage image(std::max(1, static_cast<int>(text.size()) * advance) + 2 * kPadding,
                 font.CharHeight() * scale + 2 * kPadding, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    int x = kPadding;
    for (QChar c : text) {
        const int code = c.unicode();
        // The range is tested before any cell is looked up.
        if (code >= font.FirstChar() && code <= font.LastChar())
            DrawGlyph(painter, font, code, {x, kPadding}, scale);
        x += advance;
    }
    return image;
}

}  // namespace dotsmith::cli
