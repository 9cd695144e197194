/*
 * Turns a font or an image map, with the choices a user made, into the text of one export format.
 * RequestOf checks the choices that need no font, Prepare then sends the source through
 * PrepareImageMap or PrepareGlyphs, and the resulting Prepared holds either glyphs and a request
 * or the reason for refusal. ExportFont hands that to the format's writer, and ExportSize to its
 * size function. The rest goes the other way or serves both: choices back into a command line, and
 * the parsing of names, numbers and layouts.
 */
#include "FontExport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

#include "fontmap/FontDepth.h"
#include "fontmap/ImageMapLine.h"
#include "formats/pbasic/Pbasic.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMapLayout.h"

namespace dotsmith {

namespace {

// Whether the choices give the option, by its long name.
bool Given(const ExportChoices& choices, std::string_view option) {
    // RequestOf asks this for each name in FormatOptions. A name without a line here counts as not
    // given, so a new option needs its line in both places.
    if (option == "name") return choices.name.has_value();
    if (option == "layout") return choices.layout.has_value();
    if (option == "bit-order") return choices.bitOrder.has_value();
    if (option == "header") return choices.header.has_value();
    if (option == "progmem") return choices.progmem;
    if (option == "widths") return choices.widths;
    if (option == "baseline") return choices.baseline.has_value();
    if (option == "advance") return choices.advance.has_value();
    if (option == "space") return choices.space.has_value();
    if (option == "scale") return choices.scale.has_value();
    if (option == "plain") return choices.plain;
    if (option == "bpp") return choices.bpp.has_value();
    if (option == "no-kerning") return choices.noKerning;
    if (option == "compress") return choices.compress;
    return option == "label" && choices.label.has_value();
}

// "c, raw": the formats that take the option, from the table.
std::string FormatsTaking(const std::string& option) {
    std::string names;
    for (const ExportFormat& format : ExportFormats())
        if (Takes(format, option)) names += (names.empty() ? "" : ", ") + format.name;
    return names;
}

// The usage flag marks a bad option value, or an option that does not apply to this source.
ExportOutcome Usage(const std::string& why) {
    ExportOutcome outcome;
    outcome.error = why;
    outcome.usage = true;
    return outcome;
}

// Leaves the usage flag alone: the option may be well formed, but the font or the codes do not
// allow the export.
ExportOutcome Failed(const std::string& why) {
    ExportOutcome outcome;
    outcome.error = why;
    return outcome;
}

// The glyphs a format writes and the request it writes them with; or, in
// outcome, why not.
struct Prepared {
    // Left empty by Refused; of use only while outcome is ok.
    UnicodeFont glyphs;
    ExportRequest request;
    ExportOutcome outcome;  // the warnings and header so far, or the error
};

// The outcome must carry an error, since ExportFont would otherwise go on to write the empty
// glyphs.
Prepared Refused(ExportOutcome outcome) {
    Prepared prepared;
    prepared.outcome = std::move(outcome);
    return prepared;
}

// An outcome passed in here brings its warnings and header along to the final result.
Prepared Ready(UnicodeFont glyphs, ExportRequest request, ExportOutcome outcome = {}) {
    return {std::move(glyphs), std::move(request), std::move(outcome)};
}

// What --threshold and --bpp ask, as numbers; the font's depth decides
// later whether they apply.
struct DepthChoice {
    std::optional<int> threshold;
    std::optional<int> bpp;
};

// Run twice on the same choices: RequestOf only wants to know whether they hold, and Prepare takes
// the numbers. The why passed in must be empty, because the last test reads any text in it as a
// fault.
std::optional<DepthChoice> DepthOf(const ExportChoices& choices, std::string& why) {
    DepthChoice depth;
    if (choices.threshold &&
        !(depth.threshold = ParseWholeNumber(*choices.threshold, 1, TopLevel(8)))) {
        why = "--threshold needs a level from 1 to " + std::to_string(TopLevel(8));
        return std::nullopt;
    }
    if (choices.bpp) {
        // The range alone would let 3 or 5 through; IsDepth narrows it to real depths.
        depth.bpp = ParseWholeNumber(*choices.bpp, 1, 8);
        if (!depth.bpp || !IsDepth(*depth.bpp)) {
            why = "--bpp needs 1, 2, 4 or 8";
            return std::nullopt;
        }
    }
    // Giving both is not a fault in itself: ThresholdBesideDepth judges the pair, and an empty
    // answer lets them stand together.
    if (depth.threshold && depth.bpp) why = ThresholdBesideDepth(*depth.bpp);
    if (!why.empty()) return std::nullopt;
    return depth;
}

// The request the choices make, before the font is known; nothing, with
// the usage error, when they are at fault.
std::optional<ExportRequest> RequestOf(const ExportChoices& choices, std::string& why) {
    // Looked up first, as the option checks below read the format's table.
    const ExportFormat* format = FindExportFormat(choices.format);
    if (!format) {
        why = "--format must be one of " + ExportFormatNames(", ");
        return std::nullopt;
    }
    // Stops at the first option the format does not take, in the order of FormatOptions, and names
    // the formats that do take it.
    for (const std::string& option : FormatOptions())
        if (Given(choices, option) && !Takes(*format, option)) {
            why = "--" + option + " applies to --format " + FormatsTaking(option) + " only";
            return std::nullopt;
        }
    // Only the verdict counts here; the numbers are dropped and worked out again in Prepare.
    if (!DepthOf(choices, why)) return std::nullopt;
    ExportRequest request;
    // The layout and order the request starts with serve as defaults for whichever of the two is
    // not given.
    if (!ParseLayoutChoice(choices.layout, choices.bitOrder, request.layout, request.order, why))
        return std::nullopt;
    if (choices.name && !IsCName(*choices.name)) {
        why = "--name must be a C identifier that is no keyword";
        return std::nullopt;
    }
    // Receives the reason from IsPbasicName, not the label itself.
    std::string label;
    if (choices.label && !IsPbasicName(*choices.label, label)) {
        why = "--label: " + label;
        return std::nullopt;
    }
    // Both options share one rule, so each row holds the name for the message, the text given and
    // the field to fill. The condition parses and stores at once: 255 is kept, while 0 and 256
    // leave the field empty and are refused.
    for (const auto& [option, text, value] :
         {std::tuple{"advance", &choices.advance, &request.gfx.advance},
          std::tuple{"space", &choices.space, &request.gfx.space}})
        if (*text && !(*value = ParseWholeNumber(**text, 1, 255))) {
            why = std::string("--") + option + " needs 1 to 255";
            return std::nullopt;
        }
    if (choices.scale) {
        const auto scale = ParseWholeNumber(*choices.scale, 1, 16);
        if (!scale) {
            why = "--scale needs 1 to 16";
            return std::nullopt;
        }
        // Set only when given, so the request's own default holds otherwise.
        request.scale = *scale;
    }
    request.plain = choices.plain;
    request.compress = choices.compress;
    request.c.progmem = choices.progmem;
    request.c.widths = choices.widths;
    // The pbasic format is named by its label, the others by a C name. Without --name that comes
    // from the source's file name, which NameFromFile makes valid, so only a name given by hand
    // had to be checked above.
    request.name = format->name != "pbasic" ? choices.name.value_or(NameFromFile(choices.source))
                                            : choices.label.value_or(kFirstLabel);
    return request;
}

// A font kept as it is (BDF, .hex, any font file): as the format holds it
// (one whose library draws only bytes, with an encoding, each character at
// its byte in that code page), or, for one that holds only what an image map
// does, put into that box through the code page.
Prepared PrepareGlyphs(const ExportChoices& choices, const ExportFormat& format,
                       ExportRequest request, const DepthChoice& depth, UnicodeFont font) {
    // These three options act on an image map's cells, so they are refused by name here instead of
    // being passed over in silence.
    if (choices.baseline)
        return Refused(Usage("--baseline applies to an image map; " + choices.source +
                             " has its own baseline"));
    if (choices.header) return Refused(Usage("--header applies to an image map"));
    if (choices.plain)
        return Refused(Usage("--plain draws an image map's cells; " + choices.source +
                             " keeps each glyph as it is"));
    std::string error;
    // Narrowed before any conversion, so a glyph that was not chosen cannot cause a refusal
    // further down.
    if (!KeepChosenGlyphs(choices.characters, font, error)) return Refused(Failed(error));
    if (font.Size() == 0) return Refused(Failed("the font holds no glyph"));
    // The one move between depths an export makes, and only when asked.
    if (depth.threshold) {
        if (std::string why = ThresholdRefused(*depth.threshold, font.depth); !why.empty())
            return Refused(Usage(why));
        font = Thresholded(font, *depth.threshold);
    }
    // One bit a dot is needed either because it was asked for or because the format holds no grey.
    const bool toOneBit = depth.bpp == 1 || !format.grey;
    // Names in the refusal what demands one bit. When both do, the format is named, since leaving
    // out --bpp 1 would not help.
    const std::string holder = !format.grey ? "--format " + format.name : "--bpp 1";
    if (toOneBit)
        if (std::string why = OneBitRefused(font.depth, holder); !why.empty())
            return Refused(Failed(why + ThresholdWayOut(font.depth)));
    // Comes after the one-bit check, so a font that OneBitRefused turns away never reaches this
    // step.
    if (depth.bpp) font = AtDepth(font, *depth.bpp);
    // A font's own name stays unless one is given; one without takes the
    // name asked for.
    if (choices.name || font.name.empty()) font.name = request.name;
    // Needed even without an encoding: the image map box below is filled through this page.
    const auto page = ChosenCodePage(choices.characters, error);
    if (!page) return Refused(Usage(error));
    // Only an encoding given by the user moves the glyphs to byte codes; without one they stay at
    // their own characters.
    if (format.drawsBytes && choices.characters.encoding) {
        // The error string tells success from failure here, so it must still be empty; the steps
        // above return as soon as they set it.
        UnicodeFont coded = OnCodes(font, page->ToCode(), error);
        if (!error.empty()) return Refused(Failed(error + ": " + kNoCodeWayOut));
        font = std::move(coded);
    }
    // Formats that can hold the font as it is are done. The rest squeezes it into an image map and
    // reads it back.
    if (!format.imageMapOnly) return Ready(std::move(font), std::move(request));
    // Starts from the defaults; ToFontMap then fills it from the font and reports in fitted what
    // does not fit.
    FontMap box;
    box.SetDefaults();
    font.name.clear();  // "the font" in what does not fit
    const FittedFont fitted = ToFontMap(font, page->ToCode(), box);
    if (!fitted.error.empty())
        return Refused(Failed(
            "--format " + format.name +
            " holds what an image map does (codes 0 to 255, 32 x 32 dots): " + fitted.error));
    // Listed anew from the glyphs that were kept. Taking the code without a test relies on each of
    // them having one in this page, which is why the fitting error is dealt with first.
    request.codes.clear();
    for (const auto& [codePoint, glyph] : font.Glyphs())
        request.codes.push_back(*page->Code(codePoint));
    // The order of the characters need not be that of their bytes: in KOI8-R, U+0432 is 0xD7 but
    // U+0433 is 0xC7.
    std::sort(request.codes.begin(), request.codes.end());
    // The baseline found while fitting, with the reason a format may state; --baseline was refused
    // above, so nothing overrides it.
    request.gfx.baselineRow = fitted.baselineRow;
    request.gfx.baselineWhy = "the font's own";
    // The box is already keyed by byte, and Latin-1 maps each code to the same number, so code
    // 0xC7 stays 0xC7 and the encoding is not applied twice.
    const UnicodeFont boxed = ImageMapToWrite(box, request.codes, request, Latin1ToUnicode);
    return Ready(boxed, std::move(request));
}

// The image map's codes as the characters the encoding gives them, for a
// format keyed by character.
Prepared PrepareCharacters(const ExportChoices& choices, ExportRequest request, const FontMap& font,
                           ExportOutcome outcome) {
    // Called only when an encoding was given, which the warning below counts on when it names it.
    std::string error;
    const auto page = ChosenCodePage(choices.characters, error);
    if (!page) return Refused(Usage(error));
    std::vector<int> undefined;
    // Starts again from the image map, not from the glyphs already made, because those stand at
    // codes. Codes the page has no character for are gathered in undefined.
    UnicodeFont glyphs =
        ImageMapToWrite(font, request.codes, request, page->ToUnicode(), &undefined);
    // Its glyphs stand at characters now, not at the cell's codes: each
    // format writes them as a font of its own glyphs.
    glyphs.cell.reset();
    request.marks.reset();
    if (!undefined.empty())
        outcome.warnings.push_back(*choices.characters.encoding + " leaves " + CodesAre(undefined) +
                                   " undefined; they are left out");
    return Ready(std::move(glyphs), std::move(request), std::move(outcome));
}

// The image map's glyphs and request as the choices would write them.
Prepared PrepareImageMap(const ExportChoices& choices, const ExportFormat& format,
                         ExportRequest request, const FontMap* imageMap) {
    std::string error;
    // Only the pointer is kept, so the image map must live until the format has written.
    request.imageMap = imageMap;
    const auto codes = CodesToWrite(choices.characters, *imageMap, error);
    if (!codes) return Refused(Failed(error));
    // These may be codes with gaps. For a format that holds only an image map, 65 and 67 make
    // glyphs for 65 to 67, with 66 among them, while request.codes still lists the two.
    request.codes = *codes;
    // Kept apart from codes, which the format may replace just below.
    request.asked = *codes;
    // A default with its reason, set first so that --baseline can replace both together.
    request.gfx.baselineRow = DefaultBaselineRow(*imageMap, request.gfx.baselineWhy);
    // With no characters chosen, a format may pick its own codes out of the full range. It sees
    // the glyphs at their codes, and the mapping that fits how it is keyed: the code page for a
    // format by character, Latin-1 otherwise.
    if (format.unasked && !choices.characters.Given()) {
        const auto page = ChosenCodePage(choices.characters, error);
        if (!page) return Refused(Usage(error));
        request.codes =
            format.unasked(ImageMapToWrite(*imageMap, request.codes, request, Latin1ToUnicode),
                           format.byCharacter ? page->ToUnicode() : Latin1ToUnicode);
    }
    if (choices.baseline) {
        // Rows count from 0, so a height of 16 allows 0 to 15.
        const int lowest = imageMap->CharHeight() - 1;
        const auto row = ParseWholeNumber(*choices.baseline, 0, lowest);
        if (!row)
            return Refused(Usage("--baseline needs a row from 0 to " + std::to_string(lowest)));
        request.gfx.baselineRow = *row;
        request.gfx.baselineWhy = "as given";
    }
    // The one conversion of the image map: its codes stay codes (the
    // characters for a format keyed by them come of the encoding below). A
    // format that holds only an image map writes a range whole, from the
    // first code asked to the last.
    const UnicodeFont glyphs = ImageMapToWrite(
        *imageMap,
        format.imageMapOnly ? CodeSpan(request.codes.front(), request.codes.back()) : request.codes,
        request, Latin1ToUnicode);
    ExportOutcome outcome;
    if (choices.header) {
        // Keeps only the file name: "out/font.h" gives "font.h". Without a slash rfind returns
        // npos, and adding 1 wraps to 0, so the whole text stays.
        request.c.header = choices.header->substr(choices.header->rfind('/') + 1);
        // Made from the glyphs at their codes, before PrepareCharacters could move them to
        // characters.
        outcome.header = ExportCHeader(glyphs, request.name, request.layout, request.c);
    }
    // An empty text means the format has nothing to warn of and adds no entry.
    if (format.warning)
        if (std::string warning = format.warning(glyphs, request); !warning.empty())
            outcome.warnings.push_back(std::move(warning));
    // Here the glyphs made above are given up; only the warnings and header gathered so far go
    // along.
    if (format.byCharacter && choices.characters.encoding)
        return PrepareCharacters(choices, request, *imageMap, std::move(outcome));
    return Ready(glyphs, std::move(request), std::move(outcome));
}

// The glyphs and request of the font as the choices would write it.
Prepared Prepare(const ExportChoices& choices, UnicodeFont font, const FontMap* imageMap) {
    std::string error;
    // Must come first: the two dereferences below rely on it having found the depth choice valid
    // and the format known.
    auto asked = RequestOf(choices, error);
    if (!asked) return Refused(Usage(error));
    const DepthChoice depth = *DepthOf(choices, error);
    const ExportFormat& format = *FindExportFormat(choices.format);
    // An image map has no kerning to leave out.
    if (choices.noKerning) font.kerning = Kerning();
    // The image map pointer alone decides the path. When it is set, the font passed in is not used
    // for the glyphs.
    if (!imageMap) return PrepareGlyphs(choices, format, *asked, depth, std::move(font));
    // An image map has one bit a dot: only more bits apply.
    if (depth.threshold)
        if (std::string why = ThresholdRefused(*depth.threshold, 1); !why.empty())
            return Refused(Usage(why));
    Prepared prepared = PrepareImageMap(choices, format, *asked, imageMap);
    // Applied last, to whichever glyphs PrepareImageMap settled on, and skipped after a refusal,
    // which has none.
    if (depth.bpp && prepared.outcome.ok()) prepared.glyphs = AtDepth(prepared.glyphs, *depth.bpp);
    return prepared;
}

}  // namespace

const std::vector<std::string>& FormatOptions() {
    // The order matters to the user: RequestOf reports the first misplaced option in this list, so
    // a wrong --name is named before a wrong --layout.
    static const std::vector<std::string> options = {
        "name",    "layout", "bit-order", "header", "progmem",    "widths",  "baseline",
        "advance", "space",  "label",     "bpp",    "no-kerning", "compress"};
    return options;
}

bool Takes(const ExportFormat& format, std::string_view option) {
    return std::find(format.options.begin(), format.options.end(), option) != format.options.end();
}

// Narrows Takes by the kind of source: a format that takes "baseline" offers it for an image map
// but not for a font, and "no-kerning" the other way round.
bool Offers(const ExportFormat& format, std::string_view option, bool imageMap) {
    const bool imageMaps = option == "baseline" || option == "header" || option == "plain";
    const bool fontsAsTheyAre = option == "no-kerning";
    return Takes(format, option) && (imageMap ? !fontsAsTheyAre : !imageMaps);
}

// Drops the request and keeps the message, empty when all is well. It needs no font, so it can run
// before one is read; the characters, the encoding and the --baseline row are judged only later,
// in Prepare.
std::string CheckExportChoices(const ExportChoices& choices) {
    std::string why;
    RequestOf(choices, why);
    return why;
}

ExportOutcome ExportFont(const ExportChoices& choices, UnicodeFont font, const FontMap* imageMap) {
    Prepared prepared = Prepare(choices, std::move(font), imageMap);
    ExportOutcome& outcome = prepared.outcome;
    if (outcome.ok()) {
        // The lookup needs no test for null, as Prepare has already refused an unknown format.
        outcome.text = FindExportFormat(choices.format)
                           ->write(prepared.glyphs, prepared.request, outcome.error);
        // A writer may fail halfway, and its partial text must not be taken for a result.
        if (!outcome.ok()) outcome.text.clear();
    }
    // The name is a reference into prepared, which a plain return would copy; the move spares
    // copying the whole text.
    return std::move(outcome);
}

std::optional<std::size_t> ExportSize(const ExportChoices& choices, UnicodeFont font,
                                      const FontMap* imageMap) {
    const ExportFormat* format = FindExportFormat(choices.format);
    // Some formats give no size function, and for them there is no answer rather than 0.
    if (!format || !format->size) return std::nullopt;
    // Goes through the same preparation as ExportFont, so the size is that of the glyphs it would
    // write, and choices it would refuse give nothing.
    const Prepared prepared = Prepare(choices, std::move(font), imageMap);
    if (!prepared.outcome.ok()) return std::nullopt;
    return format->size(prepared.glyphs, prepared.request);
}

// Each element is one argument, unquoted; ShellLine adds the quoting when the list is to be shown
// or pasted as text.
std::vector<std::string> ExportArguments(const ExportChoices& choices, const std::string& output) {
    std::vector<std::string> arguments = {"export",       choices.source, "--format",
                                          choices.format, "-o",           output};
    // An option that was not given leaves no trace, while one given as empty text still yields its
    // name and an empty argument.
    const auto add = [&arguments](const char* option, const std::optional<std::string>& value) {
        if (!value) return;
        arguments.push_back(std::string("--") + option);
        arguments.push_back(*value);
    };
    add("name", choices.name);
    add("layout", choices.layout);
    add("bit-order", choices.bitOrder);
    add("header", choices.header);
    if (choices.progmem) arguments.push_back("--progmem");
    if (choices.widths) arguments.push_back("--widths");
    add("baseline", choices.baseline);
    add("advance", choices.advance);
    add("space", choices.space);
    add("label", choices.label);
    add("scale", choices.scale);
    if (choices.plain) arguments.push_back("--plain");
    add("bpp", choices.bpp);
    add("threshold", choices.threshold);
    if (choices.noKerning) arguments.push_back("--no-kerning");
    if (choices.compress) arguments.push_back("--compress");
    const CharacterChoice& characters = choices.characters;
    add("range", characters.range);
    // charsFrom holds the text that was read, not the file's name, so both texts go into one
    // --chars: "AB" and "C" become "ABC".
    if (characters.chars || characters.charsFrom)
        add("chars", characters.chars.value_or("") + characters.charsFrom.value_or(""));
    add("encoding", characters.encoding);
    arguments.push_back("--force");
    return arguments;
}

std::string ShellLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        // An empty argument must be quoted as well, or the shell would lose it and take the next
        // word in its place.
        const bool plain =
            !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
                // The cast is needed because isalnum is undefined for the negative values a char
                // may have.
                return std::isalnum(static_cast<unsigned char>(c)) ||
                       std::string_view("-_./=+,:@%").find(c) != std::string_view::npos;
            });
        if (!line.empty()) line += ' ';
        if (plain) {
            line += argument;
            continue;
        }
        // Inside single quotes nothing is special but the quote itself.
        line += '\'';
        // A quote cannot be escaped within single quotes, so it closes them, adds an escaped one
        // and opens them again: it's becomes 'it'\''s'.
        for (const char c : argument) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

// Makes a C identifier from a path: "fonts/my-font.8x8.bdf" loses its folder and last extension
// and becomes "my_font_8x8". Standard input and an empty source have no name to use and give
// "font".
std::string NameFromFile(const std::string& source) {
    if (source.empty() || source == "-") return "font";
    const std::string file = source.substr(source.rfind('/') + 1);
    // Only the last dot counts, so earlier parts of the name survive as underscores.
    const std::size_t dot = file.rfind('.');
    const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
    std::string name;
    for (const char byte : base) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 && c < 0xC0) continue;  // the rest of a character already made '_'
        // The first byte of a longer UTF-8 character becomes the one '_' that stands for all of
        // it: 0xC3 0xA9 gives a single underscore.
        name += c < 0x80 && (std::isalnum(c) || c == '_') ? byte : '_';
    }
    // By now only letters, digits and underscores are left, so a failure means a leading digit, a
    // keyword or nothing at all, and the prefix cures each: "8x8" becomes "font_8x8" and "int"
    // becomes "font_int".
    if (!IsCName(name)) name = "font_" + name;
    return name;
}

bool IsCName(std::string_view name) {
    // Keywords of C and C++ together, since the exported source may be compiled as either.
    static const char* const keywords[] = {"alignas",
                                           "alignof",
                                           "and",
                                           "and_eq",
                                           "asm",
                                           "auto",
                                           "bitand",
                                           "bitor",
                                           "bool",
                                           "break",
                                           "case",
                                           "catch",
                                           "char",
                                           "char8_t",
                                           "char16_t",
                                           "char32_t",
                                           "class",
                                           "compl",
                                           "concept",
                                           "const",
                                           "consteval",
                                           "constexpr",
                                           "constinit",
                                           "const_cast",
                                           "continue",
                                           "co_await",
                                           "co_return",
                                           "co_yield",
                                           "decltype",
                                           "default",
                                           "delete",
                                           "do",
                                           "double",
                                           "dynamic_cast",
                                           "else",
                                           "enum",
                                           "explicit",
                                           "export",
                                           "extern",
                                           "false",
                                           "float",
                                           "for",
                                           "friend",
                                           "goto",
                                           "if",
                                           "inline",
                                           "int",
                                           "long",
                                           "mutable",
                                           "namespace",
                                           "new",
                                           "noexcept",
                                           "not",
                                           "not_eq",
                                           "nullptr",
                                           "operator",
                                           "or",
                                           "or_eq",
                                           "private",
                                           "protected",
                                           "public",
                                           "register",
                                           "reinterpret_cast",
                                           "requires",
                                           "restrict",
                                           "return",
                                           "short",
                                           "signed",
                                           "sizeof",
                                           "static",
                                           "static_assert",
                                           "static_cast",
                                           "struct",
                                           "switch",
                                           "template",
                                           "this",
                                           "thread_local",
                                           "throw",
                                           "true",
                                           "try",
                                           "typedef",
                                           "typeid",
                                           "typename",
                                           "union",
                                           "unsigned",
                                           "using",
                                           "virtual",
                                           "void",
                                           "volatile",
                                           "wchar_t",
                                           "while",
                                           "xor",
                                           "xor_eq",
                                           "_Alignas",
                                           "_Alignof",
                                           "_Atomic",
                                           "_Bool",
                                           "_Complex",
                                           "_Generic",
                                           "_Imaginary",
                                           "_Noreturn",
                                           "_Static_assert",
                                           "_Thread_local"};
    // Spelled out for ASCII instead of using isalpha, whose answer depends on the locale.
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (name.empty() || !letter(name.front())) return false;
    for (const char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    // The view compares the characters, not the pointers, and case counts: "Int" is allowed.
    for (const char* keyword : keywords)
        if (name == keyword) return false;
    return true;
}

// Takes the whole text or nothing: " +12 " within 1 to 16 gives 12, while "12px", "1 2" and "17"
// give no value.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    // The span from tab to carriage return takes in the newline, vertical tab and form feed
    // between them.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    // Stops at the first character that is no digit, so end must be compared with the end of the
    // text; a number too large for int comes back as a fault.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

// On entry layout and order hold the defaults, and they change only on success. The error must
// come in empty, because any text in it counts as failure at the end.
bool ParseLayoutChoice(const std::optional<std::string>& layoutName,
                       const std::optional<std::string>& orderName, Layout& layout, BitOrder& order,
                       std::string& error) {
    // An absent name is replaced by the name of the current value, so both cases pass through the
    // same lookup.
    const auto named = LayoutNamed(layoutName.value_or(LayoutName(layout)));
    const auto ordered = BitOrderNamed(orderName.value_or(BitOrderName(order)));
    if (!named)
        error = "--layout must be columns, rows or pages";
    else if (!ordered)
        error = "--bit-order must be msb or lsb";
    else if (*named == Layout::Pages && orderName)
        error = "--bit-order does not apply to --layout pages";
    // Both are written together or not at all, so a bad order does not leave a new layout behind.
    // Pages with a valid order such as "msb" also ends here.
    if (!error.empty()) return false;
    layout = *named;
    order = *ordered;
    return true;
}

}  // namespace dotsmith
