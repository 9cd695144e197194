/*
 * Turns C source into a list of initialized variables by tokenizing it once and then scanning the
 * tokens forward. ReadCSource stops at each "=" directly followed by "{", has Declaration walk
 * backwards from there for the name and type, then walks forward to the matching brace, gathering
 * numbers and names. Tokens are views into the caller's text, so that text must stay alive during
 * the call; what is returned is copied into strings of its own. Malformed input raises no error:
 * an initializer with no name is passed over, and an unreadable number becomes -1.
 */
#include "CSourceReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace dotsmith {

namespace {

// Far above any byte, width or offset, so the arithmetic stays defined.
constexpr long long kNumberCap = 1LL << 40;

struct Token {
    enum Kind { Word, Number, Punctuation } kind;
    std::string_view text;
    int line;
};

// Plain ASCII tests: a source's words are ASCII, and locale-aware calls
// were a third of reading a large array (BM_ReadCArrayOfLargestFont).
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsWordPart(char c) {
    return IsWordStart(c) || IsDigit(c);
}
// The range from tab to carriage return includes the newline, so Tokenize must test for '\n' first
// or its line count would stand still.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The tokens of the source, and the comments beside them.
std::vector<Token> Tokenize(std::string_view s, std::vector<std::string>* comments) {
    std::vector<Token> tokens;
    tokens.reserve(s.size() / 4);  // an array of bytes is about a token every 3 characters
    int line = 1;
    // Stays true through blanks and comments and falls at the first other character, so an
    // indented "#" still opens a preprocessor line while one after a token is plain punctuation.
    bool lineStart = true;
    std::size_t i = 0;
    const auto skipTo = [&](std::string_view end) {  // past end, counting lines
        const std::size_t found = s.find(end, i);
        const std::size_t stop = found == std::string_view::npos ? s.size() : found + end.size();
        line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
        i = stop;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (s.substr(i, 2) == "/*") {
            const std::size_t start = i + 2;
            // A missing end gives npos, which min turns into the end of the source: an unclosed
            // comment keeps all the remaining text.
            const std::size_t end = std::min(s.find("*/", start), s.size());
            if (comments) comments->emplace_back(s.substr(start, end - start));
            i = start;
            skipTo("*/");
            continue;
        }
        if (s.substr(i, 2) == "//") {
            const std::size_t start = i + 2;
            const std::size_t end = std::min(s.find('\n', i), s.size());
            if (comments) comments->emplace_back(s.substr(start, end - start));
            // Stops on the newline itself, leaving the main loop to count it and to set lineStart
            // again.
            i = end;
            continue;
        }
        if (c == '#' && lineStart) {  // a preprocessor line, with its continuations
            while (i < s.size() && s[i] != '\n') i += s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i)
                if (s[i] == '\\') ++i;
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (IsWordStart(c)) {
            while (i < s.size() && IsWordPart(s[i])) ++i;
            tokens.push_back({Token::Word, s.substr(start, i - start), line});
        } else if (IsDigit(c)) {
            while (i < s.size() && (IsWordPart(s[i]) || s[i] == '\'' || s[i] == '.')) ++i;
            // Letters, separators and dots stay in one token, so 0x1F, 255u and 1.5 each reach
            // LiteralValue whole; 1.5 is no integer and gives -1 there.
            tokens.push_back({Token::Number, s.substr(start, i - start), line});
        } else {
            tokens.push_back({Token::Punctuation, s.substr(start, 1), line});
            ++i;
        }
    }
    return tokens;
}

// A C integer literal's value: 0x hexadecimal, 0b binary, 0 octal, or
// decimal, digit separators and suffixes passed over; -1 when it is none.
long long LiteralValue(std::string_view text) {
    // None of these letters is a hexadecimal digit, so suffixes can be cut before the base is
    // known.
    const auto isSuffix = [](char c) {
        return c == 'u' || c == 'U' || c == 'l' || c == 'L' || c == 'z' || c == 'Z';
    };
    while (!text.empty() && isSuffix(text.back())) text.remove_suffix(1);
    int base = 10;
    std::size_t i = 0;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        i = 2;
    } else if (text.size() > 1 && text[0] == '0') {
        // A lone "0" is too short for this case and is read as decimal. 017 starts at its second
        // digit: 1, then 1 * 8 + 7 = 15.
        base = 8;
        i = 1;
    }
    // A prefix without digits, such as "0x", ends here, as does an empty text.
    if (i >= text.size()) return -1;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') continue;  // a digit separator
        const int digit = IsDigit(c)             ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : 99;
        if (digit >= base) return -1;
        // Capping after each digit bounds the next product by 16 times the cap, well inside a long
        // long, however many digits follow.
        value = std::min(value * base + digit, kNumberCap);
    }
    return value;
}

// Words that qualify a declaration rather than name its type or variable.
bool IsQualifier(std::string_view word) {
    // A macro written between the name and "=" must be listed here, or Declaration takes it for
    // the name. With "unsigned" in the set, "unsigned char f[]" has the type char.
    static const std::set<std::string_view> words = {
        "const",    "static",  "volatile", "extern",        "register",   "constexpr",
        "inline",   "PROGMEM", "__flash",  "__attribute__", "__in_flash", "ICACHE_RODATA_ATTR",
        "unsigned", "signed",  "struct"};
    return words.count(word) > 0;
}

// From just before "=", back to the name and the type's last word.
bool Declaration(const std::vector<Token>& tokens, std::size_t equals, CInitializer& found) {
    // Signed, because the walk back ends at -1 when the declaration opens the source.
    std::ptrdiff_t j = static_cast<std::ptrdiff_t>(equals) - 1;
    const auto skipGroup = [&](const char* open, const char* close) {  // back past a (...) or [...]
        int depth = 0;
        for (; j >= 0; --j) {
            if (tokens[j].text == close) ++depth;
            if (tokens[j].text == open && --depth == 0) {
                --j;
                return;
            }
        }
    };
    while (j >= 0) {
        const Token& t = tokens[j];
        if (t.text == ")") {
            skipGroup("(", ")");
        } else if (t.text == "]") {
            found.array = true;
            skipGroup("[", "]");
        } else if (t.kind == Token::Word) {
            // Going backwards, the first word that is no qualifier is the name and the second the
            // type. For "const uint8_t font[] PROGMEM =", PROGMEM is passed over, the brackets set
            // array, then font and uint8_t are taken.
            if (!IsQualifier(t.text)) {
                if (found.name.empty()) {
                    found.name = std::string(t.text);
                    found.line = t.line;
                } else if (found.type.empty()) {
                    found.type = std::string(t.text);
                    return true;
                }
            }
            --j;
        } else {
            break;  // ";", "}", "," or the start of the file: the declaration's start
        }
    }
    // A name alone is enough: in "uint8_t *f = {" the star ends the walk and type stays empty.
    return !found.name.empty();
}

}  // namespace

CSource ReadCSource(std::string_view source) {
    CSource read;
    const std::vector<Token> tokens = Tokenize(source, &read.comments);
    std::vector<CInitializer>& found = read.initializers;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].text != "=" || tokens[i + 1].text != "{") continue;
        CInitializer initializer;
        if (!Declaration(tokens, i, initializer)) continue;
        int braces = 0;
        int parentheses = 0;
        bool negative = false;
        std::size_t k = i + 1;
        for (; k < tokens.size(); ++k) {
            const Token& t = tokens[k];
            if (t.text == "{") ++braces;
            if (t.text == "}" && --braces == 0) break;
            if (t.text == "(") ++parentheses;
            if (t.text == ")") --parentheses;
            if (t.kind == Token::Number) {
                const long long value = LiteralValue(t.text);
                // Numbers count inside parentheses too, whereas words there are left out as casts:
                // {(uint8_t *)Bitmaps, 0x20} gives the name Bitmaps and the number 32.
                initializer.numbers.push_back(negative ? -value : value);
            } else if (t.kind == Token::Word && parentheses == 0) {
                initializer.names.emplace_back(t.text);
            }
            // Set anew by each token, so a minus affects only the number directly after it.
            negative = t.text == "-";
        }
        found.push_back(std::move(initializer));
        // Resumes at the closing brace, so a nested ".x = {" is not found as a variable of its
        // own. When the brace is missing, k is past the last token and the scan ends, with what
        // was gathered kept.
        i = k;
    }
    return read;
}

}  // namespace dotsmith
