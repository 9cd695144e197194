/*
 * Holds the table of commands and drives a run of the program from its arguments to an exit code.
 * RunCli answers help and version requests itself; otherwise it finds the command's row, sets up a
 * parser with that row's options, and either prints the row's help or calls its function with the
 * parsed arguments. The same table feeds the list of commands in the overview and the OPTIONS part
 * of each help text, so a command or option is declared in one place. What the values mean is not
 * checked here; the parser only knows names and whether a value follows.
 */
#include "Commands.h"

#include <QCommandLineParser>
#include <functional>
#include <map>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "fontimport/CodePage.h"
#include "formats/Formats.h"

namespace dotsmith::cli {

namespace {

// One row of the command table. Rows are filled by brace lists in the order of the fields, so a
// new field belongs at the end, or every row must change with it.
struct Command {
    const char* summary;
    // A QString rather than a C string because several texts are put together at run time from
    // lists of encodings, formats and sizes. It is printed as it stands, so its line breaks and
    // indents are part of the text. Each ends in a line break, which RunCli relies on to get a
    // blank line before its OPTIONS heading.
    QString help;
    // Called with a parser that has parsed without error and was not asked for help; its return
    // value becomes the result of RunCli.
    std::function<int(QCommandLineParser&, QTextStream&, QTextStream&)> run;
    // An option missing from this list is refused by the parser as unknown, even if the code
    // behind run asks for it.
    QList<QCommandLineOption> options;
};

// The short name has to come first: RunCli looks at the length of the first name to choose between
// "-o, --output" and a plain long name. The last argument is the value's name, and its presence is
// what makes the option take a value.
const QCommandLineOption kOutput(QStringList{"o", "output"},
                                 "Write to FILE; - for standard output.", "FILE");
const QCommandLineOption kForce("force", "Replace FILE if it exists.");
// The parser takes any text as the value; ParseCell checks the form. SourceOptions does not
// contain --cell, so a command that lists those options and calls ParseSourceOptions has to list
// this one as well.
const QCommandLineOption kCell("cell", "Cell of W x H dots.", "WxH");
// Codes chosen by their characters, through an encoding.
const QCommandLineOption kEncoding("encoding", "Code N is byte N in encoding NAME.", "NAME");
// CharactersGiven finds --range, --encoding, --chars and --chars-from by these exact names. A name
// changed here but not there would still parse, and then be ignored.
const QCommandLineOption kChars("chars", "Only the characters of TEXT.", "TEXT");
// The parser keeps the value as text. The file is read when CharsText runs, which also applies the
// size limit.
const QCommandLineOption kCharsFrom("chars-from", "Only the characters of FILE.", "FILE");

// The text as a paragraph of the help: indented four columns, each line
// within 80, broken between words.
QString Paragraph(const QString& text) {
    // The indent counts towards the width, which leaves 76 columns of text a line.
    constexpr int kIndent = 4, kWidth = 80;
    QString paragraph, line;
    // Runs of spaces fall together into one, so pieces of text can be joined without care for a
    // doubled blank. Line breaks are not split on, so the text should hold none.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word: with 70 characters on the line, a word of 5 still
        // fits (4 + 70 + 1 + 5 = 80) and one of 6 starts a new line. A word longer than 76 stays
        // whole and overruns the width; the test for an empty line keeps it from pushing out a
        // blank line first.
        if (!line.isEmpty() && kIndent + line.size() + 1 + word.size() > kWidth) {
            paragraph += QString(kIndent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line has no following word to push it out, so it is written here. Empty text gives
    // an empty paragraph, without even a line break.
    if (!line.isEmpty()) paragraph += QString(kIndent, QLatin1Char(' ')) + line + QLatin1Char('\n');
    return paragraph;
}

// What import, show and render say of the fonts firmware keeps as source.
const char* const kSourceFontsHelp =
    "FONTS KEPT AS SOURCE\n"
    "    FILE may also be an Adafruit GFX header (its GFXfont found by content,\n"
    "    --name choosing one of several), a C or C++ array of bytes (the only one\n"
    "    or --name; a file the export wrote states its own layout), or with\n"
    "    --layout raw bytes (--offset skips a header): --cell WxH --layout\n"
    "    columns|rows|pages [--bit-order msb|lsb] --first N give how the glyphs\n";

// The table is built anew on each call and handed over by value, so a caller must keep it alive
// while it uses a row. The map sorts by name, which gives the overview its alphabetical order
// whatever the order of the entries below. The shared option constants above are copied into the
// rows, so they must have been constructed first, as they are once main runs.
std::map<QString, Command> Commands() {
    std::map<QString, Command> commands;
    // The command has two modes, and the parser accepts the options of both together. Check sorts
    // them out: --strict and --max-bytes are refused with --strings, and --width, --format and
    // --encoding without it. A new option that belongs to one mode only needs a place in the
    // matching list in CheckCommand.cpp too.
    commands["check"] = {
        "check image maps, or a firmware's strings against a font",
        "NAME\n    dotsmith-cli check - check image maps, or a firmware's strings\n\n"
        "SYNOPSIS\n    dotsmith-cli check FILE... [--strict] [--max-bytes N]\n"
        "    dotsmith-cli check FONT --strings FILE [--width PX] [--format FORMAT]\n"
        "        [--encoding NAME]\n\n"
        "DESCRIPTION\n"
        "    Checks each image map (\"-\" reads standard input) against the exact form\n"
        "    the editor writes, and reports every departure as FILE:LINE:COLUMN: message:\n"
        "    the header \"' W, H, FIRST, LAST\" and its ranges, the number of character\n"
        "    lines, the label and DATA fields, the number of bytes and their \"$HH\"\n"
        "    form, bits set above the character height, and mixed line ends. What the\n"
        "    editor reads the same but does not write, lower-case hexadecimal digits\n"
        "    and lines ended by LF alone, is reported as FILE:LINE:COLUMN: warning:\n"
        "    message, and is an error with --strict. With --max-bytes N, a font whose\n"
        "    DATA bytes are more than N is a problem, for a build that must fit its\n"
        "    EEPROM. A file larger than any image map can be is one problem, and is\n"
        "    not read further.\n"
        "    With --strings, FILE holds a firmware's strings, one a line, in UTF-8;\n"
        "    each character is the code it has in --encoding NAME (without it, code N\n"
        "    is Unicode character N). Reported as FILE:LINE:COLUMN: message: a\n"
        "    character that has no code, is outside the font's range or has no dots\n"
        "    (spaces may be blank), and, with --width, a line more than PX pixels\n"
        "    wide, measured with the advances FORMAT draws with (gfx: each glyph's\n"
        "    dots and one column, as export writes it) or, without --format, the\n"
        "    cell's width.\n"
        "    A BDF, .hex, PCF or other font file is read as it is and checked as its\n"
        "    reader reads it; its strings are drawn with each glyph's own advance, or\n"
        "    as FORMAT draws them: lvgl adds the font's kerning between neighbours\n"
        "    and rounds each advance to whole dots, as LVGL does.\n\n"
        "EXIT STATUS\n    0 when every file is clean or has warnings only, 1 when a problem is\n"
        "    found, 2 when a file cannot be read.\n",
        Check,
        {QCommandLineOption("strict", "Count warnings as problems."),
         QCommandLineOption("max-bytes", "At most N DATA bytes.", "N"),
         QCommandLineOption("strings", "Check the strings of FILE, one a line.", "FILE"),
         QCommandLineOption("width", "Lines at most PX pixels wide.", "PX"),
         QCommandLineOption("format", "Measure as FORMAT draws.", "FORMAT"), kEncoding}};
    // The value of --threshold reaches Info as plain text; the parser asks for neither a number
    // nor a range. No default is declared, so value() is empty when the option is absent, and
    // isSet tells that from an empty value.
    commands["info"] = {
        "the size, range and DATA bytes of image maps, and the BS2 budget",
        "NAME\n    dotsmith-cli info - the size, range and DATA bytes of image maps\n\n"
        "SYNOPSIS\n    dotsmith-cli info FILE... [--threshold N]\n\n"
        "DESCRIPTION\n    For each image map: the cell size, the range, the bytes a character\n"
        "    takes and the DATA bytes in all, and whether the DATA fits a BASIC Stamp 2\n"
        "    (2048 bytes of EEPROM, the program at its top): \"fits, N bytes left for\n"
        "    the program\" or \"does not fit: N bytes too many\". A second line, \"bytes\n"
        "    in firmware\", gives the bytes the font takes in each firmware format\n"
        "    (image map, c, gfx, u8g2, u8x8, lvgl, lvgl-bin, vlw); - marks a format\n"
        "    that cannot hold it (u8x8 draws tiles of 8 x 8 dots); lvgl-bin's is the\n"
        "    file's size, and lvgl counts its bitmaps plain. A file that ends before\n"
        "    its range does is named in a warning. For a BDF or .hex font: its\n"
        "    glyphs, their characters, its line, the largest glyph and advances and\n"
        "    its depth, and the bytes in firmware of each format at that depth; a\n"
        "    format of one bit a dot says a grey font \"needs --threshold\". With\n"
        "    --threshold N each counts the font at one bit, ink where a dot's level\n"
        "    is N or more.\n\n"
        "EXIT STATUS\n    0 when every file was read whole, 1 when one ends early, 2 when one\n"
        "    cannot be read.\n",
        Info,
        {QCommandLineOption("threshold", "Count at one bit: ink from level N.", "N")}};
    // kSourceFontsHelp breaks off in the middle of a sentence, and the text after it must go on
    // with "lie.", as it does here and under import and render. Wrapping it in QString makes the
    // joining compile, since two C strings cannot be added. The option list names its type for a
    // like reason: a bare brace list has no + to join SourceOptions to.
    commands["show"] = {
        "draw characters in the terminal",
        "NAME\n    dotsmith-cli show - draw characters in the terminal\n\n"
        "SYNOPSIS\n    dotsmith-cli show FILE [--code N | --range LIST] [--cell WxH]\n"
        "        [--layout LAYOUT] [--bit-order ORDER] [--first N] [--name NAME]\n"
        "        [--offset BYTES]\n\n"
        "DESCRIPTION\n    Draws each character of the image map's range (or the one code, or\n"
        "    the codes listed), one '#' or '.' a dot, under its code in decimal and\n"
        "    hexadecimal. A code outside the file's range is an error. Nothing in the\n"
        "    output changes from run to run, so show serves as git's textconv filter\n"
        "    for image maps. Shown with a guessed layout, an array of bytes tells\n"
        "    whether the guess is right. A BDF, .hex or PCF font shows its glyphs (or\n"
        "    those of the characters listed, as U+0416) in its line, each under its\n"
        "    character and advance; a grey font's levels go from '.' (paper) through\n"
        "    \":-=+*%\" to '#' (full ink), as a display shades them.\n\n" +
            QString(kSourceFontsHelp) +
            "    lie. A file of another name than .imp is read as import reads it.\n",
        Show,
        QList<QCommandLineOption>{QCommandLineOption("code", "Only code N.", "N"),
                                  QCommandLineOption("range", "Only the codes of LIST.", "LIST"),
                                  kCell} +
            SourceOptions()};
    // An empty list still leaves -h and --help, which RunCli adds for every command; the parser
    // refuses anything else that looks like an option.
    commands["diff"] = {
        "show the glyphs whose dots differ between two fonts",
        "NAME\n    dotsmith-cli diff - show the codes whose dots differ\n\n"
        "SYNOPSIS\n    dotsmith-cli diff A B\n\n"
        "DESCRIPTION\n    Lists the settings that differ, then draws every code whose dots\n"
        "    differ, A's picture and B's side by side, parted by '|'. A BDF or .hex\n"
        "    font against any other compares glyph by glyph, with its advance and the\n"
        "    font's line; an image map's codes are Latin-1 characters there, standing\n"
        "    on the row most capitals stand on, as its BDF export has them.\n\n"
        "EXIT STATUS\n    0 when the two are the same, 1 when they differ, 2 on trouble.\n",
        Diff,
        {}};
    // Only the first part goes through Paragraph, as the length of what CodePagesNamed and
    // ImageMapBox return is not fixed here; the rest is broken by hand and has to keep its own
    // indent and width. --first comes in with SourceOptions but serves PNG sheets as well as raw
    // bytes, which is why ParseSourceOptions lets import, alone among the commands, have it
    // without --layout.
    commands["import"] = {
        "make an image map from a font file, source or PNG sheet",
        "NAME\n    dotsmith-cli import - make an image map from another font\n\n"
        "SYNOPSIS\n    dotsmith-cli import FONTFILE -o OUT.imp [--cell WxH] [--range LIST]\n"
        "        [--chars TEXT] [--chars-from FILE] [--map SOURCE=CODE,...]\n"
        "        [--into FILE] [--scale N] [--gap N] [--columns N] [--threshold T]\n"
        "        [--pixel-size P] [--baseline ROW] [--encoding NAME]\n"
        "        [--force] [--layout LAYOUT] [--bit-order ORDER] [--first N]\n"
        "        [--name NAME] [--offset BYTES] [--bpp N] [--no-kerning]\n\n"
        "DESCRIPTION\n" +
            Paragraph("Reads any font FreeType reads: BDF and PCF bitmap fonts, TrueType and "
                      "OpenType outlines rendered monochrome at P pixels (16 unless given; for a "
                      "bitmap font P chooses among its sizes). The characters of codes A to B "
                      "(32-126 unless given) stand on a common baseline. Code N takes the glyph of "
                      "Unicode character N, or with --encoding the character that byte N means in "
                      "that 8-bit encoding (" +
                      QString::fromStdString(CodePagesNamed()) +
                      ": any name iconv knows); codes the encoding leaves undefined stay empty and "
                      "are named in a warning. For an outline font the cell fits the ink of those "
                      "characters: no blank row above the tallest or below the deepest, nothing "
                      "clipped while the ink fits " +
                      QString::fromStdString(ImageMapBox()) +
                      ". A bitmap font keeps its own font box. "
                      "--cell gives another cell with the baseline where it was, and --baseline "
                      "the row that stands on the baseline; dots outside the cell are clipped, and "
                      "the codes clipped are named. A font with no dots in the range is an error. "
                      "It prints the row on the baseline.") +
            "\n" + QString(kSourceFontsHelp) +
            "    lie. These bring their own range. It also reads back the u8g2, u8x8\n"
            "    and LVGL fonts export writes.\n"
            "    --chars TEXT and --chars-from FILE (UTF-8) choose the codes of their\n"
            "    characters, through --encoding, with those of --range. --map\n"
            "    SOURCE=CODE,... puts character SOURCE (its Unicode number, as 0xF005, in\n"
            "    a font file; its code in a font kept as source) at CODE; with no codes\n"
            "    chosen otherwise, only the mapped ones are read. --into FILE writes the\n"
            "    glyphs into the image map FILE, which keeps its cell, its range and every\n"
            "    other code: the rows on the two baselines stay level (a font file is\n"
            "    drawn in FILE's cell, on the row most of its capitals stand on), codes\n"
            "    outside its range are an error, and dots outside the cell are clipped\n"
            "    and named. The result goes to OUT.imp.\n"
            "    A PNG picture is read as a sheet of glyphs with --cell WxH: cells of W x H\n"
            "    dots, each dot N pixels a side (--scale, 1 unless given), --gap pixels\n"
            "    apart, --columns a row (as many as the width holds unless given), from\n"
            "    code --first (32 unless given) on; a pixel darker than --threshold T\n"
            "    (128 unless given) is a dot, and a transparent one is paper. Without\n"
            "    codes chosen, the range ends at the last cell with dots.\n"
            "    With -o OUT.bdf or OUT.hex, every glyph of the font is kept as it is:\n"
            "    any Unicode character, each glyph its own box (up to 255 x 255) and\n"
            "    advance. --range then lists characters (U+0410-U+044F, 0x20-0x7E),\n"
            "    --chars takes any character, and --map, --encoding, --cell,\n"
            "    --baseline and the options of sheets and raw bytes do not apply.\n"
            "    --bpp N (2, 4 or 8; 1 unless given) renders an outline font in N bits a\n"
            "    dot: FreeType's grey, each pixel rounded to the nearest of the 2^N\n"
            "    levels, kept with -o OUT.bdf as a greymap BDF (STARTFONT 2.3). A\n"
            "    bitmap font read as it is keeps its own depth unless --bpp N moves it,\n"
            "    each level rounded to the nearest of N bits (to 1 bit a grey font needs\n"
            "    --threshold); --threshold T makes it one bit a dot, ink where a dot's\n"
            "    level is T or more.\n"
            "    An outline font's kerning between the glyphs read comes with them into\n"
            "    the BDF font, at P pixels in sixteenths of a dot: its kern table as\n"
            "    FreeType reads it, or, without one, its GPOS pairs as HarfBuzz applies\n"
            "    them (where that kerning names too many of the glyphs read, they come\n"
            "    without, and a warning says so). --no-kerning reads none.\n"
            "    A TFT_eSPI smooth font (.vlw) is read with -o OUT.bdf as it is, 8 bits\n"
            "    a dot.\n",
        Import,
        QList<QCommandLineOption>{
            kOutput, kForce, kCell, QCommandLineOption("range", "The codes of LIST.", "LIST"),
            QCommandLineOption("pixel-size", "Pixel size P.", "P"),
            QCommandLineOption("baseline", "The row standing on the baseline.", "ROW"), kEncoding,
            kChars, kCharsFrom,
            QCommandLineOption("map", "Character SOURCE at code CODE.", "SOURCE=CODE,..."),
            QCommandLineOption("into", "Write the glyphs into FILE's font.", "FILE"),
            QCommandLineOption("scale", "PNG sheet: pixels a dot.", "N"),
            QCommandLineOption("gap", "PNG sheet: pixels between cells.", "N"),
            QCommandLineOption("columns", "PNG sheet: cells a row.", "N"),
            QCommandLineOption("threshold", "PNG sheet: darker is a dot; a font: ink from T.", "T"),
            QCommandLineOption("bpp", "N bits a dot, 1, 2, 4 or 8.", "N"),
            QCommandLineOption("no-kerning", "Outline fonts: read no kerning.")} +
            SourceOptions()};
    // The list comes from the same function that names the formats in check's error message, there
    // parted by commas, so the two cannot disagree. It is made before the entry because the
    // synopsis is joined around it.
    const QString formats = QString::fromStdString(ExportFormatNames("|"));
    // Export declares --name, --layout and --bit-order itself instead of taking SourceOptions, and
    // gives the last two defaults: value() yields "columns" and "msb" when they are absent, while
    // isSet still says false. Code that must know whether the user chose a layout has to ask
    // isSet. The other options that take a value have no default, so their value() is empty when
    // they are absent.
    commands["export"] = {
        "write a font as C, or in the format of a firmware library",
        "NAME\n    dotsmith-cli export - write a font as C, or in a firmware library's "
        "format\n\n"
        "SYNOPSIS\n    dotsmith-cli export FILE\n        --format " +
            formats +
            "\n        [-o OUT] [--force] [--range LIST] [--name NAME]\n"
            "        [--layout columns|rows|pages]\n"
            "        [--bit-order msb|lsb] [--header OUT.h] [--progmem] [--widths]\n"
            "        [--baseline ROW] [--advance N] [--space N] [--label NAME]\n"
            "        [--chars TEXT] [--chars-from FILE] [--encoding NAME]\n"
            "        [--pixel-size P] [--scale N] [--plain] [--threshold N] [--bpp N]\n"
            "        [--no-kerning] [--compress]\n\n"
            "DESCRIPTION\n    c: const uint8_t NAME[] with a comment per character and a header\n"
            "    comment giving the size, codes and byte layout; NAME must be a C\n"
            "    identifier that is no keyword. --header OUT.h also writes a header with\n"
            "    #defines for the width, height, first and last code and bytes per\n"
            "    character and the array declared extern, and the C file includes it.\n"
            "    --progmem puts the arrays in AVR program memory (PROGMEM from\n"
            "    <avr/pgmspace.h> on AVR, as the platform defines it elsewhere, or\n"
            "    nothing). --widths adds NAME_widths[]: for each character the columns\n"
            "    up to its last dot.\n"
            "    gfx: an Adafruit GFX font (GFXglyph and GFXfont as gfxfont.h declares\n"
            "    them, or that header itself where the compiler finds it), with an\n"
            "    include guard: each glyph cropped to its dots and bit-packed row by row,\n"
            "    the leftmost dot in the highest bit; y offsets from row ROW, the one\n"
            "    standing on the baseline (unless given, the row most capitals and\n"
            "    digits stand on, else the bottom row; the header's comment names it).\n"
            "    A glyph advances its dots' width and one column (the comment states\n"
            "    its column in the cell, for import), and an empty glyph the median of\n"
            "    those advances or N with --space. With --advance N every glyph\n"
            "    advances N and keeps its place in the cell. Codes between the first\n"
            "    and the last that LIST leaves out get blank entries. Codes 10 and 13\n"
            "    with dots are warned of: print() takes them as line controls. The\n"
            "    library draws bytes: codes above 255 are refused.\n"
            "    bdf: a BDF 2.1 font whose family is NAME, whose pixel size is the\n"
            "    character height at 72 dots an inch, and whose baseline is under row\n"
            "    ROW (chosen as for gfx); a grey font is a greymap BDF 2.3 of its depth.\n"
            "    raw: the bytes alone.\n"
            "    pbasic: a comment naming the size, codes and byte count, then the DATA\n"
            "    lines under the PBASIC label NAME of --label (FONT unless given), so\n"
            "    that several fonts can sit in one program.\n"
            "    u8g2: a u8g2 font as the library's converter writes it (a string of\n"
            "    run-length encoded glyphs, the run widths chosen to make it smallest),\n"
            "    each glyph cropped to its dots, y offsets from row ROW as for gfx. It\n"
            "    refuses, naming the glyph, what the format cannot hold: a glyph wider\n"
            "    or taller than 127 dots, an offset or advance beyond -128 to 127, a\n"
            "    glyph of more than 255 bytes.\n"
            "    u8x8: u8x8 tiles of 8 x 8, for cells that are multiples of 8 a side.\n"
            "    lvgl: an LVGL font (lv_font_fmt_txt, uncompressed, at the font's depth or\n"
            "    --bpp N: 1, 2, 4 or 8, each level rounded to the nearest of N bits) for\n"
            "    LVGL 8 and 9: cropped glyphs, line height the cell's, base line under\n"
            "    row ROW as for gfx; runs of codes get ranges, scattered ones a list,\n"
            "    whichever is smaller, and the maps give LVGL 8 nothing past their\n"
            "    ends. An image map's codes without dots (spaces aside) are left\n"
            "    out unless LIST or --chars names them. The font's kerning is written as\n"
            "    pairs or classes, whichever is smaller, 8-bit values scaled by\n"
            "    kern_scale: exactly where one kern_scale gives every pair, else each pair\n"
            "    the nearest step of the smallest that reaches them all (an outline's at\n"
            "    large sizes); with --no-kerning, none.\n"
            "    --compress compresses the\n"
            "    glyphs as LVGL decompresses them (LV_USE_FONT_COMPRESSED), with each\n"
            "    row XORed with the one above or without, whichever is smaller; LVGL 9\n"
            "    decompresses fonts of 2 and 4 bits only, and others are refused.\n"
            "    A font beyond LVGL's default\n"
            "    glyph descriptions (255 x 255, offsets -128 to 127, advances under 256,\n"
            "    1 MB of bitmaps) is written for LV_FONT_FMT_TXT_LARGE, and stops a\n"
            "    build without it.\n"
            "    lvgl-bin: the same font as an LVGL binary font, for lv_binfont_create\n"
            "    (LVGL 9) and lv_font_load (LVGL 8) to load from a file system, taking\n"
            "    --bpp, --no-kerning and --compress as lvgl does; import reads it back.\n"
            "    sheet: a PNG picture of the glyphs as render draws it, 16 a row, each\n"
            "    dot N x N pixels with --scale N (1 to 16, 4 unless given); --plain\n"
            "    draws an image map's cells without labels or margins, for import.\n"
            "    hex: a GNU Unifont .hex font: every glyph 16 rows, 14 above the\n"
            "    baseline (of an image map, the row chosen as for gfx) and 2 below,\n"
            "    8, 16, 24 or 32 dots wide as it advances; one otherwise is refused\n"
            "    by name.\n"
            "    vlw: a TFT_eSPI smooth font as its loadFont reads it: each glyph\n"
            "    cropped to its dots, a byte a dot (a font of 1, 2 or 4 bits has its\n"
            "    levels scaled to 0-255). It refuses, naming the glyph, what the\n"
            "    loader narrows: a code above U+FFFF, an advance beyond 0 to 255, dots\n"
            "    starting more than 128 left of the cursor or 381 right (blank columns\n"
            "    from 127 on). The library moves (ascent + descent) * 2 / 7 for a\n"
            "    space, as warned where that differs.\n"
            "    import reads c, gfx, u8g2, u8x8 and lvgl back.\n"
            "    import -o OUT.bdf reads vlw back as it is.\n"
            "    Layouts of c and raw: columns, the image map's own and the default:\n"
            "    columns left to right, bottom row as bit 0, most significant byte first.\n"
            "    rows: rows top to bottom. --bit-order lsb puts the top row (columns) or\n"
            "    the leftmost dot (rows) in bit 0. pages, for page-addressed displays\n"
            "    (SSD1306 and its kin): for each band of 8 rows from the top, every\n"
            "    column's byte left to right, bit 0 the band's top row.\n"
            "    LIST chooses the codes, within the file's range, and so do the\n"
            "    characters of --chars TEXT and --chars-from FILE (UTF-8; code N is Unicode\n"
            "    character N, or with --encoding the byte the character is in NAME).\n"
            "    FILE may also be any font import reads, beyond the image map's box\n"
            "    (BDF, .hex, PCF, TrueType at --pixel-size P, 16 unless given, a font\n"
            "    kept as source): u8g2, lvgl, gfx, u8x8, bdf, hex and vlw write its\n"
            "    glyphs as they are, each its own box and advance, and refuse what they\n"
            "    cannot hold; c and raw put every glyph in one cell of up to 255 x 255 (the\n"
            "    comment names its characters and baseline row); pbasic takes the\n"
            "    image map's box, the characters at their codes in --encoding, and\n"
            "    gfx and u8x8, whose libraries draw bytes, take them at those bytes.\n"
            "    --range then lists characters (U+0410). With an image map,\n"
            "    --encoding gives u8g2, lvgl, bdf and hex the characters of its codes.\n"
            "    Grey levels: bdf and lvgl write a font of 2, 4 or 8 bits a dot as it\n"
            "    is; the other formats hold one bit, and refuse it unless --threshold N\n"
            "    (a level of the font's, 1 to its darkest) makes a dot ink where its\n"
            "    level is N or more. Any format takes --threshold, which writes one bit\n"
            "    a dot (lvgl as --bpp 1); a font of one bit takes only 1, and lvgl's\n"
            "    --bpp 1 of a grey font needs it.\n"
            "    Writes to standard output unless -o is given.\n",
        Export,
        {kOutput,
         kForce,
         QCommandLineOption("format", "One of the formats below.", "FORMAT"),
         QCommandLineOption("range", "Only the codes of LIST.", "LIST"),
         QCommandLineOption("name", "Name of the array, library font or BDF family.", "NAME"),
         QCommandLineOption("layout", "columns, rows or pages.", "LAYOUT", "columns"),
         QCommandLineOption("bit-order", "msb or lsb.", "ORDER", "msb"),
         QCommandLineOption("header", "Also write a C header.", "FILE"),
         QCommandLineOption("progmem", "Arrays in AVR program memory."),
         QCommandLineOption("widths", "Add a table of widths."),
         QCommandLineOption("baseline", "The row standing on the baseline.", "ROW"),
         QCommandLineOption("advance", "Fixed GFX advance.", "N"),
         QCommandLineOption("space", "GFX advance of an empty glyph.", "N"),
         QCommandLineOption("label", "PBASIC label of the DATA lines.", "NAME"),
         QCommandLineOption("scale", "Sheet: pixels a dot.", "N"),
         QCommandLineOption("plain", "Sheet: no labels or margins."),
         QCommandLineOption("threshold", "One bit: ink from level N.", "N"),
         QCommandLineOption("bpp", "LVGL: N bits a dot, 1, 2, 4 or 8.", "N"),
         QCommandLineOption("no-kerning", "LVGL: write no kerning."),
         QCommandLineOption("compress", "LVGL: compressed glyphs."),
         kChars,
         kCharsFrom,
         kEncoding,
         QCommandLineOption("pixel-size", "Outline fonts: pixel size P.", "P")}};
    // --range, --chars, --chars-from and --encoding carry the names CharactersGiven looks for, so
    // the shared code can read the choice of letters. --draw-accents has no value name and is a
    // bare flag: a word after it is taken as a positional argument, not as its value.
    commands["compose"] = {
        "build accented letters from their base letters and accents",
        "NAME\n    dotsmith-cli compose - build accented letters from their parts\n\n"
        "SYNOPSIS\n    dotsmith-cli compose FONT -o OUT [--chars TEXT] [--chars-from FILE]\n"
        "        [--range LIST] [--encoding NAME] [--draw-accents] [--force]\n\n"
        "DESCRIPTION\n    Builds each letter Unicode decomposes into a letter and a mark (U+00C9\n"
        "    is E and U+0301) from the font's own glyphs: the base letter's, and the\n"
        "    accent's, its spacing form (acute, grave, circumflex, tilde, diaeresis,\n"
        "    ring, cedilla, caron ...) or the mark's glyph, the form the font's own\n"
        "    accented letters show. The accent's dots are centred over the base's,\n"
        "    above or below as the mark goes, as many rows clear of them as the\n"
        "    font's own accented letters keep (one in a font that has none). Above,\n"
        "    where the line has no room, the base gives up rows of its middle and\n"
        "    the row between closes, as designers do: no letter is lowered below\n"
        "    its baseline, nor the line grown. An accent over i or j stands on the\n"
        "    dotless letter where the font has one. Letters that have dots already\n"
        "    are left as they are. With --draw-accents, a font with no glyph of an\n"
        "    accent gets a plain one drawn, grown with the letter. It prints what it\n"
        "    built and, for each letter it could not build, why.\n"
        "    FONT is an image map (its codes the characters of --encoding, Latin-1\n"
        "    without it; every code of its range unless --range, --chars or\n"
        "    --chars-from choose) or a BDF or .hex font (the characters of --range,\n"
        "    --chars and --chars-from, as U+00C9; U+00C0 to U+017F unless given).\n"
        "    OUT is of FONT's kind.\n\n"
        "EXIT STATUS\n    0 when it built every letter it could or there was none to build, 1\n"
        "    when none of those asked for could be built, 2 on trouble.\n",
        Compose,
        {kOutput, kForce, QCommandLineOption("range", "Only the codes of LIST.", "LIST"), kChars,
         kCharsFrom, kEncoding,
         QCommandLineOption("draw-accents", "Draw an accent the font has no glyph of.")}};
    // Here --scale has a declared default, so value() gives "4" when the option is absent; import
    // and export declare theirs without one. The 4 in the help text is written by hand and must
    // change together with it. The parser accepts --text and --range side by side, so the choice
    // between them shown in the synopsis is not made here.
    commands["render"] = {
        "draw a font to a PNG picture",
        "NAME\n    dotsmith-cli render - draw a font to a PNG picture\n\n"
        "SYNOPSIS\n    dotsmith-cli render FILE -o OUT.png [--scale N] [--plain]\n"
        "        [--text TEXT | --range LIST] [--force] [--cell WxH] [--layout LAYOUT]\n"
        "        [--bit-order ORDER] [--first N] [--name NAME] [--offset BYTES]\n\n"
        "DESCRIPTION\n    A sheet of every character of the range (or of LIST), 16 a row,\n"
        "    each under its code; or with --text a line of TEXT drawn in the font,\n"
        "    its characters outside the font's range named in a warning and left\n"
        "    blank. Each dot is N x N pixels (N from 1 to 16, 4 unless given). A\n"
        "    picture of more than 16384 pixels a side is refused before it is drawn.\n"
        "    --plain draws the sheet without labels or margins, every code from the\n"
        "    first to the last in a cell of its own: edit it in a paint program and\n"
        "    import reads it back (import SHEET.png --cell WxH --scale N --first F).\n"
        "    A BDF, .hex or PCF font draws each glyph at its place, text with each\n"
        "    glyph's own advance, a grey font's levels in greys from paper (white)\n"
        "    to full ink (black).\n\n" +
            QString(kSourceFontsHelp) +
            "    lie. A file of another name than .imp is read as import reads it.\n",
        Render,
        QList<QCommandLineOption>{
            kOutput, kForce, QCommandLineOption("scale", "Pixels a dot.", "N", "4"),
            QCommandLineOption("plain", "A sheet without labels or margins."),
            QCommandLineOption("text", "Sample text.", "TEXT"),
            QCommandLineOption("range", "Only the codes of LIST.", "LIST"), kCell} +
            SourceOptions()};
    return commands;
}

// The stream is the caller's choice: RunCli passes err when no command was given and out when help
// was asked for, so that requested help can be piped.
void Overview(QTextStream& out) {
    out << "usage: dotsmith-cli COMMAND [ARGS]\n\n"
        << "Checks, shows, compares, imports, exports and renders bitmap fonts: image\n"
        << "maps (.imp), BDF and .hex fonts of any Unicode character, and the fonts\n"
        << "firmware keeps as source.\n\nCommands:\n";
    // The temporary table lives as long as the loop, since the loop holds it directly. Names are
    // padded to 8 columns: compose, the longest with 7 letters, leaves one blank, and a name of 8
    // letters would run into its summary.
    for (const auto& [name, command] : Commands())
        out << "    " << name.leftJustified(8) << command.summary << "\n";
    // The form of a LIST is explained here because --range takes one in several commands, while
    // its line under OPTIONS says no more than LIST.
    out << "\nA LIST of codes is codes and spans parted by commas, decimal or 0x hex:\n"
        << "32-126,0xA0-0xFF,176. A FILE of - is standard input.\n"
        << "'dotsmith-cli COMMAND --help' describes a command; --version gives the version.\n";
}

}  // namespace

// args starts with the command's name, without the program's. The function itself prints only to
// the two streams and returns the exit code instead of ending the process, so it can be called
// again, as the help branch does.
int RunCli(const QStringList& args, QTextStream& out, QTextStream& err) {
    // The test for an empty list must stay first, as args[0] needs at least one element.
    if (args.isEmpty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        // "help import" becomes "import --help", so both ways print the same text, and an unknown
        // name gets the usual error. The recursion ends quickly: "help help" turns into "help
        // --help" and then "--help --help", whose first argument is no longer the word help, and
        // so falls through to the overview.
        if (args.size() > 1 && args[0] == "help") return RunCli({args[1], "--help"}, out, err);
        // No arguments at all counts as a usage error, so the same text goes to err and the result
        // is kUnreadable; a request for help goes to out with 0.
        Overview(args.isEmpty() ? err : out);
        return args.isEmpty() ? kUnreadable : 0;
    }
    // This is known only as the first argument. After a command's name, --version is an option no
    // command declares, and the parser refuses it.
    if (args[0] == "--version") {
        out << "dotsmith-cli " << DOTSMITH_VERSION << "\n";
        return 0;
    }
    // Kept in a named variable for the rest of the function, because found and command point into
    // it.
    const auto commands = Commands();
    // The name must match exactly, letter case included. find leaves the table as it is for an
    // unknown name, where operator[] would want to add an empty row, which a const map does not
    // allow.
    const auto found = commands.find(args[0]);
    if (found == commands.end())
        return UsageError(err, "'" + args[0] + "' is not a command; see 'dotsmith-cli help'");
    const Command& command = found->second;

    QCommandLineParser parser;
    // A single dash is read like a double one, so -force means --force; in Qt's default mode it
    // would be taken apart into the flags f, o, r, c and e. It also means that -oFILE is read as
    // one long name: the value of -o has to follow as an argument of its own or after an equals
    // sign.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Names must be unique within a command's list, and none may be h or help, which the next line
    // adds: the parser does not take a name twice.
    parser.addOptions(command.options);
    // The help option is added here and is not part of command.options, so the loop over those
    // options does not list it and it gets a line of its own below.
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    // parse only reports a fault, where process would print it and end the program by itself. It
    // skips the first string as the program's name, so one is put in the place of the command's,
    // and positionalArguments then holds just what follows the command.
    if (!parser.parse(QStringList{"dotsmith-cli"} + args.mid(1)))
        return UsageError(err, args[0] + ": " + parser.errorText());
    // Asked after parsing and before run: "check --help" needs no FILE, but an unknown option
    // beside --help is still reported first.
    if (parser.isSet("help")) {
        out << command.help << "\nOPTIONS\n";
        for (const QCommandLineOption& option : command.options) {
            // An option with a single long name comes out as "--force". When the first name is one
            // letter, the next line builds the text anew, so o and output give "-o, --output".
            QString names = "--" + option.names().join(", -");
            if (option.names().first().size() == 1) names = "-" + option.names().join(", --");
            if (!option.valueName().isEmpty()) names += " " + option.valueName();
            // 22 columns hold the longest form in the table, "--map SOURCE=CODE,..." with its 21
            // characters. A longer one would not be cut, but would push its description to the
            // right.
            out << "    " << names.leftJustified(22) << " " << option.description() << "\n";
        }
        out << "    " << QString("-h, --help").leftJustified(22) << " This help.\n";
        return 0;
    }
    // The command reads and checks the values itself, since parsing only settles which options are
    // known and which take a value. Its exit code goes back unchanged.
    return command.run(parser, out, err);
}

}  // namespace dotsmith::cli
