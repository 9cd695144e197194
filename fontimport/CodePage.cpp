#include "CodePage.h"

#include <iconv.h>

#include <cstdint>

namespace dotsmith {

std::optional<CodePage> CodePage::Named(const std::string& encoding) {
    CodePage page;
    if (encoding.empty()) {
        for (int code = 0; code < 256; ++code) page.characters_[code] = code;
    } else {
        const iconv_t handle = iconv_open("UTF-32LE", encoding.c_str());
        if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        for (int code = 0; code < 256; ++code) {
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
            char in = static_cast<char>(code);
            unsigned char out[8] = {};
            char* inPointer = &in;
            char* outPointer = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof out;
            // A byte that is no whole character, or more than one, is undefined.
            if (iconv(handle, &inPointer, &inLeft, &outPointer, &outLeft) ==
                    static_cast<std::size_t>(-1) ||
                sizeof out - outLeft != 4)
                continue;
            page.characters_[code] = static_cast<int>(out[0] | out[1] << 8 | out[2] << 16 |
                                                      static_cast<std::uint32_t>(out[3]) << 24);
        }
        iconv_close(handle);
    }
    // A character that two bytes mean is the first byte's.
    for (int code = 255; code >= 0; --code)
        if (page.characters_[code]) page.codes_[*page.characters_[code]] = code;
    return page;
}

std::optional<int> CodePage::Character(int code) const {
    if (code < 0 || code > 255) return std::nullopt;
    return characters_[code];
}

std::optional<int> CodePage::Code(int codePoint) const {
    const auto found = codes_.find(codePoint);
    if (found == codes_.end()) return std::nullopt;
    return found->second;
}

CodeToUnicode CodePage::ToUnicode() const {
    return [page = *this](int code) { return page.Character(code); };
}

UnicodeToCode CodePage::ToCode() const {
    return [page = *this](int codePoint) { return page.Code(codePoint); };
}

}  // namespace dotsmith
