#include "Documents.h"

#include <set>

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

std::optional<std::vector<int>> ChosenCodePoints(QCommandLineParser& parser, QString& error) {
    const QStringList given = parser.optionNames();
    std::set<int> chosen;
    if (parser.isSet("range")) {
        std::string why;
        const auto codePoints = ParseCodePointList(parser.value("range").toStdString(), why);
        if (!codePoints) {
            error = "--range: " + QString::fromStdString(why);
            return std::nullopt;
        }
        chosen.insert(codePoints->begin(), codePoints->end());
    }
    for (const char* option : {"chars", "chars-from"}) {
        if (!given.contains(option)) continue;
        const std::optional<QByteArray> text = CharsText(parser, option, error);
        if (!text) return std::nullopt;
        const auto characters = DecodeUtf8(text->toStdString());
        if (!characters) {
            error = QStringLiteral("--%1: the text is not UTF-8").arg(option);
            return std::nullopt;
        }
        for (const std::uint32_t character : *characters)
            if (character != '\n' && character != '\r') chosen.insert(static_cast<int>(character));
    }
    return std::vector<int>(chosen.begin(), chosen.end());
}

QString CodePointsNamed(const std::vector<int>& codePoints) {
    constexpr std::size_t kNamed = 8;  // enough to see what is wrong
    QStringList names;
    for (std::size_t i = 0; i < codePoints.size() && i < kNamed; ++i)
        names << QString::fromStdString(CodePointName(codePoints[i]));
    QString text = names.join(QStringLiteral(", "));
    if (codePoints.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(codePoints.size() - kNamed);
    return text;
}

std::optional<UnicodeFont> GlyphsToWrite(QCommandLineParser& parser, const UnicodeFont& font,
                                         QString& error) {
    const auto chosen = ChosenCodePoints(parser, error);
    if (!chosen) return std::nullopt;
    if (chosen->empty()) return font;
    std::vector<int> missing;
    UnicodeFont glyphs = ChosenGlyphs(font, *chosen, &missing);
    if (!missing.empty()) {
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
