#include "CArray.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "fontmap/GlyphInk.h"
#include "formats/source/CSource.h"
#include "formats/source/StatedFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

SourceRead Refused(std::string why) {
    return {std::move(why), -1};
}

// "65 to 66", or the codes one by one when they are not one span.
std::string CodesInWords(const std::vector<int>& codes) {
    if (codes.empty()) return "none";
    if (codes.back() - codes.front() + 1 == static_cast<int>(codes.size()))
        return std::to_string(codes.front()) + " to " + std::to_string(codes.back());
    std::string words;
    for (const int code : codes) words += (words.empty() ? "" : ", ") + std::to_string(code);
    return words;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Arrays of numbers; the tables of GFX and LVGL fonts are structures.
bool IsByteArray(const CInitializer& initializer) {
    const std::string& type = initializer.type;
    return initializer.array && initializer.text.empty() && type.rfind("GFX", 0) != 0 &&
           type.rfind("lv_", 0) != 0;
}

}  // namespace

int InkExtent(const FontMap& font, int code) {
    return InkOf(font, code).right + 1;
}

std::string ExportC(const FontMap& font, const std::string& name, Layout layout, BitOrder order,
                    const std::vector<int>& codes, const CExportOptions& options) {
    const int bytesEach = BytesPerGlyph(font.CharWidth(), font.CharHeight(), layout);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text = "/* " + name + ": " + std::to_string(font.CharWidth()) + " x " +
                       std::to_string(font.CharHeight()) + " dots, codes " + CodesInWords(codes) +
                       " (" + CharacterCount(codes.size()) + "), " + std::to_string(bytesEach) +
                       " bytes each.\n * Layout: " + LayoutInWords(font, layout, order) + ".\n * " +
                       StatedLine(font.CharWidth(), font.CharHeight(), codes, layout, order) +
                       "\n */\n";
    if (!options.header.empty())
        text += "#include \"" + options.header + "\"\n";
    else
        text += std::string("#include <stdint.h>\n") + (options.progmem ? kProgmemPreamble : "");
    text += "\nconst uint8_t " + name + "[]" + memory + " = {\n";
    for (const int code : codes) {
        text += "    /* " + std::to_string(code) + " 0x" + Hex2(code);
        if (code > 32 && code < 127 && code != '/' && code != '*')
            text += std::string(" '") + char(code) + "'";
        text += " */";
        for (std::uint8_t byte : GlyphBytes(font, code, layout, order))
            text += " 0x" + Hex2(byte) + ",";
        text += "\n";
    }
    text += "};\n";
    if (options.widths) {
        text +=
            "\n/* The columns of each character up to its last dot, in the order above. */\n"
            "const uint8_t " +
            name + "_widths[]" + memory + " = {";
        for (const int code : codes) text += " " + std::to_string(InkExtent(font, code)) + ",";
        text += " };\n";
    }
    return text;
}

std::string ExportCHeader(const FontMap& font, const std::string& name, Layout layout,
                          const std::vector<int>& codes, const CExportOptions& options) {
    const std::string macro = Upper(name);
    const std::string memory = options.progmem ? " PROGMEM" : "";
    std::string text = "/* " + name + ": the declarations of its C file. */\n#ifndef " + macro +
                       "_H\n#define " + macro + "_H\n\n#include <stdint.h>\n" +
                       (options.progmem ? kProgmemPreamble : "") + "\n";
    const std::pair<const char*, int> defines[] = {
        {"WIDTH", font.CharWidth()},
        {"HEIGHT", font.CharHeight()},
        {"FIRST", codes.empty() ? 0 : codes.front()},
        {"LAST", codes.empty() ? 0 : codes.back()},
        {"BYTES_PER_CHAR", BytesPerGlyph(font.CharWidth(), font.CharHeight(), layout)},
    };
    for (const auto& [what, value] : defines)
        text += "#define " + macro + "_" + what + " " + std::to_string(value) + "\n";
    text += "\nextern const uint8_t " + name + "[]" + memory + ";\n";
    if (options.widths) text += "extern const uint8_t " + name + "_widths[]" + memory + ";\n";
    return text + "\n#endif\n";
}

SourceRead ReadCArrayFont(const CSource& source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font) {
    if (!source.error.empty()) return Refused(source.error);
    std::string error;
    const CInitializer* array =
        ChooseInitializer(source.initializers, name, IsByteArray, "array of bytes", error);
    if (!array) return Refused(error);
    if (!array->error.empty()) return Refused(array->name + ": " + array->error);
    if (!array->names.empty())
        return Refused(array->name + ": " + InWords(array->firstNamePlace) + ": '" +
                       array->names.front() + "' is a name, not a number");
    if (array->firstNonByte != SIZE_MAX) return Refused(array->name + ": " + NotAByte(*array));
    std::optional<ByteLayout> stated = layout;
    if (!stated) {
        const std::optional<StatedFont> comment = FindStatedFont(CommentsOf(source, {array}));
        if (comment && comment->layout) {
            stated = ByteLayout{comment->width, comment->height,        *comment->layout,
                                comment->order, comment->codes.front(), {}};
            if (comment->codes.size() > 1) stated->codes = comment->codes;
        }
    }
    if (!stated)
        return Refused(array->name +
                       ": its comment gives no size and layout; give --cell, --layout and --first");
    SourceRead result = ReadByteFont(array->numbers.Bytes(), *stated, font);
    if (!result.error.empty()) result.error = array->name + ": " + result.error;
    return result;
}

SourceRead ReadCArrayFont(std::string_view source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font) {
    return ReadCArrayFont(ReadCSource(source), layout, name, font);
}

bool HoldsByteArray(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsByteArray);
}

}  // namespace dotsmith
