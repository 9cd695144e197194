#include "FontFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "formats/bdf/BdfDeclarations.h"
#include "formats/lvgl/LvglBinary.h"
#include "formats/vlw/VlwReader.h"

namespace dotsmith {

namespace {

const std::string kTooLarge =
    "larger than " + std::to_string(kLargestFontFile >> 20) + " MB: not a font this program reads";

}  // namespace

namespace {

// Why the file cannot be opened for reading, or an empty string once it is.
std::string Open(const std::string& path, std::ifstream& file) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return "is a directory";
    errno = 0;
    file.open(path, std::ios::binary);
    if (!file) return std::strerror(errno ? errno : EACCES);
    return "";
}

}  // namespace

FontBytes ReadFontFile(const std::string& path) {
    std::ifstream file;
    if (std::string why = Open(path, file); !why.empty()) return {{}, why};
    return ReadFontStream(file);
}

FontBytes ReadFontStream(std::istream& in) {
    FontBytes read;
    // One allocation: its pages count only once written, and no copy of a
    // growing buffer is left behind.
    read.data.reserve(kLargestFontFile + 1);
    read.error = ReadFontStreamPieces(in, [&read](std::string_view piece) {
        read.data.append(piece);
        return true;
    });
    if (!read.error.empty()) read.data = std::string();
    return read;
}

std::string ReadFontFilePieces(const std::string& path, const FontPieces& take) {
    std::ifstream file;
    if (std::string why = Open(path, file); !why.empty()) return why;
    return ReadFontStreamPieces(file, take);
}

std::string ReadFontStreamPieces(std::istream& in, const FontPieces& take) {
    std::array<char, 64 << 10> chunk;
    std::size_t size = 0;
    // One byte past the largest tells a larger file apart without reading on.
    while (size <= kLargestFontFile) {
        const std::size_t wanted = std::min(chunk.size(), kLargestFontFile + 1 - size);
        in.read(chunk.data(), static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        size += got;
        if (size > kLargestFontFile) return kTooLarge;
        if (!take(std::string_view(chunk.data(), got))) return "";
    }
    if (in.bad()) return "cannot be read";
    return size > kLargestFontFile ? kTooLarge : "";
}

// IsLvglBinaryFont knows a head by its size's top byte of 0.
static_assert(kLargestFontFile <= std::size_t{1} << 24,
              "every LVGL binary font read has a head of less than 16 MB");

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
                                                  "%!PS-AdobeFont",
                                                  "%!FontType1",
                                                  "\x80\x01",
                                                  "MZ"};
    // A BDF's STARTFONT may follow blanks, as its reader allows.
    return IsBdf(data) || IsVlw(data) || IsLvglBinaryFont(data) ||
           std::any_of(std::begin(kMagic), std::end(kMagic), [&](std::string_view magic) {
               return data.substr(0, magic.size()) == magic;
           });
}

}  // namespace dotsmith
