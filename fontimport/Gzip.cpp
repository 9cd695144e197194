/*
 * Inflates gzip data in memory, 64 KB of output at a time, and gathers it in one string. Members
 * that follow one another are joined, and the loop ends at a damaged stream, at the size limit, or
 * at trailing bytes that start no new member. An error comes back with no data.
 */
#include "Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace dotsmith {

bool IsGzip(std::string_view data) {
    return data.size() >= 2 && data[0] == '\x1f' && data[1] == '\x8b';
}

FontBytes Gunzip(std::string_view data) {
    FontBytes out;
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {{}, "cannot start zlib"};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<char, 64 << 10> chunk;
    int result = Z_OK;
    // Data cut short, or empty, cannot end this loop quietly: inflate is called again with no
    // input left, returns Z_BUF_ERROR and is reported as ending early.
    while (result != Z_STREAM_END || stream.avail_in > 0) {
        if (result == Z_STREAM_END) {
            // Concatenated members are one file, as gzip -d gives them.
            if (!IsGzip({reinterpret_cast<const char*>(stream.next_in), stream.avail_in})) break;
            // The reset leaves next_in and avail_in alone, so inflating goes on at the next
            // member's header.
            inflateReset(&stream);
        }
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            out.error = std::string("the gzip data is damaged") +
                        (result == Z_BUF_ERROR ? ": it ends early"
                         : stream.msg          ? std::string(": ") + stream.msg
                                               : std::string());
            break;
        }
        const std::size_t got = chunk.size() - stream.avail_out;
        // Checked before the chunk is appended, so the string never grows past the limit, however
        // far a small file expands.
        if (out.data.size() + got > kLargestFontFile) {
            out.error = "larger than " + std::to_string(kLargestFontFile >> 20) +
                        " MB once uncompressed: not a font this program reads";
            break;
        }
        out.data.append(chunk.data(), got);
    }
    inflateEnd(&stream);
    if (!out.error.empty()) out.data = std::string();
    return out;
}

}  // namespace dotsmith
