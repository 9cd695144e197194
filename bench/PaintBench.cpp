// A full repaint of the 32 x 32 grid (1024 cells) against one fill of the
// same area, both through Qt's repaint on an offscreen window; a flip with
// the Font window open against one without it; a full paint of the Font
// window against a full repaint of the grid, and over GNU Unifont's 57,086
// glyphs against over 256, and of its table's part in view alone over each;
// the glyph editor's pen and paint, also on a glyph of 255 x 255 dots, of one
// bit and of 8 bits a dot against it.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include "bench/RatioReporter.h"
#include "fileio/ImageMapFile.h"
#include "fontimport/FontDocument.h"
#include "fontmap/UnicodeFont.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/Main.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/UserDialogs.h"

namespace {

using namespace dotsmith;
using namespace dotsmith::ui;

// Until the window is on screen, a repaint draws nothing.
void WaitUntilExposed(QWidget& window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class NoDialogs : public UserDialogs {
public:
    bool ExecuteFileDialog(QWidget*, TFileDialog&) override { return false; }
    void MessageBox(QWidget*, const QString&, const QString&, unsigned) override {}
    SaveAnswer AskToSave(QWidget*, const QString&, const QString&) override {
        return SaveAnswer::Discard;
    }
    ui::RecoverAnswer AskToRecover(QWidget*, const QString&, const QString&) override {
        return ui::RecoverAnswer::Discard;
    }
    std::optional<QString> AskText(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    bool AskToReplace(QWidget*, const QString&, const QString&) override { return false; }
    bool ExecuteDialog(QDialog&) override { return false; }
};

class FilledBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(245, 245, 245));
    }
};

void BM_RepaintFullGrid(benchmark::State& state) {
    NoDialogs dialogs;
    TMainForm form(dialogs);
    WaitUntilExposed(form);  // showing sets the font's defaults
    form.Font().ApplySettings(32, 32, 0, 255, 0);
    form.ApplyLayout();
    form.Font().InvertChar();
    for (auto _ : state) form.Box->repaint();
}

// A font of 256 codes of 16 x 16 with a few dots in each; "e" current, which
// the Font window's sample line shows.
void ShowSixteenBySixteen(TMainForm& form) {
    WaitUntilExposed(form);
    FontMap& font = form.Font();
    font.ApplySettings(16, 16, 0, 255, 0);
    for (int code = 0; code < kCodeCount; ++code)
        for (int i = 0; i < 16; ++i) font.SetCell(code, (code + i * 5) % 16, i, 1);
    form.ApplyLayout();
    form.SelectCode('e');
}

// One click's flip and everything it then paints, also what waits in the event queue.
void Flip(TMainForm& form) {
    form.BoxMouseDown(3, 3);
    QCoreApplication::processEvents();
}

void BM_FlipWithoutTheFontWindow(benchmark::State& state) {
    NoDialogs dialogs;
    TMainForm form(dialogs);
    ShowSixteenBySixteen(form);
    for (auto _ : state) Flip(form);
}

void BM_FlipWithTheFontWindowOpen(benchmark::State& state) {
    NoDialogs dialogs;
    TMainForm form(dialogs);
    ShowSixteenBySixteen(form);
    WaitUntilExposed(*form.ShowFontWindow());
    for (auto _ : state) Flip(form);
}

// Every widget of the window painted, into an image of its size: a repaint of
// the window alone leaves out what lies in its scroll areas.
void PaintWhole(benchmark::State& state, QWidget& window) {
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) window.render(&image);
}

// The Font window at 700 x 1100 over 256 codes of 16 x 16 (every one in
// view) or over GNU Unifont, for paint to measure.
enum class Shown { SixteenBySixteen, Unifont };
void OverTheFontWindow(benchmark::State& state, Shown shown,
                       void (*paint)(benchmark::State&, FontWindow&)) {
    NoDialogs dialogs;
    TMainForm form(dialogs);
    if (shown == Shown::SixteenBySixteen) {
        ShowSixteenBySixteen(form);
    } else {
        WaitUntilExposed(form);
        form.OpenDropped(QStringLiteral("/usr/share/unifont/unifont.hex"));
        if (!form.Document().HoldsGlyphs()) return state.SkipWithError("unifont.hex did not open");
    }
    FontWindow* window = form.ShowFontWindow();
    window->resize(700, 1100);
    WaitUntilExposed(*window);
    paint(state, *window);
}

void PaintWindow(benchmark::State& state, FontWindow& window) {
    PaintWhole(state, window);
}

void BM_FullPaintOfTheFontWindow(benchmark::State& state) {
    OverTheFontWindow(state, Shown::SixteenBySixteen, PaintWindow);
}

// The part of the window's table in view painted, without the window's
// other widgets: what the table costs apart from the scroll bar a long font
// brings.
void PaintTableInView(benchmark::State& state, FontWindow& window) {
    const QRect view(window.Table->mapFrom(window.TableArea->viewport(), QPoint(0, 0)),
                     window.TableArea->viewport()->size());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) window.Table->render(&image, QPoint(), QRegion(view));
}

void BM_PaintOfTheGlyphTable(benchmark::State& state) {
    OverTheFontWindow(state, Shown::SixteenBySixteen, PaintTableInView);
}

void BM_FillReference(benchmark::State& state) {
    QWidget window;
    auto* box = new FilledBox;
    box->setParent(&window);
    box->setGeometry(3, 3, 320, 320);
    window.resize(480, 342);
    WaitUntilExposed(window);
    for (auto _ : state) box->repaint();
}

// One pen-drag event that crosses four cells at 24 pixels a cell, with all it
// paints: the stroke goes back and forth along a row.
void BM_GlyphEditorPenDragEvent(benchmark::State& state) {
    NoDialogs dialogs;
    TMainForm form(dialogs);
    ShowSixteenBySixteen(form);
    GlyphEditor* editor = form.ShowGlyphEditor();
    WaitUntilExposed(*editor);
    GlyphCanvas* canvas = editor->Canvas;
    canvas->SetZoom(24);
    const auto send = [&](QEvent::Type type, int column) {
        const QPointF at = canvas->CellCentre({column, 2});
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, 0);
    int column = 0;
    for (auto _ : state) {
        column = column == 0 ? 4 : 0;
        send(QEvent::MouseMove, column);
        QCoreApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, column);
}

// A full paint of the glyph editor's window at 48 pixels a cell.
void BM_GlyphEditorFullPaint(benchmark::State& state) {
    NoDialogs dialogs;
    TMainForm form(dialogs);
    ShowSixteenBySixteen(form);
    GlyphEditor* editor = form.ShowGlyphEditor();
    editor->Canvas->SetZoom(48);
    WaitUntilExposed(*editor);
    for (auto _ : state) editor->repaint();
}

// The same window size as above, over GNU Unifont: only the cells in view are painted.
void BM_FullPaintOfTheFontWindowOverUnifont(benchmark::State& state) {
    OverTheFontWindow(state, Shown::Unifont, PaintWindow);
}

void BM_PaintOfTheGlyphTableOverUnifont(benchmark::State& state) {
    OverTheFontWindow(state, Shown::Unifont, PaintTableInView);
}

// A font of one glyph of 255 x 255 dots, a checkerboard of runs of three,
// open in the glyph editor at 4 pixels a cell. At 8 bits a dot each run is
// of another level than the one before, every level at once: the most
// colours a paint can meet.
struct LargestGlyph {
    explicit LargestGlyph(int depth = 1) : form(dialogs) {
        UnicodeFont font;
        font.ascent = 255;
        font.depth = depth;
        PlacedGlyph glyph;
        glyph.code = 'A';
        glyph.width = glyph.height = glyph.advance = 255;
        glyph.top = -254;
        glyph.dots.resize(255 * 255);
        for (std::size_t i = 0; i < glyph.dots.size(); ++i)
            glyph.dots[i] = static_cast<std::uint8_t>((i / 3) % 2 == 0 ? 0
                                                      : depth == 1     ? 1
                                                                   : 1 + (i / 6) % TopLevel(depth));
        font.SetGlyph(glyph);
        std::string error;
        const QString path = folder.filePath(QStringLiteral("largest.bdf"));
        WriteFileWhole(
            path, QByteArray::fromStdString(WriteFontDocument(font, DocumentKind::Bdf, error)));
        WaitUntilExposed(form);
        form.OpenDropped(path);
        editor = form.ShowGlyphEditor();
        editor->Canvas->SetZoom(4);
        editor->resize(1100, 1100);
        WaitUntilExposed(*editor);
    }
    NoDialogs dialogs;
    QTemporaryDir folder;
    TMainForm form;
    GlyphEditor* editor = nullptr;
};

void PenDragAt255(benchmark::State& state, int depth) {
    LargestGlyph largest(depth);
    GlyphCanvas* canvas = largest.editor->Canvas;
    const auto send = [&](QEvent::Type type, int column) {
        const QPointF at = canvas->CellCentre({column, 100});
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, 100);
    int column = 100;
    for (auto _ : state) {
        column = column == 100 ? 104 : 100;
        send(QEvent::MouseMove, column);
        QCoreApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, column);
}

void BM_GlyphEditorPenDragEventAt255(benchmark::State& state) {
    PenDragAt255(state, 1);
}

void BM_GlyphEditorPenDragEventAt255Grey(benchmark::State& state) {
    PenDragAt255(state, 8);
}

void BM_GlyphEditorFullPaintAt255(benchmark::State& state) {
    LargestGlyph largest;
    for (auto _ : state) largest.editor->Canvas->repaint();
}

void BM_GlyphEditorFullPaintAt255Grey(benchmark::State& state) {
    LargestGlyph largest(8);
    for (auto _ : state) largest.editor->Canvas->repaint();
}

BENCHMARK(BM_RepaintFullGrid);
BENCHMARK(BM_FullPaintOfTheFontWindowOverUnifont);
BENCHMARK(BM_GlyphEditorPenDragEventAt255);
BENCHMARK(BM_GlyphEditorFullPaintAt255);
BENCHMARK(BM_GlyphEditorPenDragEventAt255Grey);
BENCHMARK(BM_GlyphEditorFullPaintAt255Grey);
BENCHMARK(BM_FillReference);
BENCHMARK(BM_FlipWithoutTheFontWindow);
BENCHMARK(BM_FlipWithTheFontWindowOpen);
BENCHMARK(BM_FullPaintOfTheFontWindow);
BENCHMARK(BM_GlyphEditorPenDragEvent);
BENCHMARK(BM_GlyphEditorFullPaint);
BENCHMARK(BM_PaintOfTheGlyphTable);
BENCHMARK(BM_PaintOfTheGlyphTableOverUnifont);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return dotsmith::bench::RunWithRatios(
        argc, argv,
        {{"BM_RepaintFullGrid", "BM_FillReference", 30.0},
         {"BM_FlipWithTheFontWindowOpen", "BM_FlipWithoutTheFontWindow", 2.0},
         {"BM_FullPaintOfTheFontWindow", "BM_RepaintFullGrid", 10.0},
         // The glyph editor.
         {"BM_GlyphEditorPenDragEvent", "BM_FlipWithoutTheFontWindow", 3.0},
         {"BM_GlyphEditorFullPaint", "BM_RepaintFullGrid", 10.0},
         // Fonts beyond the image map's box.
         {"BM_FullPaintOfTheFontWindowOverUnifont", "BM_FullPaintOfTheFontWindow", 1.2},
         {"BM_PaintOfTheGlyphTableOverUnifont", "BM_PaintOfTheGlyphTable", 1.2},
         {"BM_GlyphEditorPenDragEventAt255", "BM_FlipWithoutTheFontWindow", 3.0},
         {"BM_GlyphEditorFullPaintAt255", "BM_RepaintFullGrid", 10.0},
         // Grey levels.
         {"BM_GlyphEditorPenDragEventAt255Grey", "BM_GlyphEditorPenDragEventAt255", 1.5},
         {"BM_GlyphEditorFullPaintAt255Grey", "BM_GlyphEditorFullPaintAt255", 1.5}});
}
