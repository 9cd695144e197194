// An 8-bit code page through iconv: the Unicode character each byte means,
// and the byte each character is. Latin-1 when no encoding is named.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The 8-bit code pages the program offers by name (iconv takes any other it
// knows): the one list of the import dialog, the command line's help and its
// completion.
const std::vector<std::string>& CodePageNames();
// The list in a sentence: "cp437, cp850, ..., iso-8859-1 to iso-8859-16,
// koi8-r", a run of one family's numbered pages named by its ends.
std::string CodePagesNamed();

}  // namespace dotsmith
