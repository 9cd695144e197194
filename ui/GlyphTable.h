// Every code of the font's range as a small picture under its code, in a grid
// that reflows with the widget's width. Paints only the cells that meet the
// exposed area; a click on a code says it was chosen.
#pragma once

#include <QWidget>

#include "fontmap/FontMap.h"

namespace dotsmith::ui {

class GlyphTable : public QWidget {
    Q_OBJECT
public:
    explicit GlyphTable(const FontMap& font, QWidget* parent = nullptr);

    // The cell of a code of the range; an empty rectangle for any other code.
    QRect CodeRect(int code) const;
    // Where the picture of a code of the range stands in its cell.
    QRect PictureRect(int code) const;
    // The code whose cell holds the point, or -1.
    int CodeAt(QPoint point) const;
    int Columns() const;
    // Pixels a dot in the pictures.
    int Zoom() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

public slots:
    void ShowGlyph(int code);
    void ShowCurrent(int code);
    // The range or the size may have changed: reflow and paint it all.
    void ShowFont();

signals:
    void CodeChosen(int code);
    // A double-click on a code, or Enter on the current one.
    void CodeOpened(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize CellSize() const { return cell_; }
    void Measure();
    int ColumnsFor(int width) const;
    int CodeCount() const { return font_.LastChar() - font_.FirstChar() + 1; }

    const FontMap& font_;
    int current_;
    QSize cell_;
    int labelHeight_ = 0;
};

}  // namespace dotsmith::ui
