/*
 * Turns a font into PBASIC source, a remark and then DATA lines, and tells which words can serve
 * as names there. ExportPbasic has LinesOf bring the font into a FontMap, either by copying dots
 * within the cell the font states or by letting ToFontMap fit it, and then prints that map. A
 * refusal travels back in error, and the text is then empty. The label goes into the text without
 * being put to IsPbasicName, so that check belongs to the caller.
 */
#include "Pbasic.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <sstream>

#include "fontmap/AsciiText.h"
#include "formats/bytes/ByteLayout.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"
#include "imagemap/ImageMapBudget.h"

namespace dotsmith {

namespace {

// PBASIC 2.5's reserved words: commands, operators, declarations, the I/O
// and variable names, formatters and constants of the BASIC Stamp 2 family.
const std::set<std::string>& ReservedWords() {
    // Built once, at the first call, and shared afterwards. Entries must be in capitals, since the
    // lookup compares them with a word already in capitals.
    static const std::set<std::string> words = [] {
        std::set<std::string> all = {
            // commands and their words
            "AUXIO", "BRANCH", "BUTTON", "CASE", "COUNT", "DATA", "DEBUG", "DEBUGIN", "DO",
            "DTMFOUT", "ELSE", "ELSEIF", "END", "ENDIF", "ENDSELECT", "EXIT", "FOR", "FREQOUT",
            "GET", "GOSUB", "GOTO", "HIGH", "I2CIN", "I2COUT", "IF", "INPUT", "IOTERM", "LCDCMD",
            "LCDIN", "LCDOUT", "LOOKDOWN", "LOOKUP", "LOOP", "LOW", "MAINIO", "NAP", "NEXT", "ON",
            "OUTPUT", "OWIN", "OWOUT", "PAUSE", "POLLIN", "POLLMODE", "POLLOUT", "POLLRUN",
            "POLLWAIT", "POT", "PULSIN", "PULSOUT", "PUT", "PWM", "RANDOM", "RCTIME", "READ",
            "RETURN", "REVERSE", "RUN", "SELECT", "SERIN", "SEROUT", "SHIFTIN", "SHIFTOUT", "SLEEP",
            "STEP", "STOP", "STORE", "THEN", "TO", "TOGGLE", "UNTIL", "WHILE", "WRITE", "XOUT",
            // operators
            "ABS", "AND", "ATN", "COS", "DCD", "DIG", "HYP", "MAX", "MIN", "NCD", "NOT", "OR",
            "REV", "SIN", "SQR", "XOR",
            // declarations and sizes
            "BIT", "BYTE", "CON", "NIB", "PIN", "VAR", "WORD",
            // I/O registers and variable modifiers
            "INS", "OUTS", "DIRS", "INL", "INH", "OUTL", "OUTH", "DIRL", "DIRH", "INA", "INB",
            "INC", "IND", "OUTA", "OUTB", "OUTC", "OUTD", "DIRA", "DIRB", "DIRC", "DIRD", "LOWBIT",
            "HIGHBIT", "LOWNIB", "HIGHNIB", "LOWBYTE", "HIGHBYTE", "BYTE0", "BYTE1",
            // formatters
            "ASC", "BIN", "DEC", "HEX", "IBIN", "IHEX", "ISBIN", "ISHEX", "NUM", "REP", "SBIN",
            "SDEC", "SHEX", "SKIP", "SNUM", "SPSTR", "STR", "WAIT", "WAITSTR",
            // constants
            "BELL", "BKSP", "CLRDN", "CLREOL", "CLS", "CR", "CRSRDN", "CRSRLF", "CRSRRT", "CRSRUP",
            "CRSRX", "CRSRXY", "CRSRY", "HOME", "LF", "TAB", "LSBFIRST", "MSBFIRST", "LSBPRE",
            "MSBPRE", "LSBPOST", "MSBPOST", "UNITON", "UNITOFF", "UNITSOFF", "LIGHTSON", "DIM",
            "BRIGHT",
            // the Stamps the tokenizer knows by name
            "BS2", "BS2E", "BS2SX", "BS2P", "BS2PE"};
        // Adds stem followed by each number, both ends counted: "NIB", 0, 3 gives NIB0 to NIB3.
        // The bare stem is not added, so a stem that is itself reserved stands in the list above.
        const auto numbered = [&](const char* stem, int from, int to) {
            for (int n = from; n <= to; ++n) all.insert(stem + std::to_string(n));
        };
        numbered("IN", 0, 15);
        numbered("OUT", 0, 15);
        numbered("DIR", 0, 15);
        numbered("BIT", 0, 15);
        numbered("NIB", 0, 3);
        numbered("B", 0, 25);  // the byte and word variables of the RAM
        numbered("W", 0, 12);
        // Formatters with a fixed number of digits: up to 16 binary, 5 decimal or 4 hexadecimal,
        // as a 16-bit word needs.
        for (const char* stem : {"BIN", "IBIN", "ISBIN", "SBIN"}) numbered(stem, 1, 16);
        for (const char* stem : {"DEC", "SDEC"}) numbered(stem, 1, 5);
        for (const char* stem : {"HEX", "IHEX", "ISHEX", "SHEX"}) numbered(stem, 1, 4);
        return all;
    }();
    return words;
}

}  // namespace

// Case does not matter, but the whole word must match: bin16 is reserved, bin17 is not.
bool IsPbasicReservedWord(std::string_view word) {
    return ReservedWords().count(AsciiUpper(word)) > 0;
}

// The first rule broken gives the reason; why is left untouched when the name is good.
bool IsPbasicName(std::string_view name, std::string& why) {
    const auto isWordCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    // Emptiness is tested first because front() needs a character. The casts keep a negative char
    // out of the cctype functions, which are undefined for it.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())))
        why = "a PBASIC name begins with a letter";
    else if (!std::all_of(name.begin(), name.end(), isWordCharacter))
        why = "a PBASIC name has only letters, digits and underscores";
    else if (name.size() > kLongestLabel)
        why = "a PBASIC name has at most " + std::to_string(kLongestLabel) + " characters";
    else if (IsPbasicReservedWord(name))
        why = "'" + std::string(name) + "' is a word PBASIC reserves";
    else
        return true;
    return false;
}

namespace {

// The font in the image map's box, its glyphs laid in its cell (an image
// map's own) or fitted into one; error says what does not fit.
std::unique_ptr<FontMap> LinesOf(const UnicodeFont& font, std::string& error) {
    // The map is returned even on failure, perhaps half filled, so error must be looked at before
    // it is used.
    auto lines = std::make_unique<FontMap>();
    lines->SetDefaults();
    if (!font.cell) {
        UnicodeFont unnamed = font;
        unnamed.name.clear();  // "the font" in what does not fit
        error = ToFontMap(unnamed, UnicodeToLatin1, *lines).error;
        return lines;
    }
    // The first and last of these codes are taken as the lowest and highest, both in the test
    // below and for the map's range, so the order must be ascending.
    const std::vector<int> codes = GlyphCodes(font);
    const StatedCell& cell = *font.cell;
    // Tested before the map is sized or written, so that no code or dot outside its limits reaches
    // it. A font without glyphs has only its cell tested.
    if (cell.width > kMaxColumns || cell.height > kMaxRows ||
        (!codes.empty() && (codes.front() < kMinCode || codes.back() > kMaxCode))) {
        // The codes 0 and 255 are literal here, unlike the dots; they must follow kMinCode and
        // kMaxCode if those change.
        error = "PBASIC's DATA lines hold an image map: codes 0 to 255 in a cell of up to " +
                std::to_string(kMaxColumns) + " x " + std::to_string(kMaxRows) + " dots";
        return lines;
    }
    const Cells cells = CellsOf(font, error);
    if (!error.empty()) return lines;
    lines->SetSize(cell.width, cell.height);
    // Without glyphs the range stays as SetDefaults left it.
    if (!codes.empty()) lines->SetRange(codes.front(), codes.back());
    // Blank dots are written too, so a glyph's whole cell is replaced; codes in the range that
    // have no glyph are not touched.
    for (const int code : codes)
        for (int column = 0; column < cells.width; ++column)
            for (int row = 0; row < cells.height; ++row)
                lines->SetCell(code, column, row, cells.dot(code, column, row) ? 1 : 0);
    return lines;
}

}  // namespace

std::string ExportPbasic(const UnicodeFont& font, const std::string& label, std::string& error) {
    // The DATA lines run from the first code to the last, gaps blank.
    const std::unique_ptr<FontMap> lines = LinesOf(font, error);
    // Error is tested, not the pointer, so it should come in empty: an old message could be taken
    // for a refusal.
    if (!error.empty()) return "";
    // Both ends count, and so do gaps: glyphs at 65 and 70 alone make 6 characters.
    const int count = lines->LastChar() - lines->FirstChar() + 1;
    std::ostringstream text;
    // An apostrophe begins a PBASIC remark, so this heading is not read as code.
    text << "' " << label << ": " << lines->CharWidth() << " x " << lines->CharHeight()
         << " dots, codes " << lines->FirstChar() << " to " << lines->LastChar() << " ("
         << CharacterCount(count) << "), " << DataBytes(*lines) << " bytes\r\n";
    WriteDataLines(text, *lines, label);
    return text.str();
}

}  // namespace dotsmith
