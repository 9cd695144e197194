// Writes the fuzzers' seed corpus: image maps that the writer makes, and
// malformed ones around them. Each reader seed starts with the 8 bytes of
// earlier font state that ReadImageMapFuzzer takes first. With a third
// folder, also large sources of the shapes that have broken readers: long
// comments, deep nesting, repeated declarations and a large array (made at
// fuzzing time rather than kept in the repository).
//   seed_corpus <read folder> <edit folder> [<large source folder>]
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "imagemap/ImageMap.h"

using namespace dotsmith;

namespace {

const std::string kState("\x20\x10\x41\x5A\x00\x41\x03\x05", 8);

std::string Written(const FontMap& font) {
    std::ostringstream out;
    WriteImageMap(out, font);
    return out.str();
}

void Save(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// Each source seed starts with the 4 layout bytes SourceFontFuzzer takes first.
void SaveLargeSources(const std::string& folder) {
    const std::string layout("\x07\x07\x01\x41", 4);
    const std::string stated = "/* dotsmith: 8x8 codes 65-66 layout rows msb */\n";
    const auto repeat = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) all += text;
        return all;
    };
    Save(folder, "long-comment.c",
         layout + "/* " + std::string(60000, '7') + " */\nconst uint8_t f[] = {1};\n");
    Save(folder, "long-sentence.h",
         layout + "/* 8 x 8 dots, codes " + std::string(60000, 'x') + " measured from row */\n");
    Save(folder, "deep-nesting.c",
         layout + "const uint8_t f[] = " + std::string(20000, '{') + std::string(20000, '}') + ";");
    Save(folder, "repeated-equals.c", layout + repeat(")={}", 20000));
    Save(folder, "repeated-declarations.c", layout + repeat("const uint8_t a[] = {1};\n", 5000));
    Save(folder, "large-array.c",
         layout + stated + "const uint8_t f[] = {" + repeat("0x5A, ", 100000) + "};\n");
    Save(folder, "strings-and-characters.c",
         layout + "const char s[] = {\"\\x41\\101\\u00e9\" \"b\", 'c', '\\'', -1};\n" +
             repeat("\"\\\"\", ", 5000));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) return 2;
    const std::string read = argv[1];
    const std::string edit = argv[2];
    auto font = std::make_unique<FontMap>();

    font->SetDefaults();
    font->ApplySettings(3, 10, 65, 66, 0);
    font->ToggleCell(0, 0);
    font->ToggleCell(0, 9);
    font->ToggleCell(1, 4);
    const std::string example = Written(*font);
    Save(read, "worked-example.imp", kState + example);

    font->ApplySettings(1, 1, 65, 65, 0);
    font->ToggleCell(0, 0);
    Save(read, "single-dot.imp", kState + Written(*font));

    font->SetDefaults();
    Save(read, "defaults.imp", kState + Written(*font));

    Save(read, "no-header.imp", kState + "FONT  DATA  $01\r\n");
    Save(read, "header-out-of-range.imp", kState + "' 40, 8, 0, 300\r\n");
    Save(read, "partial-header.imp", kState + "' 5\n      DATA  $1F\n");
    Save(read, "short-lines.imp", kState + "' 8, 8, 0, 2\r\nFONT\r\n\r\nDATA $\r\n");
    Save(read, "long-line.imp",
         kState + "' 32, 32, 0, 1\r\nFONT  DATA " + std::string(3000, '$') + "\r\n");
    Save(read, "missing-tokens.imp", kState + "' 3, 10, 65, 66\nFONT  DATA  $02, $01, $20\n");
    Save(read, "wide-tokens.imp", kState + "' 2, 16, 0, 0\nFONT  DATA  $1FFFF, -0x3, 0xZZ, +7\n");

    // The editing fuzzer's input: operation bytes with big-endian integers.
    Save(edit, "toggle-and-invert.bin",
         std::string("\x00\x00\x00\x00\x01\x00\x00\x00\x02\x02", 10));
    Save(edit, "settings.bin",
         std::string(
             "\x04\x00\x00\x00\x05\x00\x00\x00\x07\x00\x00\x00\x20\x00\x00\x00\x7F\x00\x00\x00\x01"
             "\x03\x00\x00\x00\x41\x02",
             27));
    if (argc == 4) SaveLargeSources(argv[3]);
    return 0;
}
