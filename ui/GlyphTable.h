// Every code of the document as a small picture under its code (an image
// map's range; every glyph of a font as it is, labelled in hexadecimal), in a
// grid that reflows with the widget's width. Paints only the cells that meet
// the exposed area, so a font of 57,000 glyphs paints as fast as one of 256;
// a click on a code says it was chosen.
#pragma once

#include <QImage>
#include <QWidget>
#include <unordered_map>

#include "ui/DocumentGlyphs.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

class GlyphTable : public QWidget {
    Q_OBJECT
public:
    // shown is the document's glyphs, found again before a view is told they changed.
    GlyphTable(const FontDocument& document, const ShownGlyphs& shown, QWidget* parent = nullptr);

    // The cell of a code listed; an empty rectangle for any other code.
    QRect CodeRect(int code) const;
    // Where the picture of a code listed stands in its cell.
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
    // A drag on the current glyph: its picture follows.
    void ShowDraft(int code, const QRect& cells);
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
    void changeEvent(QEvent* event) override;

private:
    QSize CellSize() const { return cell_; }
    void Measure();
    int ColumnsFor(int width) const;
    int CodeCount() const;
    // The code at a place in the list, or -1.
    int CodeAt(int index) const;
    // Where a code's picture stands in its cell, from its index.
    QRect CodeRectAt(int index) const;
    QRect PictureRectAt(int index) const;
    // The picture's size in dots, and where the cursor stands in it.
    QSize PictureDots() const;
    QPoint PictureCursor() const;
    // The text under which a code stands.
    QString LabelText(int code) const;
    // The label of a code as a picture in the text colour on the window's,
    // drawn once: laying out text costs more than the picture under it, and
    // blending its letters a glyph at a time more than copying them, the most
    // of a table of four-digit codes (bench: BM_FullPaintOfTheFontWindow and
    // BM_FullPaintOfTheFontWindowOverUnifont).
    const QImage& LabelOf(int code) const;
    // Where a draft's cell (0, 0) stands against a picture.
    QPoint DraftTopLeft(const QRect& picture, const GlyphFrame& draft) const;

    const FontDocument& document_;
    const ShownGlyphs& shown_;
    int current_;
    QSize cell_;
    int labelHeight_ = 0;
    mutable std::unordered_map<int, QImage> labels_;  // those painted, a few thousand at most
    // What the cells were measured for: a glyph added or grown lays them out again.
    struct Layout {
        int count = 0;
        QSize dots;
        friend bool operator!=(const Layout& a, const Layout& b) {
            return a.count != b.count || a.dots != b.dots;
        }
    } laidOut_;
};

}  // namespace dotsmith::ui
