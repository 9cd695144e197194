// What the editor's windows ask of the document whatever kind of file it
// holds, over the document's own calls: each answer for an image map and for
// a font as it is lives here once, so no window branches on the kind.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/GlyphFrame.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

// Whether the document stands in one cell with its settings, as an image map
// does: the character box, Config, Import and Rotate serve such a document
// alone; a font as it is keeps each glyph at its own size.
bool HasFixedCell(const FontDocument& document);

// Makes code current: in an image map limited to its range; in a font as it
// is any code point, one it lacks added as a step.
void MakeCurrent(FontDocument& document, int code);

// After a file opens: an image map at its range's first code; a font as it
// is stays at the code it opened at.
void StartAtFirstCode(FontDocument& document);

// The code that step leads to from current among codes (in order): the next
// (1), the previous (-1), the first (below -1) or the last (above 1);
// nothing past either end or among no codes. A current code beyond an
// end steps onto that end.
std::optional<int> StepAmong(const std::vector<int>& codes, int current, int step);

// The extension the document is saved under unless the user types another.
QString SavedExtension(const FontDocument& document);

// Runs edit on the current glyph after clearing it, as one step. An image
// map's code loses the cells it hides beyond the corner in use too, as its
// Clear has always cleared them.
void EditFromClear(FontDocument& document, const QString& text,
                   const std::function<void(GlyphFrame&)>& edit = {});

// The current glyph as text: its rows of '#' and '.', an image map's under
// its code's label as ShowCharacters writes it.
std::string PictureOfCurrent(const FontDocument& document);

// A glyph as the glyph editor's status names it: an image map's code in
// decimal and hexadecimal with its cell's size (one for every code); a font
// as it is names the code point and gives the glyph's own advance.
// An image map's code in hexadecimal as every window names it: "0xC5".
QString HexCode(int code);

struct GlyphCaption {
    QString name;
    QString size;
};
GlyphCaption CaptionOf(const FontDocument& document, int code, const GlyphFrame& frame);

// What a file dropped on the editor does: a BDF or .hex font opens as it is,
// an image map loads, any other font file imports.
enum class DroppedFile { Opens, Loads, Imports };
DroppedFile WhatDropDoes(const QString& name);

}  // namespace dotsmith::ui
