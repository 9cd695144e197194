/*
 * Reads lists of codes such as "65-90,0x20", holds them as spans, and writes them back as lists or
 * as wording for messages. CodeSpans keeps its spans ascending, apart and never adjacent; Add
 * restores that order on each insertion, and the binary searches and the sweep in Without depend
 * on it. Both parsers go through ParseList, which merges parts as it reads: ParseCodeList then
 * expands the result to single codes, while ParseCodePointList keeps spans and cuts the surrogates
 * out. A failed parse returns nullopt with the reason in error.
 */
#include "CodeList.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

namespace {

// A decimal or 0x hexadecimal number (U+ hexadecimal too, for characters)
// and nothing else, within 0..most.
std::optional<int> ParseCode(std::string_view text, long most = kMaxCode) {
    int base = 10;
    // The limit decides the syntax: U+ is accepted only when codes above kMaxCode are allowed.
    const bool character = most > kMaxCode;
    // Needs a character after the prefix. A bare "0x" keeps its prefix, is read as decimal and
    // fails at the x.
    if (text.size() > 2 && ((text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ||
                            (character && (text[0] == 'U' || text[0] == 'u') && text[1] == '+'))) {
        base = 16;
        text.remove_prefix(2);
    }
    // The length is taken after the prefix and includes leading zeros, so 000000065, with nine
    // digits, is refused.
    if (text.empty() || text.size() > 8) return std::nullopt;
    long value = 0;
    for (const char c : text) {
        // The casts matter because isdigit and its kin are undefined for a negative char, which a
        // byte above 127 can be.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
    }
    if (value < 0 || value > most) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

// Goes through Add, so the spans given may overlap or come in any order.
CodeSpans::CodeSpans(std::initializer_list<Span> spans) {
    for (const Span& span : spans) Add(span.first, span.last);
}

CodeSpans CodeSpans::Of(const std::vector<int>& codes) {
    // In ascending order each code either extends the last span or follows it, so no insertion has
    // to shift later spans, and duplicates merge away.
    std::vector<int> sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    CodeSpans spans;
    for (const int code : sorted) spans.Add(code);
    return spans;
}

// Replaces all the spans that overlap or touch the new one by a single span. Adding 21-29 to
// {10-20, 30-40} finds 10-20, whose end is next to 21, and 30-40, whose start is next to 29, and
// leaves 10-40. A backwards span adds nothing.
void CodeSpans::Add(int first, int last) {
    if (first > last) return;
    // The spans that overlap or touch [first, last] run from here...
    auto begin = std::lower_bound(spans_.begin(), spans_.end(), first,
                                  [](const Span& span, int code) { return span.last < code - 1; });
    // ...to just before the first that begins past last + 1.
    auto end = begin;
    while (end != spans_.end() && end->first <= last + 1) ++end;
    if (begin != end) {
        first = std::min(first, begin->first);
        last = std::max(last, (end - 1)->last);
    }
    // erase returns the place where the removed spans stood, or begin when none were, and
    // inserting there keeps the order.
    const auto at = spans_.erase(begin, end);
    spans_.insert(at, Span{first, last});
}

void CodeSpans::Add(const CodeSpans& other) {
    for (const Span& span : other.spans_) Add(span.first, span.last);
}

// Sweeps both sorted lists together. {0-100} without {20-30, 50-60} keeps 0-19, moves from to 31,
// keeps 31-49, moves from to 61 and keeps 61-100. The pieces come out in order with gaps between
// them, so they can be appended without Add.
CodeSpans CodeSpans::Without(const CodeSpans& other) const {
    CodeSpans left;
    auto cut = other.spans_.begin();
    for (const Span& span : spans_) {
        int from = span.first;
        while (cut != other.spans_.end() && cut->last < from) ++cut;
        // Walks with a copy of cut, since one span of other may reach into the next span of this
        // list and must be met again there.
        for (auto c = cut; c != other.spans_.end() && c->first <= span.last; ++c) {
            if (c->first > from) left.spans_.push_back({from, c->first - 1});
            from = std::max(from, c->last + 1);
        }
        if (from <= span.last) left.spans_.push_back({from, span.last});
    }
    return left;
}

bool CodeSpans::Contains(int code) const {
    // Finds the first span that ends at or after the code; as the spans are sorted and apart, no
    // other can hold it.
    const auto found = std::lower_bound(spans_.begin(), spans_.end(), code,
                                        [](const Span& span, int c) { return span.last < c; });
    return found != spans_.end() && found->first <= code;
}

std::size_t CodeSpans::Count() const {
    std::size_t count = 0;
    // Both ends belong to the span, so 65-90 counts 26.
    for (const Span& span : spans_) count += static_cast<std::size_t>(span.last - span.first) + 1;
    return count;
}

std::vector<int> CodeSpans::Codes() const {
    std::vector<int> codes;
    for (const Span& span : spans_)
        for (int code = span.first; code <= span.last; ++code) codes.push_back(code);
    return codes;
}

namespace {

// Each part as a span, merged into one list: the list costs its spans, so a
// span given many times costs one.
std::optional<CodeSpans> ParseList(
    std::string_view text, long most, const std::string& what, std::string& error,
    const std::function<std::string(std::string_view part, int first, int last)>& refuse = {}) {
    CodeSpans codes;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // Searching from the second character leaves a leading minus in the number, so "-5" is
        // refused by ParseCode rather than split. An empty part, as from an empty text or a
        // trailing comma, is refused too.
        const std::size_t dash = part.find('-', 1);
        const auto first = ParseCode(part.substr(0, dash), most);
        const auto last =
            dash == std::string_view::npos ? first : ParseCode(part.substr(dash + 1), most);
        if (!first || !last) {
            error = "'" + std::string(part) + "' is not " + what;
            return std::nullopt;
        }
        if (*last < *first) {
            error = "the span '" + std::string(part) + "' runs backwards";
            return std::nullopt;
        }
        // Runs after the order check, so refuse can rely on first <= last; an empty answer accepts
        // the part.
        if (std::string why = refuse ? refuse(part, *first, *last) : ""; !why.empty()) {
            error = why;
            return std::nullopt;
        }
        codes.Add(*first, *last);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return codes;
}

}  // namespace

std::optional<std::vector<int>> ParseCodeList(std::string_view text, std::string& error) {
    const auto codes = ParseList(text, kMaxCode,
                                 "a code or span of codes from " + std::to_string(kMinCode) +
                                     " to " + std::to_string(kMaxCode),
                                 error);
    if (!codes) return std::nullopt;
    return codes->Codes();  // at most kCodeCount
}

std::optional<CodeSpans> ParseCodePointList(std::string_view text, std::string& error) {
    auto codePoints = ParseList(text, kLastCodePoint,
                                "a character or span of characters from U+0000 to U+10FFFF (as "
                                "U+0410, 0x410 or 1040)",
                                error, [](std::string_view part, int first, int last) {
                                    // Surrogates form one unbroken block, so a span with both ends
                                    // in it holds nothing else and is refused. One that merely
                                    // crosses it passes: U+D000-U+E000 becomes U+D000 to U+D7FF
                                    // and U+E000 once Without has run.
                                    if (!IsSurrogate(first) || !IsSurrogate(last))
                                        return std::string();
                                    const bool one = first == last;
                                    return "'" + std::string(part) + "' is " +
                                           (one ? "a surrogate code" : "surrogate codes") + " (" +
                                           CodePointName(kFirstSurrogate) + " to " +
                                           CodePointName(kLastSurrogate) + "), which " +
                                           (one ? "is no character" : "are no characters");
                                });
    if (!codePoints) return std::nullopt;
    return codePoints->Without(CodeSpans{{kFirstSurrogate, kLastSurrogate}});
}

std::vector<int> CodeSpan(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

std::vector<int> RangeCodes(const FontMap& font) {
    return CodeSpan(font.FirstChar(), font.LastChar());
}

// The codes must be ascending, but current need not be among them: in {65, 70, 80}, a step forward
// from 72 gives 80 and a step back gives 70. Only the sign of step counts, zero going back, and
// there is no wrapping at either end.
std::optional<int> NeighbourAmong(const std::vector<int>& codes, int current, int step) {
    if (step > 0) {
        const auto next = std::upper_bound(codes.begin(), codes.end(), current);
        return next == codes.end() ? std::nullopt : std::optional<int>(*next);
    }
    const auto here = std::lower_bound(codes.begin(), codes.end(), current);
    return here == codes.begin() ? std::nullopt : std::optional<int>(*std::prev(here));
}

// Keeps the order given and joins only neighbours that rise by one: {65, 66, 67, 70} gives
// "65-67,70" and {3, 1, 2} gives "3,1-2".
std::string WriteCodeList(const std::vector<int>& codes) {
    std::string text;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t end = i;
        while (end + 1 < codes.size() && codes[end + 1] == codes[end] + 1) ++end;
        text += (text.empty() ? "" : ",") + std::to_string(codes[i]);
        if (end > i) text += "-" + std::to_string(codes[end]);
        i = end + 1;
    }
    return text;
}

std::string Thousands(std::size_t count) {
    std::string digits = std::to_string(count);
    // Works from the right so that earlier insertions don't move the places still to come: 1234567
    // becomes 1234,567, then 1,234,567. The index is signed because short numbers start below
    // zero.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string CharacterCount(std::size_t count) {
    return Thousands(count) + (count == 1 ? " character" : " characters");
}

std::string SpansNamed(const CodeSpans& codePoints) {
    constexpr std::size_t kNamed = 8;  // enough to see what is wrong
    const std::vector<CodeSpans::Span>& spans = codePoints.Spans();
    std::string text;
    bool counted = spans.size() <= kNamed;  // whether the names show the count
    for (std::size_t i = 0; i < spans.size() && i < kNamed; ++i) {
        text += (i == 0 ? "" : ", ") + CodePointName(spans[i].first);
        if (spans[i].last == spans[i].first) continue;
        text +=
            (spans[i].last == spans[i].first + 1 ? ", " : " to ") + CodePointName(spans[i].last);
        // One character or a pair is named in full, but a longer span hides those between its
        // ends, so the total is then added. It covers the spans left unnamed too.
        if (spans[i].last > spans[i].first + 1) counted = false;
    }
    if (spans.size() > kNamed) text += " and " + Thousands(spans.size() - kNamed) + " more spans";
    if (!counted) text += " (" + CharacterCount(codePoints.Count()) + ")";
    return text;
}

std::string ListCodes(const std::vector<int>& codes) {
    std::string text;
    // Sorts and merges first, unlike WriteCodeList, so {9, 7, 8, 12, 13} reads "7 to 9, 12, 13".
    const CodeSpans spans = CodeSpans::Of(codes);
    for (const CodeSpans::Span& span : spans.Spans()) {
        text += (text.empty() ? "" : ", ") + std::to_string(span.first);
        if (span.last == span.first) continue;
        text += (span.last == span.first + 1 ? ", " : " to ") + std::to_string(span.last);
    }
    return text;
}

std::string CodesAre(const std::vector<int>& codes) {
    return (codes.size() == 1 ? "code " : "codes ") + ListCodes(codes) +
           (codes.size() == 1 ? " is" : " are");
}

}  // namespace dotsmith
