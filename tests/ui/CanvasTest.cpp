/*
 * Checks the pixels that TCanvas::Rectangle paints and the colours that LevelColor mixes. A
 * rectangle row names two corners and one pixel to probe: the test paints on a fresh white image
 * and compares that pixel. A colour row names paper, ink and a level out of top, and compares the
 * blend, which needs no image.
 */
#include <QImage>
#include <QLine>
#include <QTest>

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Colors.h"

using namespace dotsmith::ui;

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void rectangle_data();
    void rectangle();
    void levelColorBlendsPaperTowardsInk_data();
    void levelColorBlendsPaperTowardsInk();
};

namespace {
// Equal channels, so it reads the same as a QRgb and as the 0x00BBGGRR value 0x00C8C8C8 given to
// the pen.
const QRgb kPen = qRgb(200, 200, 200);
const QRgb kBrush = qRgb(255, 0, 0);
const QRgb kUntouched = qRgb(255, 255, 255);
}  // namespace

// clang-format off
void CanvasTest::rectangle_data() {
    QTest::addColumn<QLine>("corners");  // (X1, Y1) to (X2, Y2)
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QRgb>("expected");

    // Covers columns 10 to 19 and rows 20 to 29: the outline is one pixel wide, which leaves
    // columns 11 to 18 and rows 21 to 28 for the brush.
    const QLine cell(10, 20, 20, 30);
    QTest::newRow("top-left-corner") << cell << QPoint(10, 20) << kPen;
    QTest::newRow("last-column-is-x2-minus-1") << cell << QPoint(19, 25) << kPen;
    QTest::newRow("last-row-is-y2-minus-1") << cell << QPoint(15, 29) << kPen;
    QTest::newRow("x2-itself-untouched") << cell << QPoint(20, 25) << kUntouched;
    QTest::newRow("y2-itself-untouched") << cell << QPoint(15, 30) << kUntouched;
    QTest::newRow("inside-filled") << cell << QPoint(11, 21) << kBrush;
    QTest::newRow("inside-far-corner-filled") << cell << QPoint(18, 28) << kBrush;
    QTest::newRow("corners-given-backwards") << QLine(20, 30, 10, 20) << QPoint(11, 21) << kBrush;
    // Columns 10 and 11, rows 20 and 21: the outline takes the four pixels and leaves no inside.
    QTest::newRow("two-by-two-is-all-outline") << QLine(10, 20, 12, 22) << QPoint(11, 21) << kPen;
    // X1 equals X2, so there is no column to draw, though the height is 10.
    QTest::newRow("empty-draws-nothing") << QLine(10, 20, 10, 30) << QPoint(10, 25) << kUntouched;
}
// clang-format on

void CanvasTest::rectangle() {
    QFETCH(QLine, corners);
    QFETCH(QPoint, probe);
    QFETCH(QRgb, expected);

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Color = 0x00C8C8C8;
        canvas.Brush.Color = 0x000000FF;  // red, in 0x00BBGGRR
        canvas.Rectangle(corners.x1(), corners.y1(), corners.x2(), corners.y2());
    }
    QCOMPARE(image.pixel(probe), expected);
}

void CanvasTest::levelColorBlendsPaperTowardsInk_data() {
    QTest::addColumn<TColor>("paper");
    QTest::addColumn<TColor>("ink");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("top");
    QTest::addColumn<TColor>("expected");
    const TColor offWhite = 0x00F5F5F5, black = 0, white = 0x00FFFFFF;
    // Level 0 gives the paper and level top the ink exactly, with no rounding error at either end.
    QTest::newRow("paper-is-level-0") << offWhite << black << 0 << 15 << offWhite;
    QTest::newRow("ink-is-the-top-level") << offWhite << black << 15 << 15 << black;
    QTest::newRow("one-bit-ink") << offWhite << black << 1 << 1 << black;
    // 245 * 8 / 15 = 130.67
    QTest::newRow("7-of-15-rounds-up") << offWhite << black << 7 << 15 << TColor(0x00838383);
    // 255 * 2 / 3 = 170
    QTest::newRow("1-of-3") << white << black << 1 << 3 << TColor(0x00AAAAAA);
    // 255 * 128 / 255, white ink on black paper
    QTest::newRow("light-ink-on-dark-paper") << black << white << 128 << 255 << TColor(0x00808080);
    // red paper, blue ink (0x00BBGGRR): each channel on its own, 127.5 rounded up
    QTest::newRow("channels-apart")
        << TColor(0x000000FF) << TColor(0x00FF0000) << 1 << 2 << TColor(0x00800080);
}

void CanvasTest::levelColorBlendsPaperTowardsInk() {
    QFETCH(TColor, paper);
    QFETCH(TColor, ink);
    QFETCH(int, level);
    QFETCH(int, top);
    QFETCH(TColor, expected);
    QCOMPARE(LevelColor(paper, ink, level, top), expected);
}

QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
