#include "CSourceReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <optional>
#include <set>
#include "fontmap/AsciiText.h"

namespace dotsmith {

namespace {

// How far back from "=" the reader looks for the declaration's name and type:
// far more than any declaration with its qualifiers and attributes.
constexpr std::size_t kLookBack = 64;

struct Token {
    enum Kind { End, Word, Number, Punctuation, Character, String } kind = End;
    std::string_view text;  // a literal's body, between its quotes
    SourcePlace place;
    bool closed = true;  // a literal that has its closing quote

    bool Is(char c) const { return kind == Punctuation && text[0] == c; }
};

// Plain ASCII tests: a source's words are ASCII, and locale-aware calls
// were a third of reading a large array (BM_ReadCArrayOfLargestFont). Each
// character's kind is looked up in one table: the tests by ranges, asked of
// every character of a number, were a sixth of reading a font (BM_ReadFormat).
// A number goes on over letters, digits and '.' (kPoint).
enum CharacterKind : std::uint8_t { kDigit = 1, kLetter = 2, kSpace = 4, kPoint = 8 };
constexpr std::array<std::uint8_t, 256> kCharacterKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (int c = '0'; c <= '9'; ++c) kinds[c] = kDigit;
    for (int c = 'a'; c <= 'z'; ++c) kinds[c] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) kinds[c] = kLetter;
    kinds['_'] = kLetter;
    for (const int c : {' ', '\t', '\v', '\f', '\r'}) kinds[c] = kSpace;
    kinds['.'] = kPoint;
    return kinds;
}();
std::uint8_t KindOf(char c) {
    return kCharacterKinds[static_cast<unsigned char>(c)];
}
bool IsWordStart(char c) {
    return KindOf(c) == kLetter;
}
bool IsWordPart(char c) {
    return (KindOf(c) & (kDigit | kLetter)) != 0;
}
bool IsNumberPart(char c) {
    return (KindOf(c) & (kDigit | kLetter | kPoint)) != 0;
}
bool IsSpace(char c) {
    return KindOf(c) == kSpace;
}
// HexDigit of every character, tabled: one look-up a digit of every number.
constexpr std::array<std::int8_t, 256> kDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[c] = static_cast<std::int8_t>(HexDigit(static_cast<char>(c)));
    return values;
}();
int TabledHexDigit(char c) {
    return kDigitValues[static_cast<unsigned char>(c)];
}

// The source's tokens, one at a time; comments and preprocessor lines are
// passed over, and the comments that mention "dots" kept.
class Lexer {
public:
    explicit Lexer(std::string_view source, CSource& read) : s_(source), read_(read) {}

    // What makes the whole text unreadable, such as a comment never closed.
    const std::string& Error() const { return error_; }

    Token Next() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            // The commonest characters first: a word or number, which is
            // none of the line ends, comments and literals asked for below,
            // and a space.
            if (IsWordPart(c)) {
                lineStart_ = false;
                return WordOrNumber();
            }
            if (c == ' ') {
                ++i_;
                continue;
            }
            if (c == ',') {  // as common as a number in a table (BM_ReadFormat)
                lineStart_ = false;
                return Punctuation();
            }
            if (const std::size_t end = LineEnd(i_)) {
                NewLine(i_ + end - 1);
                i_ += end;
                continue;
            }
            if (const std::size_t splice = Splice(i_)) {
                NewLine(i_ + splice - 1);
                lineStart_ = false;  // the line goes on
                i_ += splice;
                continue;
            }
            if (IsSpace(c)) {
                ++i_;
                continue;
            }
            if (IsCommentStart(i_, '*')) {
                const std::size_t start = i_ + 2;
                const std::size_t end = s_.find("*/", start);
                if (end == std::string_view::npos && error_.empty())
                    error_ = InWords(Here()) + ": a comment that is never closed";
                Keep(s_.substr(start, std::min(end, s_.size()) - start));
                SkipTo(std::min(end, s_.size() - 2) + 2);
                continue;
            }
            if (IsCommentStart(i_, '/')) {
                // A backslash at its end carries the comment on to the next line.
                const std::size_t start = i_ + 2;
                std::size_t end = start;
                while (end < s_.size() && !LineEnd(end))
                    end += std::max<std::size_t>(1, Splice(end));
                Keep(s_.substr(start, end - start));
                SkipTo(end);
                continue;
            }
            if (c == '#' && lineStart_) {
                Conditional();
                continue;
            }
            lineStart_ = false;
            Token token;
            token.place = Here();
            const std::size_t start = i_;
            if (c == '"' || c == '\'') {
                token.kind = c == '"' ? Token::String : Token::Character;
                for (++i_; i_ < s_.size() && s_[i_] != c && !LineEnd(i_); ++i_)
                    if (const std::size_t splice = Splice(i_)) {
                        NewLine(i_ + splice - 1);
                        i_ += splice - 1;
                    } else if (s_[i_] == '\\' && i_ + 1 < s_.size() && !LineEnd(i_ + 1)) {
                        ++i_;
                    }
                token.closed = i_ < s_.size() && s_[i_] == c;
                token.text = s_.substr(start + 1, i_ - start - 1);
                if (token.closed) ++i_;
                return token;
            }
            return Punctuation();
        }
        Token end;
        end.place = {line_, static_cast<int>(i_ - lineBegin_) + 1};
        return end;
    }

private:
    // The one character at i_.
    Token Punctuation() {
        Token token;
        token.place = Here();
        token.kind = Token::Punctuation;
        token.text = s_.substr(i_++, 1);
        return token;
    }
    // The word or number that starts at i_.
    Token WordOrNumber() {
        Token token;
        token.place = Here();
        const std::size_t start = i_;
        if (IsWordStart(s_[i_])) {
            token.kind = Token::Word;
            while (i_ < s_.size() && IsWordPart(s_[i_])) ++i_;
        } else {
            token.kind = Token::Number;
            // One look-up a character: three tests of each were a twentieth
            // of reading a font (BM_ReadFormat); a digit separator is rare.
            while (i_ < s_.size() &&
                   (IsNumberPart(s_[i_]) ||
                    (s_[i_] == '\'' && i_ + 1 < s_.size() && IsWordPart(s_[i_ + 1]))))
                ++i_;
        }
        token.text = s_.substr(start, i_ - start);
        return token;
    }
    // A preprocessor line: its directive, the rest of it and where it stands.
    struct Line {
        std::string_view directive;
        std::string_view rest;
        int line = 0;
    };
    // An #if whose branch is being read: whether the reader could evaluate it.
    struct Open {
        Line line;
        bool evaluated = true;
    };

    // A line ends at "\n", "\r\n" or a "\r" alone, as compilers take them:
    // the length of the line end at i, or 0.
    std::size_t LineEnd(std::size_t i) const {
        if (s_[i] == '\n') return 1;
        if (s_[i] != '\r') return 0;
        return i + 1 < s_.size() && s_[i + 1] == '\n' ? 2 : 1;
    }
    // "/*" (second '*') or "//" (second '/') at i. Plain character tests: a
    // compare of two characters at every one was a tenth of reading
    // (BM_ReadFormat).
    bool IsCommentStart(std::size_t i, char second) const {
        return s_[i] == '/' && i + 1 < s_.size() && s_[i + 1] == second;
    }
    // A backslash and a line end join two lines into one: the length, or 0.
    std::size_t Splice(std::size_t i) const {
        if (s_[i] != '\\' || i + 1 >= s_.size()) return 0;
        const std::size_t end = LineEnd(i + 1);
        return end ? end + 1 : 0;
    }
    SourcePlace Here() const { return {line_, static_cast<int>(i_ - lineBegin_) + 1}; }
    void NewLine(std::size_t at) {
        ++line_;
        lineBegin_ = at + 1;
        lineStart_ = true;
    }
    void SkipTo(std::size_t stop) {
        while (i_ < stop) {
            const std::size_t end = LineEnd(i_);
            if (end) NewLine(i_ + end - 1);
            i_ += std::max<std::size_t>(end, 1);
        }
    }
    // Passes over a preprocessor line with its continuations.
    Line Directive() {
        Line read;
        read.line = line_;
        std::size_t i = i_ + 1;
        while (i < s_.size() && IsSpace(s_[i])) ++i;
        std::size_t end = i;
        while (end < s_.size() && IsWordPart(s_[end])) ++end;
        read.directive = s_.substr(i, end - i);
        while (i_ < s_.size() && !LineEnd(i_)) {
            if (const std::size_t splice = Splice(i_)) {
                NewLine(i_ + splice - 1);
                i_ += splice;
            } else {
                ++i_;
            }
        }
        read.rest = s_.substr(end, i_ - end);
        return read;
    }
    // Whether the condition of an #if or #elif is false, true, or one the
    // reader cannot evaluate: only 0 and 1 (and false and true) are known.
    static std::optional<bool> Value(const Line& line) {
        if (line.directive != "if" && line.directive != "elif") return std::nullopt;
        std::string condition;
        for (const char c : line.rest)
            if (!IsSpace(c) && c != '(' && c != ')') condition += c;
        if (const std::size_t comment = condition.find("/*"); comment != std::string::npos)
            condition.erase(comment);
        if (const std::size_t comment = condition.find("//"); comment != std::string::npos)
            condition.erase(comment);
        if (condition == "0" || condition == "false") return false;
        if (condition == "1" || condition == "true") return true;
        return std::nullopt;
    }
    // A preprocessor line where the reader reads. Of a conditional, the
    // branch the compiler takes is read when the reader can tell it;
    // otherwise the first, and a warning names the line when another
    // branch is passed over.
    void Conditional() {
        Line line = Directive();
        if (line.directive == "endif") {
            if (!open_.empty()) open_.pop_back();
            return;
        }
        if (line.directive == "else" || line.directive.rfind("elif", 0) == 0) {
            const std::optional<Open> taken =
                open_.empty() ? std::nullopt : std::optional<Open>(open_.back());
            if (!open_.empty()) open_.pop_back();
            SkipBranch(true);
            // Branches of directives alone (#include "lvgl.h" or "lvgl/lvgl.h")
            // hold nothing the reader reads either way.
            if (taken && !taken->evaluated && skippedCode_)
                Warn(taken->line.line, "the condition '#" + std::string(taken->line.directive) +
                                           std::string(Trimmed(taken->line.rest)) +
                                           "' is not one the reader can evaluate; its first "
                                           "branch was read and the one at line " +
                                           std::to_string(line.line) + " passed over");
            return;
        }
        if (line.directive.rfind("if", 0) != 0) return;  // #define, #include, #pragma ...
        // Branch after branch until one is taken: a true one, one that
        // cannot be told, an #else or the end.
        for (;;) {
            const std::optional<bool> value = Value(line);
            if (value.value_or(true)) {
                open_.push_back({line, value.has_value()});
                return;
            }
            line = SkipBranch(false);
            if (line.directive == "else") {
                open_.push_back({line, true});
                return;
            }
            if (line.directive != "elif") return;  // #endif, or the end of the text
        }
    }
    static std::string_view Trimmed(std::string_view text) {
        while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
        return text.size() > 60 ? text.substr(0, 60) : text;
    }
    void Warn(int line, const std::string& what) {
        if (read_.warnings.size() < kMostWarnings)
            read_.warnings.push_back("line " + std::to_string(line) + ": " + what);
    }
    // Past the rest of a branch, nested conditionals counted: to its #endif
    // when toEnd, else to the #else, #elif or #endif that ends it, which
    // it gives.
    Line SkipBranch(bool toEnd) {
        int depth = 0;
        skippedCode_ = false;
        while (i_ < s_.size()) {
            if (const std::size_t end = LineEnd(i_)) {
                NewLine(i_ + end - 1);
                i_ += end;
            } else if (lineStart_ && s_[i_] == '#') {
                const Line line = Directive();
                if (line.directive.rfind("if", 0) == 0) {
                    ++depth;
                } else if (line.directive == "endif") {
                    if (depth-- == 0) return line;
                } else if (depth == 0 && !toEnd &&
                           (line.directive == "else" || line.directive == "elif")) {
                    return line;
                }
            } else if (IsCommentStart(i_, '*')) {
                const std::size_t end = s_.find("*/", i_ + 2);
                SkipTo(std::min(end, s_.size() - 2) + 2);
            } else if (IsCommentStart(i_, '/')) {
                while (i_ < s_.size() && !LineEnd(i_)) i_ += std::max<std::size_t>(1, Splice(i_));
            } else {
                if (!IsSpace(s_[i_])) lineStart_ = false;
                if (!IsSpace(s_[i_]) && Splice(i_) == 0) skippedCode_ = true;
                i_ += std::max<std::size_t>(1, Splice(i_));
            }
        }
        return {};
    }
    void Keep(std::string_view comment) {
        if (read_.comments.size() < kMostCommentsKept &&
            comment.find("dots") != std::string_view::npos) {
            read_.comments.push_back(comment);
            read_.commentOwners.push_back(read_.initializers.size());
        }
    }

    std::string_view s_;
    CSource& read_;  // its comments and warnings; its initializers, counted
    std::vector<Open> open_;
    bool skippedCode_ = false;  // the last branch passed over held more than directives
    std::string error_;
    std::size_t i_ = 0;
    std::size_t lineBegin_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
};

// A C integer literal's value: 0x hexadecimal, 0b binary, 0 octal, or
// decimal, digit separators and suffixes passed over, capped to the int32
// range; nothing, with why, when the text is no whole number.
std::optional<long long> LiteralValue(std::string_view text, std::string& why) {
    // A table's commonest numbers, plain decimal digits or hexadecimal ones
    // after "0x" and nothing else, read at once: the whole reading below was
    // a seventh of reading a font (BM_ReadFormat). Nine characters stay
    // below the cap.
    if (!text.empty() && text.size() <= 9) {
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        if (hex || text[0] != '0' || text.size() == 1) {
            const int base = hex ? 16 : 10;
            long long value = 0;
            std::size_t i = hex ? 2 : 0;
            for (; i < text.size(); ++i) {
                const int digit = HexDigit(text[i]);
                if (digit < 0 || digit >= base) break;
                value = value * base + digit;
            }
            if (i == text.size()) return value;
        }
    }
    const auto isSuffix = [](char c) {
        return c == 'u' || c == 'U' || c == 'l' || c == 'L' || c == 'z' || c == 'Z';
    };
    const auto quoted = [whole = text] { return "'" + std::string(whole) + "'"; };
    // A '.' is no digit of any base, so a fraction is told apart where a
    // digit fails.
    const auto fraction = [whole = text] { return whole.find('.') != std::string_view::npos; };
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
        base = 8;
        i = 1;
    }
    long long value = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const int digit = TabledHexDigit(text[i]);
        if (digit < 0 || digit >= base) {
            if (text[i] == '\'') continue;  // a digit separator, asked only of a non-digit
            why = fraction() ? quoted() + " is not a whole number"
                  : base == 8 && digit >= 8 && digit <= 9
                      ? quoted() + " is no octal number (a leading 0 makes it octal)"
                      : quoted() + " is not a number";
            return std::nullopt;
        }
        value = std::min(value * base + digit, static_cast<long long>(INT32_MAX));
        digits = true;
    }
    if (!digits) {
        why = quoted() + " is not a number";
        return std::nullopt;
    }
    return value;
}

// Words that qualify a declaration rather than name its type or variable.
bool IsQualifier(std::string_view word) {
    static const std::set<std::string_view> words = {
        "const",    "static",  "volatile", "extern",        "register",   "constexpr",
        "inline",   "PROGMEM", "__flash",  "__attribute__", "__in_flash", "ICACHE_RODATA_ATTR",
        "unsigned", "signed",  "struct"};
    return words.count(word) > 0;
}

// From just before "=", back to the name and the type's last word.
bool Declaration(const std::deque<Token>& before, CInitializer& found) {
    std::ptrdiff_t j = static_cast<std::ptrdiff_t>(before.size()) - 1;
    const auto skipGroup = [&](char open, char close) {  // back past a (...) or [...]
        int depth = 0;
        for (; j >= 0; --j) {
            if (before[j].Is(close)) ++depth;
            if (before[j].Is(open) && --depth == 0) {
                --j;
                return;
            }
        }
    };
    while (j >= 0) {
        const Token& t = before[j];
        if (t.Is(')')) {
            skipGroup('(', ')');
            // A macro with arguments, as U8G2_FONT_SECTION("name"), is no name.
            if (j >= 0 && before[j].kind == Token::Word) --j;
        } else if (t.Is(']')) {
            found.array = true;
            skipGroup('[', ']');
        } else if (t.kind == Token::Word) {
            if (!IsQualifier(t.text)) {
                if (found.name.empty()) {
                    found.name = std::string(t.text);
                    found.line = t.place.line;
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
    return !found.name.empty();
}

// The values between "= {" and its closing brace, into found.
void ReadValues(Lexer& lexer, CInitializer& found) {
    const auto fail = [&](const SourcePlace& place, const std::string& what) {
        if (found.error.empty()) found.error = InWords(place) + ": " + what;
    };
    const auto expression = [&](const Token& t) {
        fail(t.place, "'" + std::string(t.text) +
                          "' makes an expression; only plain numbers, characters and strings "
                          "are read");
    };
    int braces = 1;
    int parentheses = 0;
    bool afterValue = false;  // a comma or closing brace must come next
    bool afterString = false;
    std::optional<SourcePlace> minus;
    int designator = 0;      // ".name =" before a value: the tokens of it seen
    std::string_view field;  // the name of the field the next value is given to
    const auto named = [&](std::int32_t number, std::string_view word, const SourcePlace& place) {
        if (field.empty()) return;
        if (found.fields.size() == kMostFieldValues)
            fail(place, "more than " + std::to_string(kMostFieldValues) + " named fields");
        else
            found.fields.push_back({field, number, word, place});
        field = {};
    };
    const auto take = [&](long long value, const SourcePlace& place, std::string_view text) {
        const bool capped = value >= INT32_MAX;
        if (minus) value = -value;
        const SourcePlace at = minus.value_or(place);
        if ((value < 0 || value > 255) && found.firstNonByte == SIZE_MAX) {
            found.firstNonByte = found.numbers.size();
            found.firstNonBytePlace = at;
            if (capped) found.firstNonByteText = (minus ? "-" : "") + std::string(text);
        }
        found.numbers.push_back(static_cast<std::int32_t>(value));
        named(static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)), {},
              at);
        minus.reset();
    };
    // Why a number is none: set only where one fails, which ends the reading.
    std::string notANumber;
    for (;;) {
        const Token t = lexer.Next();  // made in place: copying each token was the costliest step
        if (t.kind == Token::End) return fail(t.place, "the text ends before the closing brace");
        if (minus && t.kind != Token::Number && t.kind != Token::Character)
            fail(*minus, "a minus before no number");
        if (afterValue && !t.Is(',') && !t.Is('}') && !(afterString && t.kind == Token::String))
            fail(t.place, "'" + std::string(t.text) + "' where a comma was expected");
        afterString = false;
        if (t.Is('{') || t.Is('}') || t.Is(',')) {
            if (t.Is('{')) ++braces;
            if (t.Is('}') && --braces == 0) return;
            afterValue = t.Is('}');
            parentheses = 0;
            continue;
        }
        if (!found.error.empty()) continue;  // on to the closing brace
        if (t.kind == Token::Number && designator == 0 && parentheses == 0) {
            // The commonest token, asked for first (BM_ReadFormat); in a
            // designator or a cast, a number is an expression, below.
            if (const auto value = LiteralValue(t.text, notANumber))
                take(*value, t.place, t.text);
            else
                fail(t.place, notANumber);
            afterValue = true;
        } else if (designator == 1 && t.kind == Token::Word) {
            designator = 2;
            field = t.text;
        } else if (designator == 2 && t.Is('=')) {
            designator = 0;
        } else if (designator > 0) {
            expression(t);
        } else if (t.Is('.') && parentheses == 0) {  // a field named, as in {.width = 5}
            designator = 1;
        } else if (t.Is('(')) {
            ++parentheses;
        } else if (t.Is(')')) {
            if (parentheses == 0) expression(t);
            --parentheses;
        } else if (parentheses > 0) {  // a cast: words and pointers only
            if (t.kind != Token::Word && !t.Is('*')) expression(t);
        } else if (t.Is('-')) {
            minus = t.place;
        } else if (t.Is('&')) {  // the address of a table
        } else if (t.kind == Token::Word) {
            if (found.names.empty()) found.firstNamePlace = t.place;
            if (found.names.size() < kMostNamesKept) found.names.emplace_back(t.text);
            named(0, t.text, t.place);
            afterValue = true;
        } else if (t.kind == Token::Character || t.kind == Token::String) {
            std::string why;
            const std::string bytes = DecodeCLiteral(t.text, why);
            const char* kind = t.kind == Token::String ? "string" : "character";
            if (!t.closed)
                fail(t.place, std::string("a ") + kind + " without its closing quote");
            else if (!why.empty())
                fail(t.place, why);
            else if (t.kind == Token::String)
                found.text += bytes;
            else if (bytes.size() != 1)
                fail(t.place, "'" + std::string(t.text) + "' is not one character of one byte");
            else
                take(static_cast<unsigned char>(bytes[0]), t.place, {});
            afterValue = true;
            afterString = t.kind == Token::String;
        } else {
            expression(t);
        }
    }
}

// The bytes of "= "..." "...";", adjacent literals joined, into found.text.
void ReadText(Lexer& lexer, Token t, CInitializer& found) {
    for (;; t = lexer.Next()) {
        if (t.kind == Token::End || t.Is(';') || t.Is(',')) return;
        if (!found.error.empty()) continue;
        std::string why;
        if (t.kind != Token::String)
            why = "'" + std::string(t.text) + "' where a string or ';' was expected";
        else if (!t.closed)
            why = "a string without its closing quote";
        else if (found.text.empty())
            found.text = DecodeCLiteral(t.text, why);  // moved, not copied: it may be megabytes
        else
            found.text += DecodeCLiteral(t.text, why);
        if (!why.empty()) found.error = InWords(t.place) + ": " + why;
    }
}

}  // namespace

void Numbers::push_back(std::int32_t value) {
    if (wide_.empty() && value >= 0 && value <= 255) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return;
    }
    if (wide_.empty()) {
        wide_.assign(bytes_.begin(), bytes_.end());
        bytes_ = {};
    }
    wide_.push_back(value);
}

void AppendUtf8(std::string& out, std::uint32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::string InWords(const SourcePlace& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

std::string DecodeCLiteral(std::string_view body, std::string& error) {
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            out += body[i];
            continue;
        }
        if (++i == body.size()) {
            error = "a backslash ends the literal";
            return {};
        }
        const char e = body[i];
        static constexpr std::string_view kSimple = "a\ab\bf\fn\nr\rt\tv\v\\\\''\"\"??";
        const std::size_t simple = kSimple.find(e);
        if (simple != std::string_view::npos && simple % 2 == 0) {
            out += kSimple[simple + 1];
        } else if (e == '\n') {  // a line continued
        } else if (e == '\r') {  // a line continued, its end \r or \r\n
            if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
        } else if (e >= '0' && e <= '7') {
            const std::size_t start = i;
            int value = 0;
            for (int digits = 0; digits < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7';
                 ++digits, ++i)
                value = value * 8 + (body[i] - '0');
            --i;
            if (value > 255) {
                error = "the escape \\" + std::string(body.substr(start, i + 1 - start)) +
                        " is larger than a byte";
                return {};
            }
            out += static_cast<char>(value);
        } else if (e == 'x' || e == 'u' || e == 'U') {
            const std::size_t most = e == 'x' ? body.size() : e == 'u' ? 4 : 8;
            std::uint64_t value = 0;
            std::size_t digits = 0;
            for (; digits < most && i + 1 < body.size() && TabledHexDigit(body[i + 1]) >= 0;
                 ++digits)
                value = std::min<std::uint64_t>(value * 16 + TabledHexDigit(body[++i]), 0x7FFFFFFF);
            if (digits == 0 || (e != 'x' && digits != most)) {
                error = std::string("the escape \\") + e + " needs " +
                        (e == 'x' ? "hexadecimal digits"
                                  : std::to_string(most) + " hexadecimal digits");
                return {};
            }
            if (e == 'x' && value > 255) {
                error = "a \\x escape larger than a byte";
                return {};
            }
            if (e != 'x' && (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) {
                error = std::string("the escape \\") + e + " names no character";
                return {};
            }
            if (e == 'x')
                out += static_cast<char>(value);
            else
                AppendUtf8(out, static_cast<std::uint32_t>(value));
        } else {
            error = std::string("the escape \\") + e + " is not one C has";
            return {};
        }
    }
    return out;
}

CSource ReadCSource(std::string_view source) {
    CSource read;
    Lexer lexer(source, read);
    std::deque<Token> before;  // the last tokens outside initializers
    const auto remember = [&](const Token& t) {
        if (t.kind == Token::String || t.kind == Token::Character) return;
        before.push_back(t);
        if (before.size() > kLookBack) before.pop_front();
    };
    for (Token t = lexer.Next(); t.kind != Token::End;) {
        if (!t.Is('=')) {
            remember(t);
            t = lexer.Next();
            continue;
        }
        const Token next = lexer.Next();
        CInitializer initializer;
        const bool text = next.kind == Token::String;  // = "..." "...";
        if ((next.Is('{') || text) && Declaration(before, initializer)) {
            if (read.initializers.size() == kMostInitializers) {
                read.error = "more than " + std::to_string(kMostInitializers) +
                             " initialized variables: not a font this program reads";
                return read;
            }
            if (text)
                ReadText(lexer, next, initializer);
            else
                ReadValues(lexer, initializer);
            read.initializers.push_back(std::move(initializer));
            before.clear();
            t = lexer.Next();
            continue;
        }
        remember(t);
        t = next;
    }
    if (!lexer.Error().empty()) read.error = lexer.Error();
    return read;
}

}  // namespace dotsmith
