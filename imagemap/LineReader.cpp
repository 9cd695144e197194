/*
 * Cuts a stream into lines through one buffer: Next takes bytes from the unread span between
 * begin_ and end_, and Fill loads another chunk only once that span is empty, so a line may be
 * pieced together from several chunks.
 */
#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace dotsmith {

LineReader::LineReader(std::istream& in) : source_(in.rdbuf()) {}

bool LineReader::Fill() {
    if (begin_ < end_) return true;
    if (source_ == nullptr) return false;
    begin_ = 0;
    end_ = static_cast<std::size_t>(source_->sgetn(buffer_.data(), buffer_.size()));
    return end_ > 0;
}

int LineReader::Peek() {
    // The cast keeps a byte of 0xFF at 255, apart from the -1 that means the end of the stream.
    return Fill() ? static_cast<unsigned char>(buffer_[begin_]) : -1;
}

bool LineReader::Next(std::string& line) {
    line.clear();
    bool readAny = false;
    while (line.size() < kLineCapacity && Fill()) {
        readAny = true;
        const char* start = buffer_.data() + begin_;
        const std::size_t room = std::min(end_ - begin_, kLineCapacity - line.size());
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', room));
        const std::size_t take = newline ? static_cast<std::size_t>(newline - start) : room;
        line.append(start, take);
        begin_ += take;
        if (newline) {
            ++begin_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
    }
    // A CR LF split by the capacity still ends the line it belongs to.
    if (!line.empty() && line.back() == '\r' && Peek() == '\n') {
        ++begin_;
        line.pop_back();
    }
    // A last line that has no line end still counts as read.
    return readAny;
}

}  // namespace dotsmith
