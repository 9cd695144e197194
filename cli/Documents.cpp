#include "Documents.h"

#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <set>
#include <sstream>
#include <string_view>

#include "cli/Arguments.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontimport/Gzip.h"
#include "formats/bdf/BdfDeclarations.h"
#include "formats/c/CArray.h"
#include "formats/vlw/VlwReader.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::cli {

bool IsDocumentPath(const QString& path) {
    return DocumentKindOfPath(path.toStdString()) != DocumentKind::ImageMap;
}

namespace {

// A file named so, standard input, a FIFO or a device: read line by line
// from where it lies, by the image map's reader.
bool IsImageMapOnly(const QString& path) {
    return path == QStringLiteral("-") ||
           path.endsWith(QStringLiteral(".imp"), Qt::CaseInsensitive) || !QFileInfo(path).isFile();
}

// Enough of a file to know a font file by its first bytes, a BDF's blank
// lines before STARTFONT counting.
constexpr std::size_t kFirstBytes = 4096;

// A bitmap font known by its first bytes: PCF, gzipped (as X11 ships its
// fonts) or not, BDF, and TFT_eSPI's smooth fonts. An outline font has no size of its own:
// show and render draw its range at 16 pixels, as import does.
bool IsBitmapFontFile(std::string_view data) {
    constexpr std::string_view kPcf("\001fcp");
    return IsBdf(data) || data.substr(0, kPcf.size()) == kPcf || IsGzip(data) || IsVlw(data);
}

// The rule DocumentFile::Checked states.
bool IsFontFile(const QString& path) {
    if (IsDocumentPath(path)) return true;
    if (IsImageMapOnly(path)) return false;
    std::string first;
    const std::string error =
        ReadFontFilePieces(QFile::encodeName(path).toStdString(), [&first](std::string_view piece) {
            first.append(piece);
            return first.size() < kFirstBytes;
        });
    return error.empty() && IsBinaryFontFile(first);
}

// The rule DocumentFile::Shown states.
bool HoldsFontAsIs(QCommandLineParser& parser, const QString& path) {
    if (IsDocumentPath(path)) return true;
    if (parser.isSet("layout") || IsImageMapOnly(path)) return false;
    // Read here and again by the reader that takes it: sources are small.
    const FontBytes input = ReadFontFile(QFile::encodeName(path).toStdString());
    if (!input.error.empty()) return false;
    // A plain sheet and a cell are an image map's: a font file's range goes
    // into one first, as import puts it there.
    const QStringList given = parser.optionNames();
    if (IsBinaryFontFile(input.data))
        return IsBitmapFontFile(input.data) && !given.contains("plain") && !given.contains("cell");
    if (input.data.find('\0') != std::string::npos) return false;
    return StatesFontAsIs(ReadCSource(input.data), parser.value("name").toStdString());
}

// An image map (.imp, or "-" that starts as one), or any font import reads
// into one: a GFX header, a C array, raw bytes or a font file.
std::unique_ptr<FontMap> LoadAnyFont(QCommandLineParser& parser, const QString& path,
                                     QString& error, QString* cutOff) {
    ImportOptions options;
    if (!ParseSourceOptions(parser, QStringLiteral("options"), options, error)) return nullptr;
    const bool standardInput = path == QStringLiteral("-");
    // An image map is read line by line, from a file as from a stream.
    const bool imageMap = standardInput
                              ? std::cin.peek() == '\''
                              : path.endsWith(QStringLiteral(".imp"), Qt::CaseInsensitive);
    if (imageMap && !options.bytes) return LoadImageMap(path, error, cutOff);
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    ImportReport report;
    if (standardInput) {
        const FontBytes input = ReadFontStream(std::cin);
        report.error = input.error;
        if (input.error.empty()) report = ImportFontData(input.data, options, *font);
    } else {
        report = ImportFont(QFile::encodeName(path).toStdString(), options, *font);
    }
    if (!report.error.empty()) {
        error = QString::fromStdString(report.error);
        return nullptr;
    }
    font->SetCurChar(font->FirstChar());
    return font;
}

}  // namespace

bool WritesBackTo(const QString& from, const QString& to) {
    return to == QStringLiteral("-") || IsDocumentPath(from) == IsDocumentPath(to);
}

std::string FontText(const UnicodeFont& font, const QString& path, std::string& error) {
    return WriteFontDocument(font, DocumentKindOfPath(path.toStdString()), error);
}

std::string DocumentText(const Document& document, const QString& path, std::string& error) {
    if (const FontMap* imageMap = document.ImageMap()) {
        std::ostringstream text;
        WriteImageMap(text, *imageMap);
        return text.str();
    }
    if (path == QStringLiteral("-"))
        return WriteFontDocument(document.font, document.Kind(), error);
    return FontText(document.font, path, error);
}

DocumentFile DocumentFile::Shown(QCommandLineParser& parser, const QString& path) {
    return DocumentFile(path, &parser, !HoldsFontAsIs(parser, path));
}

DocumentFile DocumentFile::Checked(const QString& path) {
    return DocumentFile(path, nullptr, !IsFontFile(path));
}

std::optional<Document> DocumentFile::Load(QString& error, QString* cutOff) const {
    const std::string name = parser_ ? parser_->value("name").toStdString() : std::string();
    if (!imageMap_) return LoadDocument(path_, error, nullptr, std::nullopt, name);
    std::unique_ptr<FontMap> font =
        parser_ ? LoadAnyFont(*parser_, path_, error, cutOff) : LoadImageMap(path_, error, cutOff);
    if (!font) return std::nullopt;
    return Document(std::move(font));
}

std::optional<Document> LoadDocument(const QString& path, QString& error, QString* cutOff,
                                     std::optional<int> pixelSize, const std::string& name) {
    // A BDF or .hex by its name; anything else by its bytes.
    const DocumentKind named = DocumentKindOfPath(path.toStdString());
    if (named != DocumentKind::ImageMap) {
        DocumentRead read = ReadFontDocumentFile(QFile::encodeName(path).toStdString(), named);
        if (!read.error.empty()) {
            error = QString::fromStdString(read.error);
            return std::nullopt;
        }
        return Document(std::move(read.font), named);
    }
    if (!IsImageMapOnly(path)) {
        FontBytes input = ReadFontFile(QFile::encodeName(path).toStdString());
        if (input.error.empty() && HoldsFontFile(input.data)) {
            const bool source = HoldsSourceFont(input.data);
            DocumentOptions options;
            options.pixelSize = pixelSize;
            options.name = name;
            DocumentRead read = ReadFontDocument(std::move(input.data), options);
            if (!read.error.empty()) {
                // The options that say how source lies (--layout, --cell,
                // --first, --name) are import's: other commands take its image map.
                error = QString::fromStdString(read.error) +
                        (source ? QStringLiteral("; import it first with the options it needs "
                                                 "(dotsmith-cli import ") +
                                      path + " ... -o FONT.imp), then give FONT.imp"
                                : QString());
                return std::nullopt;
            }
            return Document(std::move(read.font), named);
        }
    }
    std::unique_ptr<FontMap> imageMap = LoadImageMap(path, error, cutOff);
    if (!imageMap) return std::nullopt;
    return Document(std::move(imageMap));
}

std::optional<CodeSpans> ChosenCodePoints(QCommandLineParser& parser, QString& error) {
    const auto choice = CharactersGiven(parser, error);
    if (!choice) return std::nullopt;
    std::string why;
    auto chosen = dotsmith::ChosenCodePoints(*choice, why);
    if (!chosen) error = QString::fromStdString(why);
    return chosen;
}

QString CodePointsNamed(const CodeSpans& codePoints) {
    return QString::fromStdString(SpansNamed(codePoints));
}

bool KeepChosenGlyphs(QCommandLineParser& parser, UnicodeFont& font, QString& error) {
    const auto choice = CharactersGiven(parser, error);
    if (!choice) return false;
    std::string why;
    if (dotsmith::KeepChosenGlyphs(*choice, font, why)) return true;
    error = QString::fromStdString(why);
    return false;
}

std::optional<CodePage> ChosenCodePage(QCommandLineParser& parser, QString& error) {
    CharacterChoice choice;
    if (parser.optionNames().contains(QStringLiteral("encoding")))
        choice.encoding = parser.value("encoding").toStdString();
    std::string why;
    auto page = dotsmith::ChosenCodePage(choice, why);
    if (!page) error = QString::fromStdString(why);
    return page;
}

}  // namespace dotsmith::cli
