#include "DocumentFiles.h"

#include <QFile>

#include "fileio/ImageMapFile.h"
#include "fontimport/FontFile.h"
#include "formats/gfx/GfxExport.h"

namespace dotsmith::ui {

DocumentKind KindOfFileName(const QString& path) {
    return DocumentKindOfPath(QFile::encodeName(path).toStdString());
}

OpenedFont ReadFontAsIs(const QString& path) {
    OpenedFont opened;
    const FontBytes file = ReadFontFile(QFile::encodeName(path).toStdString());
    std::string error = file.error;
    if (error.empty()) error = KindMismatch(file.data, KindOfFileName(path));
    if (error.empty()) {
        DocumentRead read = ReadFontDocument(file.data, {});
        error = read.error;
        opened.font = std::move(read.font);
    }
    opened.error = QString::fromStdString(error);
    return opened;
}

QString WriteFontAsIs(const QString& path, const UnicodeFont& font, DocumentKind kind) {
    std::string error;
    const std::string text = WriteFontDocument(font, kind, error);
    if (!error.empty()) return QString::fromStdString(error);
    const FileResult result = WriteFileWhole(path, QByteArray::fromStdString(text));
    if (result.status == FileStatus::CannotOpen) return QStringLiteral("it cannot be opened");
    if (!result.ok()) return QStringLiteral("it cannot be written whole");
    return QString();
}

UnicodeFont GlyphsOfImageMap(const FontMap& font) {
    std::vector<int> codes;
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code) codes.push_back(code);
    std::string why;
    UnicodeFont glyphs = FromFontMap(font, codes, DefaultBaselineRow(font, why), Latin1ToUnicode);
    return glyphs;
}

}  // namespace dotsmith::ui
