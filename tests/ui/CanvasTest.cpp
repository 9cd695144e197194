#include <QImage>
#include <QLine>
#include <QTest>

#include "ui/toolkit/Canvas.h"

using namespace dotsmith::ui;

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void rectangle_data();
    void rectangle();
};

// clang-format off
void CanvasTest::rectangle_data() {
    QTest::addColumn<QLine>("corners");  // (X1, Y1) to (X2, Y2)
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QString>("expected");  // "pen", "brush" or "untouched"

    const QLine cell(10, 20, 20, 30);
    QTest::newRow("top-left-corner") << cell << 0 << QPoint(10, 20) << "pen";
    QTest::newRow("last-column-is-x2-minus-1") << cell << 0 << QPoint(19, 25) << "pen";
    QTest::newRow("last-row-is-y2-minus-1") << cell << 0 << QPoint(15, 29) << "pen";
    QTest::newRow("x2-itself-untouched") << cell << 0 << QPoint(20, 25) << "untouched";
    QTest::newRow("y2-itself-untouched") << cell << 0 << QPoint(15, 30) << "untouched";
    QTest::newRow("inside-filled") << cell << 0 << QPoint(11, 21) << "brush";
    QTest::newRow("inside-far-corner-filled") << cell << 0 << QPoint(18, 28) << "brush";
    QTest::newRow("pen-width-1-same-as-0") << cell << 1 << QPoint(11, 21) << "brush";
    QTest::newRow("pen-width-2-thicker") << cell << 2 << QPoint(11, 21) << "pen";
}
// clang-format on

void CanvasTest::rectangle() {
    QFETCH(QLine, corners);
    QFETCH(int, penWidth);
    QFETCH(QPoint, probe);
    QFETCH(QString, expected);

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Color = 0x00C8C8C8;
        canvas.Pen.Width = penWidth;
        canvas.Brush.Color = 0x000000FF;  // red, in 0x00BBGGRR
        canvas.Rectangle(corners.x1(), corners.y1(), corners.x2(), corners.y2());
    }
    const QRgb pixel = image.pixel(probe);
    if (expected == "pen") QCOMPARE(pixel, qRgb(200, 200, 200));
    if (expected == "brush") QCOMPARE(pixel, qRgb(255, 0, 0));
    if (expected == "untouched") QCOMPARE(pixel, qRgb(255, 255, 255));
}

QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
