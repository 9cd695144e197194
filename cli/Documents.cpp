#include "Documents.h"

#include "cli/Arguments.h"
#include "cli/InputOutput.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontimport/TextCodes.h"
#include "imagemap/CodeList.h"

namespace dotsmith::cli {

bool IsDocumentPath(const QString& path) {
    return DocumentKindOfPath(path.toStdString()) != DocumentKind::ImageMap;
}

std::optional<Document> LoadDocument(const QString& path, QString& error, QString* cutOff) {
    Document document;
    if (!IsDocumentPath(path)) {
        document.imageMap = LoadImageMap(path, error, cutOff);
        if (!document.imageMap) return std::nullopt;
        return document;
    }
    const QByteArray bytes = ReadInput(path, error, kLargestFontFile);
    if (!error.isEmpty()) return std::nullopt;
    if (bytes.size() > static_cast<qint64>(kLargestFontFile)) {
        error = QStringLiteral("larger than %1 MB").arg(kLargestFontFile >> 20);
        return std::nullopt;
    }
    const std::string data = bytes.toStdString();
    const std::string mismatch = KindMismatch(data, DocumentKindOfPath(path.toStdString()));
    if (!mismatch.empty()) {
        error = QString::fromStdString(mismatch);
        return std::nullopt;
    }
    DocumentRead read = ReadFontDocument(data, {});
    if (!read.error.empty()) {
        error = QString::fromStdString(read.error);
        return std::nullopt;
    }
    document.font = std::move(read.font);
    return document;
}

std::optional<CodeSpans> ChosenCodePoints(QCommandLineParser& parser, QString& error) {
    const QStringList given = parser.optionNames();
    CodeSpans chosen;
    if (parser.isSet("range")) {
        std::string why;
        const auto codePoints = ParseCodePointList(parser.value("range").toStdString(), why);
        if (!codePoints) {
            error = "--range: " + QString::fromStdString(why);
            return std::nullopt;
        }
        chosen = *codePoints;
    }
    for (const char* option : {"chars", "chars-from"}) {
        if (!given.contains(option)) continue;
        const std::optional<QByteArray> text = CharsText(parser, option, error);
        if (!text) return std::nullopt;
        const auto characters = DecodeUtf8(text->toStdString());
        if (!characters) {
            // Arguments come decoded already, where a fault is no longer to be found.
            const bool file = QByteArray(option) == "chars-from";
            error =
                QStringLiteral("--%1: the text is not UTF-8").arg(option) +
                (file ? ": " + QString::fromStdString(Utf8Fault(text->toStdString())) : QString());
            return std::nullopt;
        }
        std::vector<int> codePoints;
        for (const std::uint32_t character : *characters)
            if (character != '\n' && character != '\r')
                codePoints.push_back(static_cast<int>(character));
        chosen.Add(CodeSpans::Of(codePoints));
    }
    return chosen;
}

QString CodePointsNamed(const CodeSpans& codePoints) {
    return QString::fromStdString(SpansNamed(codePoints));
}

std::optional<UnicodeFont> GlyphsToWrite(QCommandLineParser& parser, const UnicodeFont& font,
                                         QString& error) {
    const auto chosen = ChosenCodePoints(parser, error);
    if (!chosen) return std::nullopt;
    if (chosen->Empty()) return font;
    CodeSpans missing;
    UnicodeFont glyphs = ChosenGlyphs(font, *chosen, &missing);
    if (!missing.Empty()) {
        error = "the font has no glyph for " + CodePointsNamed(missing);
        return std::nullopt;
    }
    return glyphs;
}

std::optional<CodePage> ChosenCodePage(QCommandLineParser& parser, QString& error) {
    const bool given = parser.optionNames().contains(QStringLiteral("encoding"));
    const std::string encoding = given ? parser.value("encoding").toStdString() : std::string();
    auto page = CodePage::Named(encoding);
    if (!page) error = "--encoding: iconv does not know '" + parser.value("encoding") + "'";
    return page;
}

}  // namespace dotsmith::cli
