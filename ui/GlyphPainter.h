// The one way a glyph is drawn, at any zoom: as the editor's grid of outlined
// cells, or as plain dots for the font window's pictures and sample line.
// A grey dot is drawn as a display shows it, between OffColor and OnColor.
#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>

#include "fontmap/FontMap.h"
#include "fontmap/GlyphFrame.h"
#include "fontmap/PlacedGlyph.h"

namespace dotsmith::ui {

enum class GlyphLook {
    Grid,  // every cell a square outlined in GridColor, filled OnColor or OffColor
    Dots,  // only the dots, filled OnColor (a grey one blended from OffColor), over what lies
           // beneath
};

// Draws the cells of code's corner in use that meet area, the cell (0, 0) at
// origin, each zoom pixels square. Painting only what meets area keeps a
// one-cell repaint cheap.
void PaintGlyph(QPainter& painter, const FontMap& font, int code, QPoint origin, int zoom,
                GlyphLook look, const QRect& area);
// The dots of a glyph of a font of depth placed against the cursor, whose
// cell (0, 0) lies at cursor; in the colours of colours.
void PaintPlaced(QPainter& painter, const PlacedGlyph& glyph, int depth, const FontMap& colours,
                 QPoint cursor, int zoom, const QRect& area);
// The same for a frame's cells (their top level the frame's ink), in the colours of colours.
void PaintFrame(QPainter& painter, const GlyphFrame& frame, const FontMap& colours, QPoint origin,
                int zoom, GlyphLook look, const QRect& area);

}  // namespace dotsmith::ui
