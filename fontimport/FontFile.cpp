#include "FontFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace dotsmith {

namespace {

const std::string kTooLarge =
    "larger than " + std::to_string(kLargestFontFile >> 20) + " MB: not a font this program reads";

}  // namespace

FontBytes ReadFontFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {{}, std::strerror(errno)};
    if (S_ISDIR(status.st_mode)) return {{}, "is a directory"};
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return {{}, std::strerror(errno ? errno : EACCES)};
    return ReadFontStream(file);
}

FontBytes ReadFontStream(std::istream& in) {
    FontBytes read;
    std::array<char, 64 << 10> chunk;
    // One allocation: its pages count only once written, and no copy of a
    // growing buffer is left behind.
    read.data.reserve(kLargestFontFile + 1);
    // One byte past the largest tells a larger file apart without reading on.
    while (read.data.size() <= kLargestFontFile) {
        const std::size_t wanted = std::min(chunk.size(), kLargestFontFile + 1 - read.data.size());
        in.read(chunk.data(), static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        read.data.append(chunk.data(), got);
    }
    if (in.bad()) read.error = "cannot be read";
    if (read.data.size() > kLargestFontFile) read.error = kTooLarge;
    if (!read.error.empty()) read.data = std::string();
    return read;
}

bool IsBinaryFontFile(std::string_view data) {
    static constexpr std::string_view kMagic[] = {{"\x00\x01\x00\x00", 4},
                                                  "true",
                                                  "typ1",
                                                  "OTTO",
                                                  "ttcf",
                                                  "wOFF",
                                                  "wOF2",
                                                  "\x01"
                                                  "fcp",
                                                  "\x1f\x8b",
                                                  "BZh",
                                                  "STARTFONT",
                                                  "%!PS-AdobeFont",
                                                  "%!FontType1",
                                                  "\x80\x01",
                                                  "MZ"};
    return std::any_of(std::begin(kMagic), std::end(kMagic), [&](std::string_view magic) {
        return data.substr(0, magic.size()) == magic;
    });
}

}  // namespace dotsmith
