// A font a command has read, as the one font model, and what it knows of
// itself by the kind of file it came from: how it describes itself, how it
// differs from another, what it is written back as.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "fontimport/FontDocument.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "fontmap/UnicodeFontText.h"

namespace dotsmith::cli {

class Document {
public:
    Document() = default;
    // A font kept as it is, read from a file whose name says kind (an
    // ImageMap for a font file of another kind, which is written only to a
    // BDF or .hex name).
    Document(UnicodeFont font, DocumentKind kind);
    // An image map: its glyphs as ImageMapFont gives them, its store beside them.
    explicit Document(std::unique_ptr<FontMap> imageMap);

    // Every font's glyphs.
    UnicodeFont font;

    // The image map's store (its hidden 32 x 32 cells, its settings, its
    // code page of codes 0 to 255), or null for a font of any other kind: the
    // one question a command asks where only an image map's cells serve.
    const FontMap* ImageMap() const { return imageMap_.get(); }
    FontMap* ImageMap() { return imageMap_.get(); }
    // After the store is changed through ImageMap(): its glyphs follow it.
    void ImageMapEdited();

    // The kind of file it was read as, which it is written back as unless
    // told otherwise.
    DocumentKind Kind() const { return kind_; }

    // info's lines: the size and range of an image map, its DATA bytes and
    // what each firmware format takes; a font's description otherwise.
    QString Figures() const;

    // What differs from other, written piece by piece; false when nothing
    // does. Two image maps compare cell by cell, hidden dots and settings
    // counting; anything else glyph by glyph, as the one font model holds them.
    bool Diff(const Document& other, const TextSink& write) const;

private:
    DocumentKind kind_ = DocumentKind::ImageMap;
    std::unique_ptr<FontMap> imageMap_;
};

}  // namespace dotsmith::cli
