// A list of character codes as people write it: codes and spans parted by
// commas, each decimal or 0x hexadecimal, such as "32-126,0xA0-0xFF,176".
// A list is held as its spans, so that "0-0x10FFFF" costs one span and not
// a million codes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Codes as increasing spans, each apart from the next by at least one code
// left out: adding merges what overlaps or touches.
class CodeSpans {
public:
    struct Span {
        int first = 0;
        int last = 0;  // first <= last
        bool operator==(const Span& other) const {
            return first == other.first && last == other.last;
        }
    };

    CodeSpans() = default;
    CodeSpans(std::initializer_list<Span> spans);
    // Increasing or not, each once or not.
    static CodeSpans Of(const std::vector<int>& codes);

    // first > last adds nothing.
    void Add(int first, int last);
    void Add(int code) { Add(code, code); }
    void Add(const CodeSpans& other);
    // The codes of this list that other lacks.
    CodeSpans Without(const CodeSpans& other) const;

    bool Contains(int code) const;
    bool Empty() const { return spans_.empty(); }
    std::size_t Count() const;                          // codes in all
    int First() const { return spans_.front().first; }  // when not empty
    int Last() const { return spans_.back().last; }
    const std::vector<Span>& Spans() const { return spans_; }
    // Every code, increasing: only for a list its caller bounds (8-bit codes).
    std::vector<int> Codes() const;

    bool operator==(const CodeSpans& other) const { return spans_ == other.spans_; }

private:
    std::vector<Span> spans_;
};

// The codes in increasing order, each once; or nothing, with error naming the
// part that is not a code of 0..255 or a span that runs backwards.
std::optional<std::vector<int>> ParseCodeList(std::string_view text, std::string& error);
// The same for Unicode's characters, 0 to 0x10FFFF, also written U+0410. The
// surrogate codes (U+D800 to U+DFFF) are no characters: a span that crosses
// them leaves them out, and a code or span among them alone is refused.
std::optional<CodeSpans> ParseCodePointList(std::string_view text, std::string& error);

// Every code from first to last.
std::vector<int> CodeSpan(int first, int last);

// "32-126,160": increasing codes as ParseCodeList reads them back, runs as spans.
std::string WriteCodeList(const std::vector<int>& codes);

// "1 character", "95 characters", "1,114,112 characters".
std::string CharacterCount(std::size_t count);
// "1114112" as "1,114,112".
std::string Thousands(std::size_t count);

// "U+0041, U+0100 to U+017F and 3 more spans (140 characters)": the first
// few spans of a list of characters, and how many there are when the spans
// named do not show it.
std::string SpansNamed(const CodeSpans& codePoints);

// "65, 66, 200 to 255": the codes as messages name them, a run of three or
// more as its ends.
std::string ListCodes(const std::vector<int>& codes);
// "code 7 is" or "codes 7, 9 are", for sentences about them.
std::string CodesAre(const std::vector<int>& codes);

// The codes of the font's range.
std::vector<int> RangeCodes(const FontMap& font);

// The code after current among codes (in order) for a step of 1, the one
// before it for -1, whether current is among them or not; nothing past
// either end.
std::optional<int> NeighbourAmong(const std::vector<int>& codes, int current, int step);

}  // namespace dotsmith
