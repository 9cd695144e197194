#include "Commands.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "cli/Check.h"
#include "cli/Import.h"
#include "cli/OutputFile.h"
#include "cli/Render.h"
#include "fileio/ImageMapFile.h"
#include "imagemap/Export.h"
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

// "A-B" or "N" as a range of codes within the font's limits.
bool ParseRange(const QString& text, int& first, int& last) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})(?:-(\\d{1,3}))?$"));
    const auto match = form.match(text);
    if (!match.hasMatch()) return false;
    first = match.captured(1).toInt();
    last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
    return InCodeRange(first) && first <= last && InCodeRange(last);
}

// The editor's own reader, onto the editor's start-up font.
std::unique_ptr<FontMap> LoadImageMap(const QString& path, QString& error) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    const FileResult result = ReadImageMapFile(path, *font);
    if (!result.ok()) {
        error = result.status == FileStatus::CannotOpen ? "cannot be read: " + result.reason
                                                        : result.reason;
        return nullptr;
    }
    font->SetCurChar(font->FirstChar());
    return font;
}

QString CodeList(const std::vector<int>& codes) {
    QStringList parts;
    for (int code : codes) parts << QString::number(code);
    return parts.join(QStringLiteral(", "));
}

int Check(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "check: no FILE given");
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        QFile file(path);
        if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
            Fail(err, path, QStringLiteral("cannot be read"));
            result = kUnreadable;
            continue;
        }
        const QByteArray text = file.readAll();
        const auto problems = CheckImageMap(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        for (const Problem& problem : problems)
            out << path << ":" << problem.line << ":" << problem.column << ": "
                << QString::fromStdString(problem.message) << "\n";
        if (!problems.empty() && result == 0) result = kFailure;
    }
    return result;
}

int Show(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "show: give one FILE");
    // The options are checked before the file is read: a usage error comes first.
    int first = kMinCode;
    int last = kMaxCode;
    const bool code = parser.isSet("code");
    const bool range = parser.isSet("range");
    if (code && !ParseRange(parser.value("code"), first, last))
        return UsageError(err, "show: --code needs a code from " + kCodeLimits);
    if (range && !ParseRange(parser.value("range"), first, last))
        return UsageError(err, "show: --range needs A-B with A <= B, each from " + kCodeLimits);
    QString error;
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);
    if (!code && !range) {
        first = font->FirstChar();
        last = font->LastChar();
    }
    out << QString::fromStdString(ShowCharacters(*font, first, last));
    return 0;
}

int Import(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "import: give FONTFILE and -o OUT.imp");
    ImportOptions options;
    if (parser.isSet("range") && !ParseRange(parser.value("range"), options.first, options.last))
        return UsageError(err, "import: --range needs A-B with A <= B, each from " + kCodeLimits);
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
        bool ok = false;
        const int size = parser.value("pixel-size").toInt(&ok);
        if (!ok || size < 1 || size > 256)
            return UsageError(err, "import: --pixel-size needs 1 to 256");
        options.pixelSize = size;
    }
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    const ImportReport report =
        ImportFont(QFile::encodeName(files[0]).toStdString(), options, *font);
    if (!report.error.empty())
        return Fail(err, files[0], QString::fromStdString(report.error), kUnreadable);

    std::ostringstream text;
    WriteImageMap(text, *font);
    const QString output = parser.value("output");
    const QString error =
        WriteOutputFile(output, QByteArray::fromStdString(text.str()), parser.isSet("force"));
    if (!error.isEmpty()) return Fail(err, output, error);

    const int count = options.last - options.first + 1;
    out << "Imported " << (count - static_cast<int>(report.missing.size())) << " of " << count
        << " characters into " << report.width << " x " << report.height << " cells: " << output
        << "\n";
    if (report.cellLimited)
        out << "The font's characters are larger than " << kMaxSize << " x " << kMaxSize
            << "; the cell was limited to it.\n";
    if (!report.clipped.empty())
        out << report.clipped.size()
            << " characters lost dots outside the cell: " << CodeList(report.clipped) << "\n";
    if (!report.missing.empty())
        out << "No glyph, left empty: " << CodeList(report.missing) << "\n";
    return 0;
}

int Export(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(err, "export: give one FILE");
    const QString format = parser.value("format");
    if (format != "c" && format != "bdf" && format != "raw")
        return UsageError(err, "export: --format must be c, bdf or raw");
    const QString layoutName = parser.value("layout");
    const QString orderName = parser.value("bit-order");
    if (layoutName != "columns" && layoutName != "rows")
        return UsageError(err, "export: --layout must be columns or rows");
    if (orderName != "msb" && orderName != "lsb")
        return UsageError(err, "export: --bit-order must be msb or lsb");
    const Layout layout = layoutName == "rows" ? Layout::Rows : Layout::Columns;
    const BitOrder order = orderName == "lsb" ? BitOrder::Lsb : BitOrder::Msb;

    QString error;
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);

    QString name = parser.value("name");
    if (name.isEmpty()) {
        name = QFileInfo(files[0]).completeBaseName();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
        if (name.isEmpty() || name[0].isDigit()) name.prepend(QStringLiteral("font_"));
    }
    std::string bytes;
    if (format == "c") bytes = ExportC(*font, name.toStdString(), layout, order);
    if (format == "bdf") bytes = ExportBdf(*font, name.toStdString());
    if (format == "raw") bytes = ExportRaw(*font, layout, order);

    if (!parser.isSet("output")) {
        if (format == "raw") {
            QFile standardOutput;
            if (!standardOutput.open(stdout, QIODevice::WriteOnly))
                return Fail(err, "-", "cannot write");
            out.flush();
            standardOutput.write(bytes.data(), static_cast<qint64>(bytes.size()));
        } else {
            out << QString::fromStdString(bytes);
        }
        return 0;
    }
    const QString output = parser.value("output");
    error = WriteOutputFile(output, QByteArray::fromStdString(bytes), parser.isSet("force"));
    return error.isEmpty() ? 0 : Fail(err, output, error);
}

int Render(QCommandLineParser& parser, QTextStream&, QTextStream& err) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet("output"))
        return UsageError(err, "render: give FILE and -o OUT.png");
    bool ok = false;
    const int scale = parser.value("scale").toInt(&ok);
    if (!ok || scale < 1 || scale > 16) return UsageError(err, "render: --scale needs 1 to 16");
    QString error;
    const auto font = LoadImageMap(files[0], error);
    if (!font) return Fail(err, files[0], error, kUnreadable);
    const QImage image = parser.isSet("text") ? RenderText(*font, parser.value("text"), scale)
                                              : RenderSheet(*font, scale);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return Fail(err, parser.value("output"), "cannot make the PNG");
    const QString output = parser.value("output");
    error = WriteOutputFile(output, png, parser.isSet("force"));
    return error.isEmpty() ? 0 : Fail(err, output, error);
}

const QCommandLineOption kOutput(QStringList{"o", "output"}, "Write to FILE.", "FILE");
const QCommandLineOption kForce("force", "Replace FILE if it exists.");

std::map<QString, Command> Commands() {
    std::map<QString, Command> commands;
    commands["check"] = {
        "check image maps strictly",
        "NAME\n    dotsmith-cli check - check image maps strictly\n\n"
        "SYNOPSIS\n    dotsmith-cli check FILE...\n\n"
        "DESCRIPTION\n"
        "    Checks each image map against the exact form the editor writes, stricter\n"
        "    than the editor's own reader, and reports every problem as\n"
        "    FILE:LINE:COLUMN: message: the header \"' W, H, FIRST, LAST\" and its\n"
        "    ranges, the number of character lines, the label and DATA fields, the\n"
        "    number of bytes and their \"$HH\" form, bits set above the character\n"
        "    height, and mixed line ends.\n\n"
        "EXIT STATUS\n    0 when every file is clean, 1 when a problem is found, 2 when a file\n"
        "    cannot be read.\n",
        Check,
        {}};
    commands["show"] = {
        "draw characters in the terminal",
        "NAME\n    dotsmith-cli show - draw characters in the terminal\n\n"
        "SYNOPSIS\n    dotsmith-cli show FILE [--code N | --range A-B]\n\n"
        "DESCRIPTION\n    Draws each character of the image map's range (or the one code, or\n"
        "    the codes given), one '#' or '.' a dot, under its code in decimal and\n"
        "    hexadecimal.\n",
        Show,
        {QCommandLineOption("code", "Only code N.", "N"),
         QCommandLineOption("range", "Only codes A to B.", "A-B")}};
    commands["import"] = {
        "make an image map from a BDF, PCF, TrueType or OpenType font",
        "NAME\n    dotsmith-cli import - make an image map from another font\n\n"
        "SYNOPSIS\n    dotsmith-cli import FONTFILE -o OUT.imp [--cell WxH] [--range A-B]\n"
        "                        [--pixel-size P] [--force]\n\n"
        "DESCRIPTION\n    Reads any font FreeType reads: BDF and PCF bitmap fonts, TrueType and\n"
        "    OpenType outlines rendered monochrome at P pixels (16 unless given; for\n"
        "    a bitmap font P chooses among its sizes). The characters of codes A to B\n"
        "    (32-126 unless given) stand on a common baseline in a cell that is the\n"
        "    font's box unless --cell gives one; dots outside the cell are clipped.\n"
        "    Says how many characters were clipped and which codes have no glyph.\n",
        Import,
        {kOutput, kForce, QCommandLineOption("cell", "Cell of W x H dots.", "WxH"),
         QCommandLineOption("range", "Codes A to B.", "A-B"),
         QCommandLineOption("pixel-size", "Pixel size P.", "P")}};
    commands["export"] = {
        "write a font as a C array, a BDF font or raw bytes",
        "NAME\n    dotsmith-cli export - write a font as C, BDF or raw bytes\n\n"
        "SYNOPSIS\n    dotsmith-cli export FILE --format c|bdf|raw [-o OUT] [--force]\n"
        "                        [--layout columns|rows] [--bit-order msb|lsb] [--name NAME]\n\n"
        "DESCRIPTION\n    c: const uint8_t NAME[] with a comment per character and a header\n"
        "    comment giving the size, range and byte layout. bdf: a BDF 2.1 font with\n"
        "    its baseline below the bottom row. raw: the bytes alone.\n"
        "    The default layout is the image map's: columns left to right, bottom\n"
        "    row as bit 0, most significant byte first. --layout rows gives rows top\n"
        "    to bottom; --bit-order lsb puts the top row (columns) or the leftmost\n"
        "    dot (rows) in bit 0. Writes to standard output unless -o is given.\n",
        Export,
        {kOutput, kForce, QCommandLineOption("format", "c, bdf or raw.", "FORMAT"),
         QCommandLineOption("layout", "columns or rows.", "LAYOUT", "columns"),
         QCommandLineOption("bit-order", "msb or lsb.", "ORDER", "msb"),
         QCommandLineOption("name", "Name of the C array.", "NAME")}};
    commands["render"] = {
        "draw a font to a PNG picture",
        "NAME\n    dotsmith-cli render - draw a font to a PNG picture\n\n"
        "SYNOPSIS\n    dotsmith-cli render FILE -o OUT.png [--scale N] [--text TEXT] [--force]\n\n"
        "DESCRIPTION\n    A sheet of every character of the range, 16 a row, each under its\n"
        "    code; or with --text a line of TEXT drawn in the font. Each dot is N x N\n"
        "    pixels (N from 1 to 16, 4 unless given).\n",
        Render,
        {kOutput, kForce, QCommandLineOption("scale", "Pixels a dot.", "N", "4"),
         QCommandLineOption("text", "Sample text.", "TEXT")}};
    return commands;
}

void Overview(QTextStream& out) {
    out << "usage: dotsmith-cli COMMAND [ARGS]\n\n"
        << "Checks, shows, imports, exports and renders Dotsmith image maps (.imp).\n\nCommands:\n";
    for (const auto& [name, command] : Commands())
        out << "    " << name.leftJustified(8) << command.summary << "\n";
    out << "\n'dotsmith-cli COMMAND --help' describes a command; --version gives the version.\n";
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
