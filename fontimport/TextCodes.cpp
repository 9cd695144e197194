#include "TextCodes.h"

#include <algorithm>
#include <set>

#include "fontimport/CodePage.h"
#include "formats/source/CSourceReader.h"

namespace dotsmith {

Utf8Prefix DecodeUtf8Prefix(const std::string& text) {
    Utf8Prefix prefix;
    std::size_t& i = prefix.end;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) return prefix;
        std::uint32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return prefix;
            character = character << 6 | (next & 0x3F);
        }
        static const std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (character < kSmallest[length] || character > 0x10FFFF ||
            (character >= 0xD800 && character <= 0xDFFF))
            return prefix;
        prefix.characters.push_back(character);
        i += length;
    }
    return prefix;
}

std::optional<std::vector<std::uint32_t>> DecodeUtf8(const std::string& text) {
    Utf8Prefix prefix = DecodeUtf8Prefix(text);
    if (prefix.end < text.size()) return std::nullopt;
    return std::move(prefix.characters);
}

std::string Utf8(std::uint32_t character) {
    std::string out;
    AppendUtf8(out, character);
    return out;
}

TextCodes CodesOfText(const std::string& utf8, const std::string& encoding) {
    TextCodes result;
    const auto characters = DecodeUtf8(utf8);
    if (!characters) {
        result.error = "the text is not UTF-8";
        return result;
    }
    const std::optional<CodePage> page = CodePage::Named(encoding);
    std::set<int> codes;
    std::set<std::uint32_t> named;  // each lacking character counts once
    std::string lacking;
    constexpr std::size_t kNamed = 40;  // enough to see what is wrong
    for (const std::uint32_t character : *characters) {
        if (character == '\n' || character == '\r') continue;
        if (const auto code = page ? page->Code(static_cast<int>(character)) : std::nullopt) {
            codes.insert(*code);
        } else if (named.insert(character).second && named.size() <= kNamed) {
            lacking += (lacking.empty() ? "" : " ") + Utf8(character);
        }
    }
    if (named.size() > kNamed) lacking += " and " + std::to_string(named.size() - kNamed) + " more";
    if (!lacking.empty())
        result.error = "no code " +
                       (encoding.empty() ? std::string("from 0 to 255 (without --encoding, "
                                                       "a code is the character's Unicode number)")
                                         : "in " + encoding) +
                       " for: " + lacking;
    result.codes.assign(codes.begin(), codes.end());
    return result;
}

}  // namespace dotsmith
