/*
 * Cuts BDF text into lines and words that are views into the caller's data, so that data must
 * outlive them.
 */
#include "BdfLines.h"

#include <algorithm>

namespace dotsmith {

bool BdfLines::Next(BdfLine& line) {
    if (at_ >= data_.size()) return false;
    std::size_t end = at_;
    while (end < data_.size() && data_[end] != '\n' && data_[end] != '\r') ++end;
    std::size_t next = end;
    // CR LF is one line end and steps two bytes; at the end of the data there is nothing to step
    // over.
    if (next < data_.size())
        next += data_[next] == '\r' && next + 1 < data_.size() && data_[next + 1] == '\n' ? 2 : 1;
    line.text = data_.substr(at_, end - at_);
    line.begin = at_;
    line.next = next;
    line.number = ++number_;
    at_ = next;
    return true;
}

BdfWord WordAt(std::string_view line, std::size_t from) {
    std::size_t i = from - 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // A from beyond the line would make substr throw; clamped, it gives an empty word.
    return {line.substr(std::min(i, line.size()), end - i), i + 1};
}

BdfWord NthWord(std::string_view line, int n) {
    BdfWord word = WordAt(line);
    for (int i = 0; i < n && !word.text.empty(); ++i) word = WordAfter(line, word);
    return word;
}

std::optional<long long> BdfNumber(std::string_view word) {
    std::size_t i = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    // An empty word and a lone sign both stop here, before word[0] is read below. Eleven digits
    // cannot overflow a long long.
    if (i == word.size() || word.size() - i > 11) return std::nullopt;
    long long value = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        value = value * 10 + (word[i] - '0');
    }
    return word[0] == '-' ? -value : value;
}

std::string BdfAt(long long line, std::size_t column, const std::string& what) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

}  // namespace dotsmith
