// A plain drawing area. OnPaint draws everything; other code may draw onto
// Canvas() between paints (a single cell, say) and only that part is shown
// anew. Repaint() draws the whole box at once through OnPaint.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "Canvas.h"

namespace dotsmith::ui {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;

    std::function<void(TCanvas&)> OnPaint;
    std::function<void(TMouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;

    void Repaint();

    // Draws straight onto what the box shows; run draws, then the touched
    // rectangle is shown.
    void DrawOnCanvas(const QRect& touched, const std::function<void(TCanvas&)>& draw);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintWhole();

    QImage image_;
    bool stale_ = true;
};

}  // namespace dotsmith::ui
