// An 8-bit code page through iconv: the Unicode character each byte means,
// and the byte each character is. Latin-1 when no encoding is named.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

class CodePage {
public:
    // Nothing when iconv does not know the encoding.
    static std::optional<CodePage> Named(const std::string& encoding);

    // The character byte code means, or nothing where the page leaves it undefined.
    std::optional<int> Character(int code) const;
    // The byte of the character, or nothing when the page has none.
    std::optional<int> Code(int codePoint) const;
    CodeToUnicode ToUnicode() const;
    UnicodeToCode ToCode() const;

private:
    std::array<std::optional<int>, 256> characters_{};
    std::map<int, int> codes_;
};

}  // namespace dotsmith
