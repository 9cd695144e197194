// Reads a stream the way the image map reader wants its lines: at most 1023
// characters at a time (a longer line comes in pieces, each taken as a line),
// ended by LF or CR LF, line end not included.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace dotsmith {

constexpr std::size_t kLineCapacity = 1023;

class LineReader {
public:
    explicit LineReader(std::istream& in);

    // The next line, or false at the end of the stream (line left empty).
    bool Next(std::string& line);

private:
    bool Fill();
    int Peek();

    std::streambuf* source_;
    std::array<char, 1 << 16> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace dotsmith
