// Fonts as they are (BDF and .hex files) on disk, for the editor: read
// whole, written whole or not at all, each failure a sentence for the user.
#pragma once

#include <QString>

#include "fontimport/FontDocument.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

struct OpenedFont {
    QString error;  // empty when the font was read
    UnicodeFont font;
};

// The document a file name asks for, by its extension.
DocumentKind KindOfFileName(const QString& path);
// The BDF or .hex font at path, as its extension names it.
OpenedFont ReadFontAsIs(const QString& path);
// The font as a file of kind; the error, or an empty string when written.
QString WriteFontAsIs(const QString& path, const UnicodeFont& font, DocumentKind kind);
// The image map's range as a font as it is: Latin-1 characters on the
// export's baseline row.
UnicodeFont GlyphsOfImageMap(const FontMap& font);

}  // namespace dotsmith::ui
