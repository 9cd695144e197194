/*
 * Turns the text of command-line options into checked values, and carries results and messages
 * back to the caller's streams. A parser that fails returns an empty optional, a null pointer or
 * false and prints nothing; the reason, where it gives one, goes into the caller's error string
 * for Fail or UsageError to print. The character options pass through CharactersGiven before
 * ChosenCodes or CodesToWrite resolves them to codes. LoadImageMap and RefuseCutOff work as a
 * pair: the first reports a font that ends early through cutOff, the second turns that report into
 * a warning and an exit code.
 */
#include "Arguments.h"

#include <QFile>
#include <QRegularExpression>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <tuple>

#include "cli/InputOutput.h"
#include "fileio/ImageMapFile.h"
#include "fontexport/FontExport.h"
#include "fontimport/FontFile.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::cli {

QString CodeLimits() {
    return QStringLiteral("%1 to %2").arg(kMinCode).arg(kMaxCode);
}

QString SizeLimits() {
    return QStringLiteral("%1 to %2").arg(kMinSize).arg(kMaxSize);
}

int Fail(QTextStream& err, const QString& file, const QString& message, int code) {
    err << "dotsmith-cli: " << file << ": " << message << "\n";
    return code;
}

int UsageError(QTextStream& err, const QString& message) {
    err << "dotsmith-cli: " << message << "\n";
    return kUnreadable;
}

// A --range or --code value as a list of codes; a usage error names the bad part.
std::optional<std::vector<int>> ParseCodes(const QString& text, QString& error) {
    std::string why;
    auto codes = ParseCodeList(text.toStdString(), why);
    if (!codes) error = QString::fromStdString(why);
    return codes;
}

std::optional<QByteArray> CharsText(QCommandLineParser& parser, const char* option,
                                    QString& error) {
    // The name is compared by its characters; == on two bare C strings would compare addresses.
    // Any name other than "chars" is treated as an option whose value is a file to read.
    if (QByteArray(option) == "chars") {
        // Arguments come decoded, bytes that are no UTF-8 replaced by U+FFFD.
        if (parser.value(option).contains(QChar::ReplacementCharacter)) return QByteArray("\xff");
        return parser.value(option).toUtf8();
    }
    // error is the success flag from here on, so it is expected to arrive empty. The size is
    // tested after reading, since a text over the limit must be refused rather than used in part.
    QByteArray text = ReadInput(parser.value(option), error, kLargestCharsFile);
    if (error.isEmpty() && text.size() > kLargestCharsFile)
        error = QStringLiteral("larger than %1 bytes").arg(kLargestCharsFile);
    if (!error.isEmpty()) {
        error = QStringLiteral("--chars-from: %1: %2").arg(parser.value(option), error);
        return std::nullopt;
    }
    return text;
}

std::optional<CharacterChoice> CharactersGiven(QCommandLineParser& parser, QString& error) {
    // Not every command takes every option, and asking of one it lacks is a warning.
    const QStringList given = parser.optionNames();
    // A field stays at its default when its option was not given. The names are looked up as
    // typed, which works because these four options have no short forms.
    CharacterChoice choice;
    if (given.contains("range")) choice.range = parser.value("range").toStdString();
    if (given.contains("encoding")) choice.encoding = parser.value("encoding").toStdString();
    for (const auto& [option, text] :
         {std::pair{"chars", &choice.chars}, std::pair{"chars-from", &choice.charsFrom}}) {
        if (!given.contains(option)) continue;
        const std::optional<QByteArray> read = CharsText(parser, option, error);
        if (!read) return std::nullopt;
        *text = read->toStdString();
    }
    return choice;
}

std::optional<std::vector<int>> ChosenCodes(QCommandLineParser& parser, QString& error) {
    const auto choice = CharactersGiven(parser, error);
    if (!choice) return std::nullopt;
    std::string why;
    // The qualified name reaches the function of the dotsmith namespace; this wrapper of the same
    // name gathers the options and converts the reason.
    auto codes = dotsmith::ChosenCodes(*choice, why);
    if (!codes) error = QString::fromStdString(why);
    return codes;
}

bool ParseMap(const QString& text, std::vector<std::pair<std::uint32_t, int>>& map,
              QString& error) {
    const auto number = [](const QString& part, long long most) -> std::optional<long long> {
        bool ok = false;
        // Base 0 lets the prefix decide: 0xF005 is read as 61445 and 65 as 65. Blanks around
        // either side are dropped, and a negative number or one above most is refused.
        const long long value = part.trimmed().toLongLong(&ok, 0);
        if (!ok || value < 0 || value > most) return std::nullopt;
        return value;
    };
    std::set<int> placed;
    // split keeps empty items, so an empty value or a trailing comma yields an item without two
    // sides and is refused. Items are appended to map as they pass, so after a failure it still
    // holds the ones before.
    for (const QString& item : text.split(',')) {
        const QStringList sides = item.split('=');
        const auto source = sides.size() == 2 ? number(sides[0], 0x10FFFF) : std::nullopt;
        const auto code = sides.size() == 2 ? number(sides[1], kMaxCode) : std::nullopt;
        if (!source || !code) {
            error = QStringLiteral(
                        "'%1' is not SOURCE=CODE (a character's number, as 0xF005, "
                        "and a code from %2)")
                        .arg(item, CodeLimits());
            return false;
        }
        // Only the codes must differ: 65=66,67=66 is refused, while 65=66,65=67 puts one character
        // at two codes.
        if (!placed.insert(static_cast<int>(*code)).second) {
            error = QStringLiteral("code %1 is given twice").arg(*code);
            return false;
        }
        map.emplace_back(static_cast<std::uint32_t>(*source), static_cast<int>(*code));
    }
    return true;
}

std::optional<std::vector<int>> CodesToWrite(QCommandLineParser& parser, const FontMap& font,
                                             QString& error) {
    const auto choice = CharactersGiven(parser, error);
    if (!choice) return std::nullopt;
    std::string why;
    auto codes = dotsmith::CodesToWrite(*choice, font, why);
    if (!codes) error = QString::fromStdString(why);
    return codes;
}

// The editor's own reader, onto the editor's start-up font; "-" reads standard input.
std::unique_ptr<FontMap> LoadImageMap(const QString& path, QString& error, QString* cutOff) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    QString missing;
    if (path == QStringLiteral("-")) {
        // Line by line, as from a file, and no further than the range's last line.
        const ReadResult result = ReadImageMap(std::cin, *font);
        if (!result.ok()) error = QString::fromStdString(result.reason);
        missing =
            QString::fromStdString(CutOffMessage(result, font->FirstChar(), font->LastChar()));
    } else {
        const FileResult result = ReadImageMapFile(path, *font);
        if (!result.ok())
            error = result.status == FileStatus::CannotOpen ? "cannot be read: " + result.reason
                                                            : result.reason;
        missing = result.cutOff;
    }
    // A read error comes first: what is missing counts only when the read itself succeeded. A
    // caller that passes cutOff gets the font and the message; one that does not gets null.
    if (error.isEmpty() && !missing.isEmpty()) {
        if (cutOff)
            *cutOff = missing;
        else
            error = missing;
    }
    if (!error.isEmpty()) return nullptr;
    // The current character is moved to the start of the range just read, wherever it stood
    // before.
    font->SetCurChar(font->FirstChar());
    return font;
}

QList<QCommandLineOption> SourceOptions() {
    return {QCommandLineOption("layout", "Bytes in columns, rows or pages.", "LAYOUT"),
            QCommandLineOption("bit-order", "msb or lsb.", "ORDER"),
            QCommandLineOption("first", "The code of the first glyph.", "N"),
            QCommandLineOption("name", "The array or font to read, of several.", "NAME"),
            QCommandLineOption("offset", "Raw bytes to skip first.", "BYTES")};
}

std::optional<std::pair<int, int>> ParseCell(const QString& text) {
    // Each side has one or two digits: 8x16 gives 8 and 16, 33x8 passes the pattern but fails the
    // range, and 008x8 fails the pattern. Without a match the captures are empty and convert to 0,
    // so the test for a match can wait until after them.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})x(\\d{1,2})$"));
    const auto match = form.match(text);
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (!match.hasMatch() || !InSizeRange(width) || !InSizeRange(height)) return std::nullopt;
    return std::pair{width, height};
}

bool ParseSourceOptions(QCommandLineParser& parser, const QString& command, ImportOptions& options,
                        QString& error) {
    const auto fail = [&](const QString& message) {
        error = command + ": " + message;
        return false;
    };
    if (parser.isSet("name")) options.name = parser.value("name").toStdString();
    const bool bytes = parser.isSet("layout");
    for (const char* option : {"bit-order", "offset"})
        if (parser.isSet(option) && !bytes)
            return fail(QStringLiteral("--%1 goes with --layout").arg(option));
    // Import also reads PNG sheets, whose first code --first gives.
    if (parser.isSet("first") && !bytes && command != QStringLiteral("import"))
        return fail("--first goes with --layout");
    if (!bytes) return true;
    ByteLayout layout;
    QString why;
    if (!ParseLayoutOptions(parser, layout.layout, layout.order, why)) return fail(why);
    const auto cell = parser.isSet("cell") ? ParseCell(parser.value("cell")) : std::nullopt;
    if (!cell) return fail("--layout needs --cell WxH, each from " + SizeLimits());
    std::tie(layout.width, layout.height) = *cell;
    // A missing --first and one out of range both end as an empty optional and share one message;
    // no default code is assumed.
    const auto first = parser.isSet("first")
                           ? ParseNumber(parser.value("first"), kMinCode, kMaxCode)
                           : std::nullopt;
    if (!first) return fail("--layout needs --first N, a code from " + CodeLimits());
    layout.first = *first;
    if (parser.isSet("offset")) {
        const auto offset = ParseNumber(parser.value("offset"), 0, std::numeric_limits<int>::max());
        if (!offset) return fail("--offset needs a whole number of bytes");
        options.offset = *offset;
    }
    // bytes is set last, when every part has passed, so a refused --layout leaves no half-filled
    // layout in options.
    options.bytes = layout;
    return true;
}

bool ParseLayoutOptions(QCommandLineParser& parser, Layout& layout, BitOrder& order,
                        QString& error) {
    const auto value = [&parser](const char* option) -> std::optional<std::string> {
        // isSet is false for an option that has only a declared default, so such an option reaches
        // ParseLayoutChoice as not given.
        if (!parser.isSet(option)) return std::nullopt;
        return parser.value(option).toStdString();
    };
    std::string why;
    if (ParseLayoutChoice(value("layout"), value("bit-order"), layout, order, why)) return true;
    error = QString::fromStdString(why);
    return false;
}

int RefuseCutOff(QCommandLineParser& parser, QTextStream& err, const QString& path,
                 const QString& cutOff, bool writes) {
    if (cutOff.isEmpty()) return 0;
    // writes is tested first because a command that writes no file may not know --force, and
    // asking the parser about an unknown option prints a warning. Once something is missing, only
    // a forced write returns 0; a command that just reads gets kFailure, after the warning.
    const bool forced = writes && parser.isSet("force");
    err << "dotsmith-cli: warning: " << path << ": " << cutOff
        << (writes && !forced ? QStringLiteral("; nothing written (--force writes it as read)")
                              : QString())
        << "\n";
    return forced ? 0 : kFailure;
}

QString RangeOf(const FontMap& font) {
    return QStringLiteral("%1 to %2").arg(font.FirstChar()).arg(font.LastChar());
}

// A whole number from low to high, or nothing.
std::optional<int> ParseNumber(const QString& text, int low, int high) {
    return ParseWholeNumber(text.toStdString(), low, high);
}

// Text output and raw bytes alike: to -o FILE, or standard output for none or "-".
int Emit(QCommandLineParser& parser, QTextStream& out, QTextStream& err, const QByteArray& bytes,
         bool binary) {
    const QString output = parser.isSet("output") ? parser.value("output") : QStringLiteral("-");
    // Text goes through the stream, which the caller may already have written to. Raw bytes must
    // not, since decoding them as UTF-8 would replace sequences that are not valid.
    if (output == QStringLiteral("-") && !binary) {
        out << QString::fromUtf8(bytes);
        return 0;
    }
    if (output == QStringLiteral("-")) {
        out.flush();  // what went before stays before
        const QString error = WriteStandardOutput(bytes);
        return error.isEmpty() ? 0 : Fail(err, QStringLiteral("stdout"), error);
    }
    const QString error = WriteOutput(output, bytes, parser.isSet("force"));
    return error.isEmpty() ? 0 : Fail(err, output, error);
}

// A C identifier that is no keyword of C or C++.
bool IsCName(const QString& name) {
    return dotsmith::IsCName(name.toStdString());
}

}  // namespace dotsmith::cli
