// The glyph editor's drawing area: the current glyph of the document at any
// zoom, with the drawing tools, a cell cursor for the keyboard, a
// rectangular selection, mirror drawing and guides (the baseline row, the
// ink box and, for a font as it is, the origin and the advance). Every change
// goes to the document as one undo step; while a drag lasts, the preview
// shows what it will set.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/GlyphDrawing.h"
#include "fontmap/GlyphFrame.h"
#include "ui/CanvasTools.h"
#include "ui/DocumentGlyphs.h"
#include "ui/ToolContext.h"

namespace dotsmith::ui {

class FontDocument;

// The tools reach the canvas through its ToolContext alone.
class GlyphCanvas : public QWidget, private ToolContext {
    Q_OBJECT
public:
    using Tool = ToolId;
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 48;

    explicit GlyphCanvas(FontDocument& document, QWidget* parent = nullptr);
    ~GlyphCanvas() override;

    // The selection is dropped when another tool is chosen.
    void SetTool(Tool tool);
    Tool CurrentTool() const { return toolId_; }
    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    CellPoint Cursor() const { return cursor_; }
    // The cell under the pointer, while it is over the glyph.
    std::optional<CellPoint> Pointer() const { return pointer_; }
    // The glyph as it is drawn: the frame's cells, the cursor's place.
    const GlyphFrame& Frame() const override;
    // The frame as a drag in progress will leave it.
    const GlyphFrame& ShownFrame() const;

    // The level the tools draw (InkLevel), kept from 0 to the frame's ink
    // (TopInkLevel), and at 1 in a font of one bit; a font of another depth
    // starts again at full ink. StepInkLevel moves it by steps towards ink
    // (towards paper, below 0); PickInkLevel takes a cell's level.
    void SetInkLevel(int level);
    int InkLevel() const override { return inkLevel_; }
    int TopInkLevel() const { return frame_.ink; }
    void StepInkLevel(int steps);
    void PickInkLevel(CellPoint cell);

    // A stroke draws its mirror too: across the vertical axis through the
    // glyph's body, and across the horizontal one.
    void SetMirror(bool leftRight, bool topBottom);
    bool MirrorsLeftRight() const { return mirrorLeftRight_; }
    bool MirrorsTopBottom() const { return mirrorTopBottom_; }

    // Another glyph shown faint under the current one (E under É), or none;
    // the onion skin is the code before the current one, whichever that is.
    void SetReference(std::optional<int> code);
    void SetOnionSkin(bool on);
    bool OnionSkin() const { return onionSkin_; }

    // The rows of the guides on the frame: the font's ascent, the capitals'
    // height (H's top) and the x-height (x's top), each where it is known.
    struct Guides {
        std::optional<int> ascent;
        std::optional<int> capHeight;
        std::optional<int> xHeight;
    };
    const Guides& GuideRows() const { return guides_; }

    // The selected cells, or an empty rectangle: the document's selection.
    QRect Selection() const override;
    // Selects every cell in use; clears or fills the selection's dots (one step).
    void SelectAll();
    void DeleteSelection();
    void FillSelection();
    // The selection's rows, '#' a dot and '.' a clear cell.
    std::vector<std::string> SelectionRows() const;
    // The selection becomes the cells from its top-left corner that rows cover.
    void SelectPasted(const std::vector<std::string>& rows);
    // The pixel at the centre of a cell, for tests and for the cursor.
    QPoint CellCentre(CellPoint cell) const;

    QSize sizeHint() const override;

public slots:
    // The document changed: the frame and its guides are found again, and all of it painted.
    void Refresh();

signals:
    void CursorMoved();
    // The pointer went to another cell, or off the glyph.
    void PointerMoved();
    // The glyph shown changed: another glyph, or its size.
    void PreviewChanged();
    void ZoomChanged();
    // The ink level or the font's levels changed.
    void InkLevelChanged();
    // The frame grew or shrank about the same glyph: its cells now stand by
    // pixels further right and down on the canvas.
    void FrameMoved(QPoint by);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The tools' context: a draft the views show, kept as one step.
    void BeginDraft(int level) override;
    int PenLevel() const override { return value_; }
    void DrawDraft(const std::vector<CellPoint>& cells) override;
    void KeepDraft(const QString& text) override;
    void Select(const QRect& cells) override;
    void MoveSelection(CellPoint by, bool copy) override;
    void DropSelection();
    // The cells the canvas shows: the frame's, or a whole store of cells.
    QSize GridCells() const;

    // The cell under a pixel, kept within the frame when clamp is set; else
    // nothing outside it.
    std::optional<CellPoint> CellAt(QPoint pixel, bool clamp) const;
    QRect CellsRect(const std::vector<CellPoint>& cells) const;
    void SetCells(const QString& text, const std::vector<CellPoint>& cells, int level);
    void MoveCursor(int columns, int rows, bool select);
    std::vector<CellPoint> SelectionCells() const;
    std::vector<CellPoint> WithMirrors(const std::vector<CellPoint>& cells) const;

    FontDocument& document_;
    ToolId toolId_ = ToolId::Pen;
    std::unique_ptr<CanvasTool> tool_;
    int zoom_ = 24;
    DocumentTraits traits_;
    // The current glyph, kept until the document says it changed; a whole
    // store's (1 KB at most) is read again each time, as its cells are the font's own.
    mutable GlyphFrame frame_;
    int shownCode_ = 0;  // the code whose frame is shown
    CellPoint cursor_;
    CellPoint anchor_;  // where a keyboard selection started
    std::optional<CellPoint> pointer_;
    bool pressed_ = false;
    // The cells a drag sets, by row, and their value.
    std::vector<std::uint8_t> preview_;
    bool previewing_ = false;
    GlyphFrame* draft_ = nullptr;  // the document's, while previewing
    int value_ = 1;
    int inkLevel_ = 1;
    bool mirrorLeftRight_ = false;
    bool mirrorTopBottom_ = false;
    // The ink box, found once a change rather than at every paint: a pen
    // stroke repaints a few cells an event (bench: BM_GlyphEditorPenDragEvent).
    mutable std::optional<QRect> ink_;
    std::optional<int> reference_;
    bool onionSkin_ = false;
    GlyphFrame referenceFrame_;  // empty without a reference
    Guides guides_;
    mutable bool guidesStale_ = false;  // a store's cells changed behind the document
    // The advance marker being dragged (a font as it is): the column it is at.
    std::optional<int> advanceDrag_;
    // Whether a pixel lies on the advance marker, which a press then drags.
    bool OnAdvance(QPoint pixel) const;
    void FindReferenceAndGuides();
};

}  // namespace dotsmith::ui
