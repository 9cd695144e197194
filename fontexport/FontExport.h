// The export of a font to a file of one of the formats, as dotsmith-cli's
// export and the editor's Export dialog both make it: the choices as the
// command's options give them, checked once, then the file's bytes. What
// the command reads from files (the font, --chars-from) and where it writes
// stay with the command; the rules of the choices are all here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontexport/ChosenCharacters.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"

namespace dotsmith {

// The options of an export, as the command takes them: each value is set
// only when its option is given, and holds the option's text as typed.
struct ExportChoices {
    std::string format;
    // The file the font was read from: its name makes the C name when none
    // is given ("-" or empty: "font").
    std::string source;
    std::optional<std::string> name;
    std::optional<std::string> layout;
    std::optional<std::string> bitOrder;
    std::optional<std::string> header;  // the C header's path
    bool progmem = false;
    bool widths = false;
    std::optional<std::string> baseline;
    std::optional<std::string> advance;
    std::optional<std::string> space;
    std::optional<std::string> label;
    std::optional<std::string> scale;
    bool plain = false;
    // Any format: the font at one bit, a dot ink where its level is this or more.
    std::optional<std::string> threshold;
    std::optional<std::string> bpp;  // the bits a dot written, of a format that writes levels
    bool noKerning = false;
    bool compress = false;
    CharacterChoice characters;  // --range, --chars, --chars-from, --encoding
};

// The command's options that only some formats take, by their long names:
// a format's row (ExportFormat::options) names those it takes.
const std::vector<std::string>& FormatOptions();

// Whether the format's row takes the option.
bool Takes(const ExportFormat& format, std::string_view option);
// Whether an export of the format takes the option of an image map
// (imageMap), which has no kerning to leave out, or of a font as it is,
// which has a baseline of its own and neither a C header nor cells to draw
// plain.
bool Offers(const ExportFormat& format, std::string_view option, bool imageMap);

struct ExportOutcome {
    std::string text;    // the file's bytes
    std::string header;  // with choices.header: the C header's text
    // What the library will not draw as written, and what a code page
    // leaves out: said, and the file written all the same.
    std::vector<std::string> warnings;
    std::string error;   // why nothing (more) is written; empty on success
    bool usage = false;  // the error is the choices', not the font's
    bool ok() const { return error.empty(); }
};

// The choices' faults that need no font: an unknown format, an option the
// format does not take, a bad layout, name, label or number, --threshold
// with --bpp above 1. Empty when none.
std::string CheckExportChoices(const ExportChoices& choices);

// The file the choices make of the font: the image map's store when the
// font is one (its glyphs come of it), the glyphs as they are otherwise,
// which the export changes as it goes (a command moves its own in; of
// unifont they are a hundred megabytes).
// With choices.header, the header comes first, so that an error after it
// leaves outcome.header to be written all the same.
ExportOutcome ExportFont(const ExportChoices& choices, UnicodeFont font, const FontMap* imageMap);

// The bytes the tables of the glyphs the choices export take in the
// firmware (as ExportFormat::size counts them); nothing for a format that
// does not say, or choices the export refuses.
std::optional<std::size_t> ExportSize(const ExportChoices& choices, UnicodeFont font,
                                      const FontMap* imageMap);

// The arguments of dotsmith-cli that make the same export of the file
// choices.source to output: "export", the file, --format and -o first, then
// each choice given, --force last (a build script writes it again and again).
// The texts of --chars-from go as --chars.
std::vector<std::string> ExportArguments(const ExportChoices& choices, const std::string& output);

// The arguments as a POSIX shell reads them back, each quoted where it must be.
std::string ShellLine(const std::vector<std::string>& arguments);

// The C name the font takes without --name: source's file name, each
// character other than a letter, digit or '_' made '_', "font_" before one
// that is no C name.
std::string NameFromFile(const std::string& source);

// A C identifier that is no keyword of C or C++.
bool IsCName(std::string_view name);

// A whole number from low to high (spaces around it allowed), or nothing.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);

// --layout and --bit-order into layout and order (what they hold stands where
// none is given); pages take no bit order. False, with why, on a bad value.
bool ParseLayoutChoice(const std::optional<std::string>& layoutName,
                       const std::optional<std::string>& orderName, Layout& layout, BitOrder& order,
                       std::string& error);

}  // namespace dotsmith
