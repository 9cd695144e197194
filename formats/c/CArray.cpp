/*
 * Turns a font into the text of a C source file and its header, and C arrays of bytes back into a
 * font. Writing goes from the font to its cells and code list, then to text whose opening comment
 * carries a stated line. Reading picks one array, checks that it holds bytes, and takes cell,
 * layout and codes from the caller or else from that stated line. The line's wording is thus a
 * contract between both halves. The C file and its header fit together when made with the same
 * name, layout and options.
 */
#include "CArray.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

#include "fontmap/AsciiText.h"
#include "formats/source/CSource.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// "65 to 66", or the codes one by one when they are not one span.
std::string CodesInWords(const std::vector<int>& codes) {
    // front() and back() below need at least one code.
    if (codes.empty()) return "none";
    // The test relies on ascending codes without duplicates: 65, 66, 67 gives 67 - 65 + 1 = 3, the
    // count, so "65 to 67"; 65 and 67 gives 3 against a count of 2, so both are listed.
    if (codes.back() - codes.front() + 1 == static_cast<int>(codes.size()))
        return std::to_string(codes.front()) + " to " + std::to_string(codes.back());
    std::string words;
    for (const int code : codes) words += (words.empty() ? "" : ", ") + std::to_string(code);
    return words;
}

// Arrays of numbers; the tables of GFX and LVGL fonts are structures.
bool IsByteArray(const CInitializer& initializer) {
    const std::string& type = initializer.type;
    // rfind from position 0 can match at the start alone, which makes these prefix tests. The
    // values are not checked here; ChosenArray does that once an array is picked.
    return initializer.array && initializer.text.empty() && type.rfind("GFX", 0) != 0 &&
           type.rfind("lv_", 0) != 0;
}

// What a C array of glyphs says beside its bytes: its size and codes, how
// each glyph is labelled, and the stated line the reader takes back.
struct CArrayText {
    std::string codes;                      // "32 to 126", "U+0410 to U+044F"
    std::function<std::string(int)> label;  // "65 0x41 'A'", "U+0416"
    std::string stated;                     // "dotsmith: ..."
};

// The character itself where C's comment can hold it.
std::string Shown(int code) {
    // Printable ASCII without the space, and without the two characters that comment marks are
    // made of. The leading space lets the result follow a number directly: 65 adds " 'A'", 47 adds
    // nothing.
    if (code > 32 && code < 127 && code != '/' && code != '*')
        return std::string(" '") + char(code) + "'";
    return "";
}

// Both kinds of font share this text; they differ in the words passed in. The bytes and the widths
// table follow the order of codes, so a glyph has the same index in both arrays.
std::string ExportCells(const Cells& cells, const std::string& name, Layout layout, BitOrder order,
                        const std::vector<int>& codes, const CExportOptions& options,
                        const CArrayText& words) {
    const int bytesEach = BytesPerGlyph(cells.width, cells.height, layout);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text =
        "/* " + name + ": " + std::to_string(cells.width) + " x " + std::to_string(cells.height) +
        " dots, codes " + words.codes + " (" + CharacterCount(codes.size()) + "), " +
        std::to_string(bytesEach) +
        " bytes each.\n * Layout: " + LayoutInWords(cells.width, cells.height, layout, order) +
        ".\n * " + words.stated + "\n */\n";
    // The header from ExportCHeader already brings stdint.h and the PROGMEM preamble. Including it
    // also puts the extern declarations ahead of the definitions; without them C++ would give
    // these const arrays internal linkage and other files could not link to them.
    if (!options.header.empty())
        text += "#include \"" + options.header + "\"\n";
    else
        text += std::string("#include <stdint.h>\n") + (options.progmem ? kProgmemPreamble : "");
    text += "\nconst uint8_t " + name + "[]" + memory + " = {\n";
    // Room for every line at once ("    /* U+10FFFF 'A' */" and " 0x00," a
    // byte, a width's " 255,"): a text grown by doubling holds its old and
    // new copies together, tens of megabytes for a font of Unicode's size.
    constexpr std::size_t kLabelRoom = 32, kByteRoom = 6, kWidthRoom = 5;
    // For 95 codes of 5 bytes each with widths this adds 95 * (32 + 30 + 5) = 6365 characters,
    // then the name and 256 for the closing lines and the widths table's heading.
    text.reserve(text.size() +
                 codes.size() *
                     (kLabelRoom + kByteRoom * bytesEach + (options.widths ? kWidthRoom : 0)) +
                 name.size() + 256);
    for (const int code : codes) {
        text += "    /* " + words.label(code) + " */";
        for (std::uint8_t byte : GlyphBytes(cells, code, layout, order))
            text += " 0x" + Hex2(byte) + ",";
        text += "\n";
    }
    text += "};\n";
    if (options.widths) {
        text +=
            "\n/* The columns of each character up to its last dot, in the order above. */\n"
            "const uint8_t " +
            name + "_widths[]" + memory + " = {";
        for (const int code : codes) {
            // Columns are scanned from the left, so the last one with a dot wins: dots in columns
            // 1 and 3 give 4, blank columns before them included. A glyph without dots stays at 0.
            int extent = 0;
            for (int column = 0; column < cells.width; ++column)
                for (int row = 0; row < cells.height; ++row)
                    if (cells.dot(code, column, row)) extent = column + 1;
            text += " " + std::to_string(extent) + ",";
        }
        text += " };\n";
    }
    return text;
}

}  // namespace

std::string ExportC(const UnicodeFont& font, const std::string& name, Layout layout, BitOrder order,
                    const CExportOptions& options, std::string& error) {
    const Cells cells = CellsOf(font, error);
    if (!error.empty()) return "";
    const std::vector<int> codes = GlyphCodes(font);
    if (font.cell) {
        // A font of one cell, as an image map is: its codes by number, and the
        // stated line its reader takes back into that cell.
        const CArrayText words{
            CodesInWords(codes),
            [](int code) { return std::to_string(code) + " 0x" + Hex2(code) + Shown(code); },
            StatedLine(cells.width, cells.height, codes, layout, order)};
        return ExportCells(cells, name, layout, order, codes, options, words);
    }
    // These words name the two ends even when codes between them are absent; the stated line is
    // given the full list. An empty font has no ends to name.
    const std::string first = codes.empty() ? "" : CodePointName(codes.front());
    const std::string last = codes.empty() ? "" : CodePointName(codes.back());
    const CArrayText words{codes.empty() ? "none" : first + " to " + last,
                           [](int code) { return CodePointName(code) + Shown(code); },
                           StatedLine(cells.width, cells.height, codes, layout, order) +
                               " baseline " + std::to_string(cells.baselineRow)};
    return ExportCells(cells, name, layout, order, codes, options, words);
}

// The name is used as it stands for the arrays and in capitals for the include guard and the
// macros: a font called tiny gets TINY_H and TINY_WIDTH.
std::string ExportCHeader(const UnicodeFont& font, const std::string& name, Layout layout,
                          const CExportOptions& options) {
    std::string error;  // a font without a cell has no header; the C file says why
    const Cells cells = CellsOf(font, error);
    const std::vector<int> codes = GlyphCodes(font);
    const std::string macro = AsciiUpper(name);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text = "/* " + name + ": the declarations of its C file. */\n#ifndef " + macro +
                       "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n" +
                       (options.progmem ? kProgmemPreamble : "") + "\n";
    // FIRST and LAST are the ends of the code list, both 0 for an empty font. Subtracting FIRST
    // from a code gives its index when the codes have no gaps: with 65 and 67 alone, 67 is at
    // index 1, not 2.
    const std::pair<const char*, int> defines[] = {
        {"WIDTH", cells.width},
        {"HEIGHT", cells.height},
        {"FIRST", codes.empty() ? 0 : codes.front()},
        {"LAST", codes.empty() ? 0 : codes.back()},
        {"BYTES_PER_CHAR", BytesPerGlyph(cells.width, cells.height, layout)},
    };
    for (const auto& [what, value] : defines)
        text += "#define " + macro + "_" + what + " " + std::to_string(value) + "\n";
    // Name, type and PROGMEM must match the definitions that ExportCells writes, and the widths
    // array is declared under the same option that creates it.
    text += "\nextern const uint8_t " + name + "[]" + memory + ";\n";
    if (options.widths) text += "extern const uint8_t " + name + "_widths[]" + memory + ";\n";
    return text + "\n#endif\n";
}

namespace {

// The array called name, or the only one, holding bytes and nothing else.
const CInitializer* ChosenArray(const CSource& source, const std::string& name,
                                std::string& error) {
    // A source that failed to parse is reported first, before a search of its initializers could
    // give a less useful answer.
    if (!source.error.empty()) {
        error = source.error;
        return nullptr;
    }
    const CInitializer* array =
        ChooseInitializer(source.initializers, name, IsByteArray, "array of bytes", error);
    if (!array) return nullptr;
    // One problem is reported, in this order: the array's own parse error, a name among its
    // numbers, then a value that is no byte. SIZE_MAX in firstNonByte means there is none.
    if (!array->error.empty())
        error = array->name + ": " + array->error;
    else if (!array->names.empty())
        error = array->name + ": " + InWords(array->firstNamePlace) + ": '" + array->names.front() +
                "' is a name, not a number";
    else if (array->firstNonByte != SIZE_MAX)
        error = array->name + ": " + NotAByte(*array);
    return error.empty() ? array : nullptr;
}

// The statement must have a layout and at least one code, as both are read unchecked. A single
// code becomes the first of a run, so three glyphs stated with 65 are 65, 66 and 67; several codes
// are kept as a list, one for each glyph.
ByteLayout LayoutOf(const StatedFont& comment) {
    ByteLayout layout{comment.width, comment.height,        *comment.layout,
                      comment.order, comment.codes.front(), {}};
    if (comment.codes.size() > 1) layout.codes = comment.codes;
    return layout;
}

}  // namespace

SourceFont ReadCArrayFont(const CSource& source, const std::optional<ByteLayout>& layout,
                          const std::string& name, int lastCode) {
    SourceFont read;
    const CInitializer* array = ChosenArray(source, name, read.error);
    if (!array) return read;
    const auto refused = [&](const std::string& why) {
        read.error = array->name + ": " + why;
        return read;
    };
    // A layout from the caller wins outright: the comments are then not looked at, and without a
    // stated baseline the glyphs stand on the cell's bottom row.
    std::optional<ByteLayout> stated = layout;
    std::optional<int> baselineRow;
    if (!stated) {
        // An image map's own statement first: its cell, its codes of 0 to 255.
        const std::vector<std::string_view> comments = CommentsOf(source, {array});
        std::optional<StatedFont> comment = FindStatedFont(comments);
        // An error in the image map's statement ends the reading even when no layout was found,
        // rather than falling through to the other kind.
        if (comment && !comment->error.empty()) return refused(comment->error);
        if (comment && comment->layout) {
            lastCode = kMaxCode;
        } else {
            comment = FindStatedFontAsIs(comments);
            // Here an error counts only beside a layout; a statement without one is passed over
            // and ends in the request for a layout below.
            if (comment && comment->layout && !comment->error.empty())
                return refused(comment->error);
            if (comment && comment->layout) baselineRow = comment->baselineRow;
        }
        if (comment && comment->layout) stated = LayoutOf(*comment);
    }
    if (!stated)
        return refused("its comment gives no size and layout; give --cell, --layout and --first");
    read = ReadByteFont(array->numbers.Bytes(), *stated, baselineRow, lastCode);
    read.name = array->name;
    if (!read.error.empty()) read.error = array->name + ": " + read.error;
    return read;
}

// Looks for the statements in the same order of preference as ReadCArrayFont, so the two must
// change together. An array that cannot be used gives false and its error is dropped; an error
// inside a statement is left for ReadCArrayFont to report.
bool StatesFontAsIs(const CSource& source, const std::string& name) {
    std::string error;
    const CInitializer* array = ChosenArray(source, name, error);
    if (!array) return false;
    const std::vector<std::string_view> comments = CommentsOf(source, {array});
    const std::optional<StatedFont> boxed = FindStatedFont(comments);
    const std::optional<StatedFont> asIs = FindStatedFontAsIs(comments);
    return !(boxed && boxed->layout) && asIs && asIs->layout;
}

// This goes by type and form alone, so true does not promise that ReadCArrayFont will accept the
// values.
bool HoldsByteArray(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsByteArray);
}

}  // namespace dotsmith
