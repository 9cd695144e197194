#include "Commands.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/Check.h"
#include "cli/Import.h"
#include "cli/OutputFile.h"
#include "cli/Render.h"
#include "fileio/ImageMapFile.h"
#include "imagemap/CodeList.h"
#include "imagemap/Export.h"
#include "imagemap/FontDiff.h"
#include "imagemap/GfxExport.h"
#include "imagemap/ImageMap.h"
#include "imagemap/TextPicture.h"

namespace dotsmith::cli {

namespace {

const QString kCodeLimits = QStringLiteral("%1 to %2").arg(kMinCode).arg(kMaxCode);
const QString kSizeLimits = QStringLiteral("%1 to %2").arg(kMinSize).arg(kMaxSize);

constexpr int kFailure = 1;
constexpr int kUnreadable = 2;

struct Command {
    const char* summary;
    const char* help;
    std::function<int(QCommandLineParser&, QTextStream&, QTextStream&)> run;
    QList<QCommandLineOption> options;
};

int Fail(QTextStream& err, const QString& file, const QString& message, int code = kFailure) {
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

// The codes of --range, all within the font's range; else the font's whole range.
std::optional<std::vector<int>> CodesToWrite(QCommandLineParser& parser, const FontMap& font,
                                             QString& error) {
    if (!parser.isSet("range")) return RangeCodes(font);
    auto codes = ParseCodes(parser.value("range"), error);
    if (codes && (codes->front() < font.FirstChar() || codes->back() > font.LastChar())) {
        error = QStringLiteral("range %1 is outside the file's range %2 to %3")
                    .arg(parser.value("range"))
                    .arg(font.FirstChar())
                    .arg(font.LastChar());
        return std::nullopt;
    }
    return codes;
}

// The editor's own reader, onto the editor's start-up font; "-" reads standard input.
std::unique_ptr<FontMap> LoadImageMap(const QString& path, QString& error) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    if (path == QStringLiteral("-")) {
        const QByteArray bytes = ReadInput(path, error);
        if (!error.isEmpty()) return nullptr;
        std::istringstream text(bytes.toStdString());
        const ReadResult result = ReadImageMap(text, *font);
        if (!result.ok()) error = QString::fromStdString(result.reason);
    } else {
        const FileResult result = ReadImageMapFile(path, *font);
        if (!result.ok())
            error = result.status == FileStatus::CannotOpen ? "cannot be read: " + result.reason
                                                            : result.reason;
    }
    if (!error.isEmpty()) return nullptr;
    font->SetCurChar(font->FirstChar());
    return font;
}

QString CodeList(const std::vector<int>& codes) {
    QStringList parts;
    for (int code : codes) parts << QString::number(code);
    return parts.join(QStringLiteral(", "));
}

QString RangeOf(const FontMap& font) {
    return QStringLiteral("%1 to %2").arg(font.FirstChar()).arg(font.LastChar());
}

// A whole number from low to high, or nothing.
std::optional<int> ParseNumber(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

// Text output and raw bytes alike: to -o FILE, or standard output for none or "-".
int Emit(QCommandLineParser& parser, QTextStream& out, QTextStream& err, const QByteArray& bytes,
         bool binary) {
    const QString output = parser.isSet("output") ? parser.value("output") : QStringLiteral("-");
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

int Check(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "check: no FILE given");
    const bool strict = parser.isSet("strict");
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        QString error;
        const QByteArray text = ReadInput(path, error);
        if (!error.isEmpty()) {
            Fail(err, path, "cannot be read: " + error);
            result = kUnreadable;
            continue;
        }
        const auto problems = CheckImageMap(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        bool failed = false;
        for (const Problem& problem : problems) {
            const bool warning = problem.warning && !strict;
            out << path << ":" << problem.line << ":" << problem.column << ": "
                << (warning ? "warning: " : "") << QString::fromStdString(problem.message) << "\n";
            failed |= !warning;
        }
        if (failed && result == 0) result = kFailure;
    }
    return result;
}

int Show(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "show: give one FILE");
    // The options are checked before the file is read: a usage error comes first.
    const bool code = parser.isSet("code");
    const bool range = parser.isSet("range");
    QString error;
    std::optional<std::vector<int>> codes;
    if (code) {
        codes = ParseCodes(parser.value("code"), error);
        if (!codes || codes->size() != 1)
            return UsageError(err, "show: --code needs one code from " + kCodeLimits);
    }
    if (range && !(codes = ParseCodes(parser.value("range"), error)))
        return UsageError(err, "show: --range: " + error);
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);
    if (!codes) {
        codes = RangeCodes(*font);
    } else if (codes->front() < font->FirstChar() || codes->back() > font->LastChar()) {
        return Fail(err, files[0],
                    QStringLiteral("%1 %2 is outside the file's range %3")
                        .arg(code ? "code" : "range", parser.value(code ? "code" : "range"),
                             RangeOf(*font)));
    }
    out << QString::fromStdString(ShowCharacters(*font, *codes));
    return 0;
}

int Import(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "import: give FONTFILE and -o OUT.imp");
    ImportOptions options;
    if (parser.isSet("range")) {
        QString error;
        const auto codes = ParseCodes(parser.value("range"), error);
        if (!codes) return UsageError(err, "import: --range: " + error);
        options.codes = *codes;
        options.first = codes->front();
        options.last = codes->back();
        options.rangeText = parser.value("range").toStdString();
    }
    if (parser.isSet("encoding")) {
        options.encoding = parser.value("encoding").toStdString();
        if (!KnownEncoding(options.encoding))
            return UsageError(
                err, "import: --encoding: iconv does not know '" + parser.value("encoding") + "'");
    }
    if (parser.isSet("cell")) {
        static const QRegularExpression form(QStringLiteral("^(\\d{1,2})x(\\d{1,2})$"));
        const auto match = form.match(parser.value("cell"));
        const int width = match.captured(1).toInt();
        const int height = match.captured(2).toInt();
        if (!match.hasMatch() || !InSizeRange(width) || !InSizeRange(height))
            return UsageError(err, "import: --cell needs WxH, each from " + kSizeLimits);
        options.cellWidth = width;
        options.cellHeight = height;
    }
    if (parser.isSet("pixel-size")) {
        options.pixelSize = ParseNumber(parser.value("pixel-size"), 1, 256);
        if (!options.pixelSize) return UsageError(err, "import: --pixel-size needs 1 to 256");
    }
    if (parser.isSet("baseline")) {
        options.baselineRow = ParseNumber(parser.value("baseline"), 0, kMaxRows - 1);
        if (!options.baselineRow)
            return UsageError(
                err,
                QStringLiteral("import: --baseline needs a row from 0 to %1").arg(kMaxRows - 1));
    }
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    ImportReport report;
    if (files[0] == QStringLiteral("-")) {
        QString error;
        const QByteArray data = ReadInput(files[0], error);
        if (!error.isEmpty()) return Fail(err, files[0], error, kUnreadable);
        report = ImportFontData(data.toStdString(), options, *font);
    } else {
        report = ImportFont(QFile::encodeName(files[0]).toStdString(), options, *font);
    }
    if (!report.error.empty()) {
        const bool noDots = report.error.rfind("no glyph", 0) == 0;
        return Fail(err, files[0], QString::fromStdString(report.error),
                    noDots ? kFailure : kUnreadable);
    }

    std::ostringstream text;
    WriteImageMap(text, *font);
    const QString output = parser.value("output");
    if (const int code = Emit(parser, out, err, QByteArray::fromStdString(text.str()), true))
        return code;

    // The report goes where it cannot mix with an image map written to standard output.
    QTextStream& report_ = output == QStringLiteral("-") ? err : out;
    const int count = static_cast<int>(options.codes.empty() ? options.last - options.first + 1
                                                             : options.codes.size());
    const int left = static_cast<int>(report.missing.size() + report.unrenderable.size() +
                                      report.undefined.size());
    report_ << "Imported " << (count - left) << " of " << count << " characters into "
            << report.width << " x " << report.height << " cells: " << output << "\n";
    if (report.cellLimited)
        report_ << "The font's characters are larger than " << kMaxSize << " x " << kMaxSize
                << "; the cell was limited to it.\n";
    if (!report.clipped.empty())
        report_ << report.clipped.size()
                << " characters lost dots outside the cell: " << CodeList(report.clipped) << "\n";
    if (!report.missing.empty())
        report_ << "No glyph, left empty: " << CodeList(report.missing) << "\n";
    if (!report.unrenderable.empty())
        report_ << "FreeType could not render these, left empty: " << CodeList(report.unrenderable)
                << "\n";
    return 0;
}

// A C identifier that is no keyword of C or C++.
bool IsCName(const QString& name) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QStringList keywords =
        QStringLiteral(
            "alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t "
            "char16_t char32_t class compl concept const consteval constexpr constinit const_cast "
            "continue co_await co_return co_yield decltype default delete do double dynamic_cast "
            "else enum explicit export extern false float for friend goto if inline int long "
            "mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected "
            "public register reinterpret_cast requires restrict return short signed sizeof static "
            "static_assert static_cast struct switch template this thread_local throw true try "
            "typedef typeid typename union unsigned using virtual void volatile wchar_t while xor "
            "xor_eq _Alignas _Alignof _Atomic _Bool _Complex _Generic _Imaginary _Noreturn "
            "_Static_assert _Thread_local")
            .split(QLatin1Char(' '));
    return form.match(name).hasMatch() && !keywords.contains(name);
}

int Export(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "export: give one FILE");
    const QString format = parser.value("format");
    if (format != "c" && format != "bdf" && format != "raw" && format != "gfx")
        return UsageError(err, "export: --format must be c, gfx, bdf or raw");
    const QString layoutName = parser.value("layout");
    const QString orderName = parser.value("bit-order");
    if (layoutName != "columns" && layoutName != "rows" && layoutName != "pages")
        return UsageError(err, "export: --layout must be columns, rows or pages");
    if (orderName != "msb" && orderName != "lsb")
        return UsageError(err, "export: --bit-order must be msb or lsb");
    const bool bytesFormat = format == "c" || format == "raw";
    if (!bytesFormat && (parser.isSet("layout") || parser.isSet("bit-order")))
        return UsageError(err,
                          "export: --layout and --bit-order do not apply to --format " + format);
    if (layoutName == "pages" && parser.isSet("bit-order"))
        return UsageError(err, "export: --bit-order does not apply to --layout pages");
    if (bytesFormat && parser.isSet("baseline"))
        return UsageError(err, "export: --baseline applies to --format bdf and gfx only");
    if (format != "gfx" && parser.isSet("advance"))
        return UsageError(err, "export: --advance applies to --format gfx only");
    for (const char* option : {"header", "progmem", "widths"})
        if (format != "c" && parser.isSet(option))
            return UsageError(
                err, QStringLiteral("export: --%1 applies to --format c only").arg(option));
    if (parser.isSet("header") && !parser.isSet("output"))
        return UsageError(err, "export: --header needs -o OUT.c");
    if (parser.isSet("name") && !IsCName(parser.value("name")))
        return UsageError(err, "export: --name must be a C identifier that is no keyword");
    std::optional<int> advance;
    if (parser.isSet("advance") && !(advance = ParseNumber(parser.value("advance"), 1, 255)))
        return UsageError(err, "export: --advance needs 1 to 255");
    const Layout layout = layoutName == "rows"    ? Layout::Rows
                          : layoutName == "pages" ? Layout::Pages
                                                  : Layout::Columns;
    const BitOrder order = orderName == "lsb" ? BitOrder::Lsb : BitOrder::Msb;

    QString error;
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);
    const auto codes = CodesToWrite(parser, *font, error);
    if (!codes) return Fail(err, files[0], error);

    int baselineRow = font->CharHeight() - 1;
    if (parser.isSet("baseline")) {
        const auto row = ParseNumber(parser.value("baseline"), 0, font->CharHeight() - 1);
        if (!row)
            return UsageError(err, QStringLiteral("export: --baseline needs a row from 0 to %1")
                                       .arg(font->CharHeight() - 1));
        baselineRow = *row;
    }
    QString name = parser.value("name");
    if (name.isEmpty()) {
        name = files[0] == QStringLiteral("-") ? QStringLiteral("font")
                                               : QFileInfo(files[0]).completeBaseName();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
        if (!IsCName(name)) name.prepend(QStringLiteral("font_"));
    }
    CExportOptions c;
    c.progmem = parser.isSet("progmem");
    c.widths = parser.isSet("widths");
    if (parser.isSet("header")) {
        c.header = QFileInfo(parser.value("header")).fileName().toStdString();
        const std::string header =
            ExportCHeader(*font, name.toStdString(), layout, order, *codes, c);
        const QString path = parser.value("header");
        error = WriteOutput(path, QByteArray::fromStdString(header), parser.isSet("force"));
        if (!error.isEmpty()) return Fail(err, path, error);
    }
    std::string bytes;
    if (format == "c") bytes = ExportC(*font, name.toStdString(), layout, order, *codes, c);
    if (format == "gfx")
        bytes = ExportGfx(*font, name.toStdString(), *codes, GfxOptions{baselineRow, advance});
    if (format == "bdf") bytes = ExportBdf(*font, name.toStdString(), baselineRow, *codes);
    if (format == "raw") bytes = ExportRaw(*font, layout, order, *codes);
    return Emit(parser, out, err, QByteArray::fromStdString(bytes), format == "raw");
}

int Render(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "render: give FILE and -o OUT.png");
    const auto scale = ParseNumber(parser.value("scale"), 1, 16);
    if (!scale) return UsageError(err, "render: --scale needs 1 to 16");
    QString error;
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);

    std::vector<int> codes;
    QList<QChar> lacking;
    for (const QChar c : parser.value("text")) {
        codes.push_back(c.unicode());
        if ((c.unicode() < font->FirstChar() || c.unicode() > font->LastChar()) &&
            !lacking.contains(c))
            lacking << c;
    }
    const bool text = parser.isSet("text");
    if (text && parser.isSet("range")) return UsageError(err, "render: give --text or --range");
    const auto sheetCodes = CodesToWrite(parser, *font, error);
    if (!sheetCodes) return Fail(err, files[0], error);
    if (text && !lacking.isEmpty()) {
        QString names;
        for (const QChar c : lacking) names += QStringLiteral(" '%1' (%2)").arg(c).arg(c.unicode());
        if (static_cast<std::size_t>(lacking.size()) == codes.size() || codes.empty())
            return Fail(err, files[0],
                        "the font's range " + RangeOf(*font) + " has none of the text:" + names);
        err << "dotsmith-cli: warning: the font's range " << RangeOf(*font)
            << " lacks, left blank:" << names << "\n";
    }
    // The size is known before anything is drawn; a picture too large is refused first.
    const PictureSize size =
        text ? TextSize(*font, codes, *scale) : SheetSize(*font, *scale, *sheetCodes);
    if (!size.fits())
        return Fail(err, parser.value("output"),
                    QStringLiteral("the picture would be %1 x %2 pixels, more than %3 a side")
                        .arg(size.width)
                        .arg(size.height)
                        .arg(kMaxPictureSide));
    const Picture picture =
        text ? RenderText(*font, codes, *scale) : RenderSheet(*font, *scale, *sheetCodes);
    const auto png = EncodePng(picture);
    if (!png) return Fail(err, parser.value("output"), "cannot make the PNG");
    return Emit(parser, out, err, QByteArray::fromStdString(*png), true);
}

// As diff does: 0 the same, 1 different, 2 trouble.
int Diff(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) return UsageError(err, "diff: give two FILEs");
    QString error;
    const auto a = LoadImageMap(files[0], error);
    if (!a) return Fail(err, files[0], error, kUnreadable);
    const auto b = LoadImageMap(files[1], error);
    if (!b) return Fail(err, files[1], error, kUnreadable);
    const std::string text = DiffFonts(*a, *b);
    if (text.empty()) return 0;
    out << "--- " << files[0] << " | +++ " << files[1] << "\n" << QString::fromStdString(text);
    return kFailure;
}

const QCommandLineOption kOutput(QStringList{"o", "output"},
                                 "Write to FILE; - for standard output.", "FILE");
const QCommandLineOption kForce("force", "Replace FILE if it exists.");

std::map<QString, Command> Commands() {
    std::map<QString, Command> commands;
    commands["check"] = {
        "check image maps against the form the editor writes",
        "NAME\n    dotsmith-cli check - check image maps against the form the editor writes\n\n"
        "SYNOPSIS\n    dotsmith-cli check FILE... [--strict]\n\n"
        "DESCRIPTION\n"
        "    Checks each image map (\"-\" reads standard input) against the exact form\n"
        "    the editor writes, and reports every departure as FILE:LINE:COLUMN: message:\n"
        "    the header \"' W, H, FIRST, LAST\" and its ranges, the number of character\n"
        "    lines, the label and DATA fields, the number of bytes and their \"$HH\"\n"
        "    form, bits set above the character height, and mixed line ends. What the\n"
        "    editor reads the same but does not write, lower-case hexadecimal digits\n"
        "    and lines ended by LF alone, is reported as FILE:LINE:COLUMN: warning:\n"
        "    message, and is an error with --strict.\n\n"
        "EXIT STATUS\n    0 when every file is clean or has warnings only, 1 when a problem is\n"
        "    found, 2 when a file cannot be read.\n",
        Check,
        {QCommandLineOption("strict", "Count warnings as problems.")}};
    commands["show"] = {
        "draw characters in the terminal",
        "NAME\n    dotsmith-cli show - draw characters in the terminal\n\n"
        "SYNOPSIS\n    dotsmith-cli show FILE [--code N | --range LIST]\n\n"
        "DESCRIPTION\n    Draws each character of the image map's range (or the one code, or\n"
        "    the codes listed), one '#' or '.' a dot, under its code in decimal and\n"
        "    hexadecimal. A code outside the file's range is an error. Nothing in the\n"
        "    output changes from run to run, so show serves as git's textconv filter\n"
        "    for image maps.\n",
        Show,
        {QCommandLineOption("code", "Only code N.", "N"),
         QCommandLineOption("range", "Only the codes of LIST.", "LIST")}};
    commands["diff"] = {
        "show the codes whose dots differ between two image maps",
        "NAME\n    dotsmith-cli diff - show the codes whose dots differ\n\n"
        "SYNOPSIS\n    dotsmith-cli diff A.imp B.imp\n\n"
        "DESCRIPTION\n    Lists the settings that differ, then draws every code whose dots\n"
        "    differ, A's picture and B's side by side, parted by '|'.\n\n"
        "EXIT STATUS\n    0 when the two are the same, 1 when they differ, 2 on trouble.\n",
        Diff,
        {}};
    commands["import"] = {
        "make an image map from a BDF, PCF, TrueType or OpenType font",
        "NAME\n    dotsmith-cli import - make an image map from another font\n\n"
        "SYNOPSIS\n    dotsmith-cli import FONTFILE -o OUT.imp [--cell WxH] [--range LIST]\n"
        "                        [--pixel-size P] [--baseline ROW] [--encoding NAME] [--force]\n\n"
        "DESCRIPTION\n    Reads any font FreeType reads: BDF and PCF bitmap fonts, TrueType and\n"
        "    OpenType outlines rendered monochrome at P pixels (16 unless given; for\n"
        "    a bitmap font P chooses among its sizes). The characters of codes A to B\n"
        "    (32-126 unless given) stand on a common baseline. Code N takes the glyph\n"
        "    of Unicode character N, or with --encoding the character that byte N means\n"
        "    in that 8-bit encoding (cp437, cp850, cp1252, iso-8859-1 to iso-8859-16,\n"
        "    koi8-r: any name iconv knows); codes the encoding leaves undefined stay\n"
        "    empty and are named in a warning. For an outline font the\n"
        "    cell fits the ink of those characters: no blank row above the tallest or\n"
        "    below the deepest, nothing clipped while the ink fits 32 x 32. A bitmap\n"
        "    font keeps its own font box. --cell gives another cell with the baseline\n"
        "    where it was, and --baseline the row that stands on the baseline; dots\n"
        "    outside the cell are clipped, and the codes clipped are named. A font with\n"
        "    no dots in the range is an error.\n",
        Import,
        {kOutput, kForce, QCommandLineOption("cell", "Cell of W x H dots.", "WxH"),
         QCommandLineOption("range", "The codes of LIST.", "LIST"),
         QCommandLineOption("pixel-size", "Pixel size P.", "P"),
         QCommandLineOption("baseline", "The row standing on the baseline.", "ROW"),
         QCommandLineOption("encoding", "Code N is byte N in encoding NAME.", "NAME")}};
    commands["export"] = {
        "write a font as C, a GFX font, a BDF font or raw bytes",
        "NAME\n    dotsmith-cli export - write a font as C, GFX, BDF or raw bytes\n\n"
        "SYNOPSIS\n    dotsmith-cli export FILE --format c|gfx|bdf|raw [-o OUT] [--force]\n"
        "                        [--range LIST] [--name NAME] [--layout columns|rows|pages]\n"
        "                        [--bit-order msb|lsb] [--header OUT.h] [--progmem] [--widths]\n"
        "                        [--baseline ROW] [--advance N]\n\n"
        "DESCRIPTION\n    c: const uint8_t NAME[] with a comment per character and a header\n"
        "    comment giving the size, codes and byte layout; NAME must be a C\n"
        "    identifier that is no keyword. --header OUT.h also writes a header with\n"
        "    #defines for the width, height, first and last code and bytes per\n"
        "    character and the array declared extern, and the C file includes it.\n"
        "    --progmem puts the arrays in AVR program memory (PROGMEM from\n"
        "    <avr/pgmspace.h> under __AVR__, nothing elsewhere). --widths adds\n"
        "    NAME_widths[]: for each character the columns up to its last dot.\n"
        "    gfx: an Adafruit GFX font (GFXglyph and GFXfont as gfxfont.h declares\n"
        "    them): each glyph cropped to its dots and bit-packed row by row, the\n"
        "    leftmost dot in the highest bit; y offsets from row ROW, the one standing\n"
        "    on the baseline (the bottom row unless given). A glyph advances its dots'\n"
        "    width and one column, or N with --advance; an empty glyph advances the\n"
        "    cell width.\n"
        "    bdf: a BDF 2.1 font whose family is NAME, whose pixel size is the\n"
        "    character height at 72 dots an inch, and whose baseline is under row ROW.\n"
        "    raw: the bytes alone.\n"
        "    Layouts of c and raw: columns, the image map's own and the default:\n"
        "    columns left to right, bottom row as bit 0, most significant byte first.\n"
        "    rows: rows top to bottom. --bit-order lsb puts the top row (columns) or\n"
        "    the leftmost dot (rows) in bit 0. pages, for page-addressed displays\n"
        "    (SSD1306 and its kin): for each band of 8 rows from the top, every\n"
        "    column's byte left to right, bit 0 the band's top row.\n"
        "    LIST chooses the codes, within the file's range. Writes to standard\n"
        "    output unless -o is given.\n",
        Export,
        {kOutput, kForce, QCommandLineOption("format", "c, gfx, bdf or raw.", "FORMAT"),
         QCommandLineOption("range", "Only the codes of LIST.", "LIST"),
         QCommandLineOption("name", "Name of the C array, GFX font or BDF family.", "NAME"),
         QCommandLineOption("layout", "columns, rows or pages.", "LAYOUT", "columns"),
         QCommandLineOption("bit-order", "msb or lsb.", "ORDER", "msb"),
         QCommandLineOption("header", "Also write a C header.", "FILE"),
         QCommandLineOption("progmem", "Arrays in AVR program memory."),
         QCommandLineOption("widths", "Add a table of widths."),
         QCommandLineOption("baseline", "The row standing on the baseline.", "ROW"),
         QCommandLineOption("advance", "Fixed GFX advance.", "N")}};
    commands["render"] = {
        "draw a font to a PNG picture",
        "NAME\n    dotsmith-cli render - draw a font to a PNG picture\n\n"
        "SYNOPSIS\n    dotsmith-cli render FILE -o OUT.png [--scale N] [--text TEXT | --range "
        "LIST]\n"
        "                        [--force]\n\n"
        "DESCRIPTION\n    A sheet of every character of the range (or of LIST), 16 a row, each "
        "under its\n"
        "    code; or with --text a line of TEXT drawn in the font, its characters\n"
        "    outside the font's range named in a warning and left blank. Each dot is\n"
        "    N x N pixels (N from 1 to 16, 4 unless given). A picture of more than\n"
        "    16384 pixels a side is refused before it is drawn.\n",
        Render,
        {kOutput, kForce, QCommandLineOption("scale", "Pixels a dot.", "N", "4"),
         QCommandLineOption("text", "Sample text.", "TEXT"),
         QCommandLineOption("range", "Only the codes of LIST.", "LIST")}};
    return commands;
}

void Overview(QTextStream& out) {
    out << "usage: dotsmith-cli COMMAND [ARGS]\n\n"
        << "Checks, shows, imports, exports and renders Dotsmith image maps (.imp).\n\nCommands:\n";
    for (const auto& [name, command] : Commands())
        out << "    " << name.leftJustified(8) << command.summary << "\n";
    out << "\nA LIST of codes is codes and spans parted by commas, decimal or 0x hex:\n"
        << "32-126,0xA0-0xFF,176. A FILE of - is standard input. 'dotsmith-cli COMMAND --help' "
           "describes a\n"
        << "command; --version gives the version.\n";
}

}  // namespace

int RunCli(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        if (args.size() > 1 && args[0] == "help") return RunCli({args[1], "--help"}, out, err);
        Overview(args.isEmpty() ? err : out);
        return args.isEmpty() ? kUnreadable : 0;
    }
    if (args[0] == "--version") {
        out << "dotsmith-cli " << DOTSMITH_VERSION << "\n";
        return 0;
    }
    const auto commands = Commands();
    const auto found = commands.find(args[0]);
    if (found == commands.end())
        return UsageError(err, "'" + args[0] + "' is not a command; see 'dotsmith-cli help'");
    const Command& command = found->second;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command.options);
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    if (!parser.parse(QStringList{"dotsmith-cli"} + args.mid(1)))
        return UsageError(err, args[0] + ": " + parser.errorText());
    if (parser.isSet("help")) {
        out << command.help << "\nOPTIONS\n";
        for (const QCommandLineOption& option : command.options) {
            QString names = "--" + option.names().join(", -");
            if (option.names().first().size() == 1) names = "-" + option.names().join(", --");
            if (!option.valueName().isEmpty()) names += " " + option.valueName();
            out << "    " << names.leftJustified(22) << " " << option.description() << "\n";
        }
        out << "    " << QString("-h, --help").leftJustified(22) << " This help.\n";
        return 0;
    }
    return command.run(parser, out, err);
}

}  // namespace dotsmith::cli
