// Copy, Cut and Paste of the current glyph, or of the glyph editor's
// selection while that window is active and holds one. The clipboard holds
// the picture as text (rows of '#' and '.') and, beside it, kGlyphMimeType
// with its exact size.
#pragma once

#include <QString>
#include <functional>

#include "ui/FontDocument.h"

namespace dotsmith::ui {

class GlyphCanvas;

class GlyphClipboard {
public:
    static inline const QString kGlyphMimeType = QStringLiteral("application/x-dotsmith-glyph");

    // selection gives the canvas whose selection the keys work on, or null
    // when they work on the whole glyph.
    GlyphClipboard(FontDocument& document, std::function<GlyphCanvas*()> selection)
        : document_(document), selection_(std::move(selection)) {}

    void Copy();
    // Copies, then clears what was copied as one step.
    void Cut();
    // The clipboard's picture replaces the current glyph, or lies over the
    // selection from its top-left corner; a clipboard holding no picture
    // changes nothing.
    void Paste();

private:
    FontDocument& document_;
    std::function<GlyphCanvas*()> selection_;
};

}  // namespace dotsmith::ui
