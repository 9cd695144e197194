// What the views share: the document's glyphs as every view lists and draws
// them, the canvas painting a part as it paints the whole, and the drawing
// tools working through their narrow context alone.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "fontmap/FontDepth.h"
#include "tests/support/Glyph.h"
#include "ui/CanvasTools.h"
#include "ui/DocumentGlyphs.h"
#include "ui/FontDocument.h"
#include "ui/GlyphCanvas.h"
#include "ui/ToolContext.h"
#include "ui/toolkit/Colors.h"

using namespace dotsmith;
using namespace dotsmith::ui;
using testing::Rows;

Q_DECLARE_METATYPE(Rows)

namespace {

// A 6 x 5 image map of 'A' to 'Z' whose 'A' stands on the bottom row.
void MakeImageMap(FontDocument& document) {
    document.Font().ApplySettings(6, 5, 65, 90, 0);
    testing::DrawGlyph(document.Font(), 'A', {"..#...", ".#.#..", "#####.", "#...#.", "#...#."});
    document.SelectCode('A');
}

PlacedGlyph GlyphOf(int code, int x, int top, const Rows& rows, int advance) {
    PlacedGlyph glyph;
    glyph.code = code;
    glyph.x = x;
    glyph.top = top;
    glyph.height = static_cast<int>(rows.size());
    glyph.width = static_cast<int>(rows.front().size());
    glyph.advance = advance;
    for (const std::string& row : rows)
        for (const char dot : row) glyph.dots.push_back(dot == '#' ? 1 : 0);
    return glyph;
}

// Two glyphs far apart in Unicode, one reaching below the baseline.
UnicodeFont FontAsItIs() {
    UnicodeFont font;
    font.ascent = 4;
    font.descent = 1;
    font.SetGlyph(GlyphOf(0x416, 0, -3, {"#.#", ".#.", "#.#"}, 4));
    font.SetGlyph(GlyphOf(0x4E00, 1, -1, {"####", "....", "#..#"}, 6));
    return font;
}

// The tools' context with nothing behind it but what a tool asks of it: a
// frame whose top level is top, '#' in rows a dot of it and a hex digit a
// dot of that level, and the ink level ink.
class RecordingContext : public ToolContext {
public:
    explicit RecordingContext(const Rows& rows, int top = 1, int ink = 1)
        : frame_(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())), ink_(ink) {
        frame_.ink = static_cast<std::uint8_t>(top);
        for (int row = 0; row < frame_.height; ++row)
            for (int column = 0; column < frame_.width; ++column) {
                const char dot = rows[row][column];
                frame_.SetLevel(column, row,
                                dot == '#'   ? top
                                : dot == '.' ? 0
                                             : QString(QChar(dot)).toInt(nullptr, 16));
            }
    }
    const GlyphFrame& Frame() const override { return frame_; }
    int InkLevel() const override { return ink_; }
    void BeginDraft(int level) override {
        value_ = level;
        drawn.clear();
        ++begun;
    }
    int PenLevel() const override { return value_; }
    void DrawDraft(const std::vector<CellPoint>& cells) override {
        drawn.insert(drawn.end(), cells.begin(), cells.end());
    }
    void KeepDraft(const QString& text) override { kept.push_back(text); }
    QRect Selection() const override { return selection; }
    void Select(const QRect& cells) override { selection = cells; }
    void MoveSelection(CellPoint by, bool copy) override {
        moved = by;
        copied = copy;
    }

    std::vector<CellPoint> drawn;
    QStringList kept;
    int begun = 0;
    QRect selection;
    CellPoint moved;
    bool copied = false;

private:
    GlyphFrame frame_;
    int ink_;
    int value_ = 0;
};

}  // namespace

class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    void anImageMapsCodesAreItsCellsGlyphs();
    void aFlipReachesTheShownGlyph();
    void aFlipThatMovesTheBaselineMovesEveryGlyph();
    void aRangeChangedBehindTheDocumentIsFollowed();
    void aFontAsItIsIsShownAsItStands();
    void theCanvasPaintsAPartAsItPaintsTheWhole_data();
    void theCanvasPaintsAPartAsItPaintsTheWhole();
    void thePenDrawsThroughItsContextWithoutGaps_data();
    void thePenDrawsThroughItsContextWithoutGaps();
    void aFilledRectangleIsKeptOnceWhole();
    void theSelectToolMovesWhatItPressedInside();
};

void ViewsTest::anImageMapsCodesAreItsCellsGlyphs() {
    FontDocument document;
    MakeImageMap(document);
    const ShownGlyphs shown(document);
    QVERIFY(!shown.Traits().codePoints);
    QCOMPARE(shown.Codes().size(), std::size_t(26));
    QCOMPARE(shown.Codes().front(), 65);
    QCOMPARE(shown.IndexOf('C'), 2);
    QCOMPARE(shown.IndexOf('a'), -1);
    // Cropped to its dots, standing on the bottom row, advancing the cell's width.
    const PlacedGlyph* a = shown.Glyph('A');
    QVERIFY(a);
    QCOMPARE(*a, GlyphOf('A', 0, -4, {"..#..", ".#.#.", "#####", "#...#", "#...#"}, 6));
    const PlacedGlyph* b = shown.Glyph('B');
    QVERIFY(b && b->Empty() && b->advance == 6);
    QVERIFY(!shown.Glyph('a'));
    // The cell: four rows above the baseline's, none below, six columns.
    const GlyphReach reach = shown.Reach();
    QCOMPARE(reach.left, 0);
    QCOMPARE(reach.top, -4);
    QCOMPARE(reach.right, 6);
    QCOMPARE(reach.bottom, 0);
}

void ViewsTest::aFlipReachesTheShownGlyph() {
    FontDocument document;
    MakeImageMap(document);
    ShownGlyphs shown(document);
    QVERIFY(document.FlipCell(5, 0));
    shown.Refresh('A');
    QCOMPARE(*shown.Glyph('A'),
             GlyphOf('A', 0, -4, {"..#..#", ".#.#..", "#####.", "#...#.", "#...#."}, 6));
    QCOMPARE(shown.Glyph('C')->dots.size(), std::size_t(0));  // the others stay as they were
}

void ViewsTest::aFlipThatMovesTheBaselineMovesEveryGlyph() {
    FontDocument document;
    MakeImageMap(document);
    // 'B' ends a row above 'A': on the tie the capitals stand on the lower row.
    testing::DrawGlyph(document.Font(), 'B', {"####..", "#...#.", "####..", "#...#."});
    ShownGlyphs shown(document);
    QCOMPARE(shown.Glyph('B')->top, -4);
    QVERIFY(document.FlipCell(0, 4));
    shown.Refresh('A');
    QCOMPARE(shown.Reach().top, -4);  // one of its dots is still on the bottom row
    QVERIFY(document.FlipCell(4, 4));
    shown.Refresh('A');
    // Both end on row 3 now, which every glyph stands on, 'B' unchanged among them.
    QCOMPARE(shown.Reach().top, -3);
    QCOMPARE(shown.Reach().bottom, 1);
    QCOMPARE(shown.Glyph('B')->top, -3);
    QCOMPARE(*shown.Glyph('A'), GlyphOf('A', 0, -3, {"..#..", ".#.#.", "#####", "#...#"}, 6));
    QCOMPARE(document.CurrentFrame().baselineRow, 3);  // where the editor's draft stands
}

void ViewsTest::aRangeChangedBehindTheDocumentIsFollowed() {
    FontDocument document;
    MakeImageMap(document);
    const ShownGlyphs shown(document);
    QCOMPARE(shown.Codes().size(), std::size_t(26));
    document.Font().ApplySettings(6, 5, 48, 57, 0);
    QCOMPARE(shown.Codes().front(), 48);
    QCOMPARE(shown.Codes().size(), std::size_t(10));
    QVERIFY(!shown.Glyph('A'));
}

void ViewsTest::aFontAsItIsIsShownAsItStands() {
    FontDocument document;
    MakeImageMap(document);
    ShownGlyphs shown(document);
    const UnicodeFont font = FontAsItIs();
    document.OpenGlyphs(font, DocumentKind::Bdf, QStringLiteral("two.bdf"));
    shown.Refresh();
    QVERIFY(shown.Traits().codePoints);
    QVERIFY(shown.Traits().ownAdvances);
    QCOMPARE(shown.Codes(), (std::vector<int>{0x416, 0x4E00}));
    QCOMPARE(shown.IndexOf(0x4E00), 1);
    QCOMPARE(shown.IndexOf(0x417), -1);
    QCOMPARE(*shown.Glyph(0x4E00), *font.Glyph(0x4E00));
    QVERIFY(!shown.Glyph('A'));  // the image map's glyphs are not the document's now
    // From the font's top row (three above the baseline's) to its lowest, one below.
    QCOMPARE(shown.Reach().top, -3);
    QCOMPARE(shown.Reach().bottom, 1);
    QCOMPARE(shown.Reach().right, 6);
}

void ViewsTest::theCanvasPaintsAPartAsItPaintsTheWhole_data() {
    QTest::addColumn<bool>("asItIs");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<bool>("focused");  // the cell cursor shows
    QTest::addColumn<bool>("grey");     // the font as it is at 4 bits, its dots of several levels
    QTest::newRow("image-map") << false << QRect() << false << false;
    QTest::newRow("image-map-selection") << false << QRect(1, 1, 3, 2) << false << false;
    QTest::newRow("image-map-cursor") << false << QRect(0, 0, 2, 2) << true << false;
    QTest::newRow("as-it-is-selection") << true << QRect(0, 1, 4, 3) << false << false;
    QTest::newRow("grey-selection") << true << QRect(0, 1, 4, 3) << false << true;
}

void ViewsTest::theCanvasPaintsAPartAsItPaintsTheWhole() {
    QFETCH(bool, asItIs);
    QFETCH(QRect, selection);
    QFETCH(bool, focused);
    QFETCH(bool, grey);
    FontDocument document;
    MakeImageMap(document);
    UnicodeFont font = FontAsItIs();
    if (grey) {
        font = AtDepth(font, 4);
        PlacedGlyph zhe = *font.Glyph(0x416);
        zhe.dots = {5, 0, 9, 0, 15, 0, 3, 0, 12};
        QVERIFY(font.SetGlyph(zhe).empty());
    }
    if (asItIs) document.OpenGlyphs(font, DocumentKind::Bdf, QStringLiteral("two.bdf"));
    GlyphCanvas canvas(document);
    canvas.SetZoom(10);
    document.SetSelection(selection);
    if (focused) {
        canvas.show();
        QApplication::setActiveWindow(&canvas);
        QVERIFY(QTest::qWaitForWindowActive(&canvas));
        canvas.setFocus();
        QTest::keyClick(&canvas, Qt::Key_Right);  // the cursor off the corner, over the outlines
        QVERIFY(canvas.hasFocus());
        QVERIFY(canvas.Cursor() == (CellPoint{1, 0}));
    }
    QImage whole(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::black);
    canvas.render(&whole);
    // Tiles that cut cells, outlines and their dashes anywhere.
    QImage tiled(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    tiled.fill(Qt::black);
    constexpr int kTile = 7;
    for (int y = 0; y < canvas.height(); y += kTile)
        for (int x = 0; x < canvas.width(); x += kTile)
            canvas.render(&tiled, QPoint(x, y), QRegion(x, y, kTile, kTile));
    QCOMPARE(tiled, whole);
    if (grey) {
        // The level-5 dot of the glyph's top-left corner, in its grey.
        const FontMap& colours = document.Font();
        const GlyphFrame& frame = canvas.Frame();
        const QPoint dot = canvas.CellCentre({frame.originColumn, frame.baselineRow - 3});
        QCOMPARE(QColor(whole.pixel(dot)),
                 ToQColor(LevelColor(colours.OffColor(), colours.OnColor(), 5, 15)));
    }
}

void ViewsTest::thePenDrawsThroughItsContextWithoutGaps_data() {
    QTest::addColumn<Rows>("glyph");
    QTest::addColumn<int>("top");  // the font's top level
    QTest::addColumn<int>("ink");  // the level chosen
    QTest::addColumn<int>("drawn");
    QTest::newRow("on-a-clear-cell-sets") << Rows{"......", "......", "......"} << 1 << 1 << 1;
    QTest::newRow("on-a-dot-clears") << Rows{"#.....", "......", "......"} << 1 << 1 << 0;
    QTest::newRow("grey-on-paper-draws-the-level")
        << Rows{"......", "......", "......"} << 15 << 7 << 7;
    QTest::newRow("grey-on-another-level-draws-the-level")
        << Rows{"3.....", "......", "......"} << 15 << 7 << 7;
    QTest::newRow("grey-on-full-ink-draws-the-level")
        << Rows{"#.....", "......", "......"} << 15 << 7 << 7;
    QTest::newRow("grey-on-the-same-level-clears")
        << Rows{"7.....", "......", "......"} << 15 << 7 << 0;
}

void ViewsTest::thePenDrawsThroughItsContextWithoutGaps() {
    QFETCH(Rows, glyph);
    QFETCH(int, top);
    QFETCH(int, ink);
    QFETCH(int, drawn);
    RecordingContext context(glyph, top, ink);
    const auto pen = ToolOf(ToolId::Pen).make();
    pen->Press(context, {0, 0}, true);
    pen->Move(context, {5, 2}, {5, 2}, {});  // one event far from the last
    pen->Release(context, {});
    QCOMPARE(context.PenLevel(), drawn);
    QCOMPARE(context.kept, QStringList{QStringLiteral("Pen")});
    // From the pressed cell to the pointer's, each cell beside the one before.
    QVERIFY(context.drawn.size() >= 6);
    QVERIFY(context.drawn.front() == (CellPoint{0, 0}));
    QVERIFY(context.drawn.back() == (CellPoint{5, 2}));
    for (std::size_t i = 1; i < context.drawn.size(); ++i) {
        const CellPoint a = context.drawn[i - 1], b = context.drawn[i];
        QVERIFY2(std::max(std::abs(a.column - b.column), std::abs(a.row - b.row)) == 1,
                 qPrintable(QStringLiteral("a gap after cell %1").arg(i - 1)));
    }
}

void ViewsTest::aFilledRectangleIsKeptOnceWhole() {
    RecordingContext context({"......", "......", "......", "......"});
    const auto rectangle = ToolOf(ToolId::Rectangle).make();
    rectangle->Press(context, {1, 0}, true);
    rectangle->Move(context, {2, 1}, {2, 1}, {});
    rectangle->Move(context, {4, 2}, {4, 2}, {});
    rectangle->Release(context, Qt::ShiftModifier);  // Shift as it is released fills it
    QCOMPARE(context.kept.size(), 1);
    // Only the last shape: every move drew it again from the start.
    std::vector<CellPoint> cells = context.drawn;
    std::sort(cells.begin(), cells.end(), [](CellPoint a, CellPoint b) {
        return std::make_pair(a.row, a.column) < std::make_pair(b.row, b.column);
    });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    QCOMPARE(cells.size(), std::size_t(4 * 3));
    QVERIFY(cells.front() == (CellPoint{1, 0}));
    QVERIFY(cells.back() == (CellPoint{4, 2}));
    QCOMPARE(context.PenLevel(), 1);
}

void ViewsTest::theSelectToolMovesWhatItPressedInside() {
    RecordingContext context({"......", "......", "......"});
    const auto select = ToolOf(ToolId::Select).make();
    select->Press(context, {1, 0}, true);
    select->Move(context, {3, 1}, {3, 1}, {});
    select->Release(context, {});
    QCOMPARE(context.selection, QRect(1, 0, 3, 2));
    QVERIFY(context.kept.isEmpty());  // a selection is no step
    select->Press(context, {2, 1}, true);
    select->Move(context, {4, 2}, {4, 2}, {});
    select->Release(context, Qt::ControlModifier);
    QVERIFY(context.moved == (CellPoint{2, 1}));
    QVERIFY(context.copied);
    QCOMPARE(context.selection, QRect(1, 0, 3, 2));  // the context moves it, not the tool
}

QTEST_MAIN(ViewsTest)
#include "ViewsTest.moc"
