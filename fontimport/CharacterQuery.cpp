/*
 * Turns what a person typed into one code point, and a code point back into its name or block.
 * FindCharacter trims the text and tries its readings in order: a number, then a single UTF-8
 * character, then a search through ICU's character names, with Visit as the callback and
 * NameSearch as the state kept between its calls. The first reading that succeeds ends the search.
 * A number beyond Unicode or in the surrogate range is refused at once, not tried as a name.
 */
#include "CharacterQuery.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Digits of base alone, as a code point; -1 for anything else or beyond Unicode.
int Number(std::string_view digits, int base) {
    // Empty text or more than 8 digits counts as no number, so a bare "U+" gives -1.
    if (digits.empty() || digits.size() > 8) return -1;
    long value = 0;
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                              : -1;
        if (digit < 0) return -1;
        value = value * base + digit;
    }
    // -2 tells a well-formed number past the last code point from text that is no number:
    // FindCharacter refuses the first and tries other readings for the second. "110000" in base 16
    // gives -2, while "41" gives 4 * 16 + 1 = 65.
    return value <= kLastCodePoint ? static_cast<int>(value) : -2;
}

struct NameSearch {
    std::vector<std::string> words;
    std::string text;
    int byWords = -1;
    int byPart = -1;
};

UBool Visit(void* context, UChar32 code, UCharNameChoice, const char* name, int32_t length) {
    auto& search = *static_cast<NameSearch*>(context);
    const std::string_view whole(name, static_cast<std::size_t>(length));
    // The first name containing the text is kept, but the enumeration goes on, because a later
    // match by whole words is preferred to it.
    if (search.byPart < 0 && whole.find(search.text) != std::string_view::npos)
        search.byPart = code;
    const std::vector<std::string> nameWords = Words(std::string(whole));
    // The words may stand in any order with others between them: "E ACUTE" matches LATIN CAPITAL
    // LETTER E WITH ACUTE, though it is no unbroken part of that name.
    const bool all = std::all_of(search.words.begin(), search.words.end(), [&](const auto& word) {
        return std::find(nameWords.begin(), nameWords.end(), word) != nameWords.end();
    });
    if (all) {
        search.byWords = code;
        return false;  // names come in code point order: the first is the lowest
    }
    return true;
}

// The text in quotes for a message, cut after kQuotedCharacters characters
// (never inside one): a message box holds a line, not a pasted megabyte.
std::string Quoted(std::string_view text) {
    std::size_t end = 0;
    for (int characters = 0; end < text.size(); ++end) {
        // A UTF-8 continuation byte has 10 as its top bits; any other byte starts a character.
        // Stopping at the 61st start leaves the 60th character whole.
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts && characters++ == kQuotedCharacters) break;
    }
    return "\"" + std::string(text.substr(0, end)) + (end < text.size() ? "\u2026" : "") + "\"";
}

}  // namespace

FoundCharacter FindCharacter(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty()) return {-1, "nothing was given"};
    const std::string upper = Upper(text);
    int number = -1;
    if (upper.rfind("U+", 0) == 0)
        number = Number(text.substr(2), 16);
    else if (upper.rfind("0X", 0) == 0)
        number = Number(text.substr(2), 16);
    // A lone digit is the digit itself, which a font of digits asks for;
    // a decimal code takes two digits or more ("08").
    else if (text.size() >= 2 && std::all_of(text.begin(), text.end(), [](char c) {
                 return std::isdigit(static_cast<unsigned char>(c));
             }))
        number = Number(text, 10);
    if (number == -2) return {-1, Quoted(text) + " is beyond Unicode (U+10FFFF)"};
    if (IsSurrogate(number)) return {-1, SurrogateRefused(number)};
    if (number >= 0) return {number, ""};
    // One character, typed as itself.
    int32_t at = 0;
    UChar32 single = 0;
    // U8_NEXT reads a byte before it compares at with the length, so the text must not be empty
    // here. It gives a negative value for malformed UTF-8, and at reaches the end only when the
    // text is a single character.
    U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), single);
    if (single >= 0 && at == static_cast<int32_t>(text.size())) return {single, ""};

    NameSearch search;
    search.text = upper;
    search.words = Words(upper);
    UErrorCode status = U_ZERO_ERROR;
    u_enumCharNames(0, kLastCodePoint + 1, Visit, &search, U_UNICODE_CHAR_NAME, &status);
    const int found = search.byWords >= 0 ? search.byWords : search.byPart;
    if (found >= 0) return {found, ""};
    return {-1, "no character is " + Quoted(text) +
                    ": give 65, 0x41, U+0041, the character A or words of its name"};
}

std::string CharacterName(int codePoint) {
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_charName(codePoint, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status) || length <= 0) return "";
    // Built from the length ICU returns, so it does not depend on a terminating zero fitting in
    // the buffer.
    return std::string(name, static_cast<std::size_t>(length));
}

std::string BlockName(int codePoint) {
    const char* name =
        u_getPropertyValueName(UCHAR_BLOCK, ublock_getCode(codePoint), U_LONG_PROPERTY_NAME);
    std::string text = name ? name : "No_Block";
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace dotsmith
