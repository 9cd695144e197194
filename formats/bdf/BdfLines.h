// The one way BDF text is cut into lines and words here, for the check of
// a font's declarations, the reader and the writer that keeps a file as it
// was read: a line ends at LF, CR LF or a lone CR; words are parted by
// spaces and tabs, leading ones too. A line is never split whole: only the
// words asked for are looked at, so a long comment costs one scan.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dotsmith {

struct BdfLine {
    std::string_view text;  // without its line end
    std::size_t begin = 0;  // where it starts in the file
    std::size_t next = 0;   // where the line after it starts
    long long number = 0;   // from 1
};

class BdfLines {
public:
    explicit BdfLines(std::string_view data) : data_(data) {}
    // The next line, or false after the last.
    bool Next(BdfLine& line);
    // The line after the last one given: where a file that ends too soon ends.
    long long NumberAfter() const { return number_ + 1; }

private:
    std::string_view data_;
    std::size_t at_ = 0;
    long long number_ = 0;
};

struct BdfWord {
    std::string_view text;   // empty: the line has no more words
    std::size_t column = 0;  // from 1; past the line's end when text is empty
};

// The word of line that starts at or after from (a column from 1).
BdfWord WordAt(std::string_view line, std::size_t from = 1);
// The word after word.
inline BdfWord WordAfter(std::string_view line, const BdfWord& word) {
    return WordAt(line, word.column + word.text.size());
}

// The word of line after n others (the keyword is word 0).
BdfWord NthWord(std::string_view line, int n);

// A whole decimal number, signed or not, of at most 11 digits (far beyond any
// value a BDF field may hold, so that a bound checked after it holds).
std::optional<long long> BdfNumber(std::string_view word);

// "line 12, column 3: ..."
std::string BdfAt(long long line, std::size_t column, const std::string& what);

}  // namespace dotsmith
