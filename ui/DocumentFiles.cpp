/*
 * Converts between Qt's paths and strings and the standard ones the font readers and writers use,
 * passing failures back as text in which empty means success.
 */
#include "DocumentFiles.h"

#include <QFile>

#include "fileio/ImageMapFile.h"
#include "fontimport/FontFile.h"
#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"

namespace dotsmith::ui {

DocumentKind KindOfFileName(const QString& path) {
    return DocumentKindOfPath(QFile::encodeName(path).toStdString());
}

OpenedFont ReadFontAsIs(const QString& path) {
    DocumentRead read =
        ReadFontDocumentFile(QFile::encodeName(path).toStdString(), KindOfFileName(path));
    return {QString::fromStdString(read.error), std::move(read.font)};
}

QString WriteFontAsIs(const QString& path, const UnicodeFont& font, DocumentKind kind) {
    std::string error;
    // The whole text is made in memory before the file is touched, so a font that cannot be
    // written as kind returns its error and leaves the file alone.
    const std::string text = WriteFontDocument(font, kind, error);
    if (!error.empty()) return QString::fromStdString(error);
    const FileResult result = WriteFileWhole(path, QByteArray::fromStdString(text));
    if (result.status == FileStatus::CannotOpen) return QStringLiteral("it cannot be opened");
    if (!result.ok()) return QStringLiteral("it cannot be written whole");
    return QString();
}

UnicodeFont GlyphsOfImageMap(const FontMap& font) {
    std::string why;
    // why is dropped: only the row is used here.
    return FromFontMap(font, RangeCodes(font), DefaultBaselineRow(font, why), Latin1ToUnicode);
}

}  // namespace dotsmith::ui
