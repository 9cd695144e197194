/*
 * Decodes UTF-8 strictly, turns the characters into font codes or code point spans, and reads
 * files of such text. Decode does all the decoding and stops at the first fault; the functions
 * around it differ in what they keep: the good prefix, all characters or none, or the fault's
 * wording. CodesOfText and CharactersOfText build on the all-or-none form, so one bad byte leaves
 * them without codes. ReadCharactersFile returns the bytes undecoded.
 */
#include "TextCodes.h"

#include <algorithm>
#include <set>

#include "fontimport/CodePage.h"
#include "fontimport/FontFile.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/CSourceReader.h"

namespace dotsmith {

namespace {

// The characters of the text as far as it is UTF-8, and the first fault:
// where it is and what.
Utf8Prefix Decode(const std::string& text, std::string& fault) {
    Utf8Prefix prefix;
    // An alias of prefix.end, so every early return leaves end at the first byte of the faulty
    // character.
    std::size_t& i = prefix.end;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 110 two, 1110 three, 11110 four. A
        // continuation byte or one from 0xF8 up gets 0 and is refused.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        const std::string at = "byte " + std::to_string(i + 1);
        if (length == 0 || i + length > text.size()) {
            fault = at + " begins no UTF-8 character";
            return prefix;
        }
        // The mask drops the length bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2 82
        // AC starts as 2, becomes 0x82, then 0x20AC.
        std::uint32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) {
                fault = at + " begins no UTF-8 character";
                return prefix;
            }
            character = character << 6 | (next & 0x3F);
        }
        // The smallest character each length may hold, indexed by length. C0 80 decodes to 0,
        // below 0x80, and is refused as an overlong form.
        static const std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (character < kSmallest[length] || character > 0x10FFFF) {
            fault = at + " begins no UTF-8 character";
            return prefix;
        }
        // ED A0 80 passes the size test as 0xD800, so surrogates need a test of their own.
        if (IsSurrogate(static_cast<int>(character))) {
            fault = "bytes " + std::to_string(i + 1) + " to " + std::to_string(i + length) +
                    " hold " + CodePointName(static_cast<int>(character)) +
                    ", a surrogate code, which is no character";
            return prefix;
        }
        prefix.characters.push_back(character);
        i += length;
    }
    return prefix;
}

}  // namespace

Utf8Prefix DecodeUtf8Prefix(const std::string& text) {
    std::string fault;
    return Decode(text, fault);
}

std::optional<std::vector<std::uint32_t>> DecodeUtf8(const std::string& text) {
    std::string fault;
    Utf8Prefix prefix = Decode(text, fault);
    // Every early return in Decode sets the fault, so an empty one proves that the whole text was
    // decoded.
    if (!fault.empty()) return std::nullopt;
    return std::move(prefix.characters);
}

std::string Utf8Fault(const std::string& text) {
    std::string fault;
    Decode(text, fault);
    return fault;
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
        result.error = "the text is not UTF-8: " + Utf8Fault(utf8);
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
            // The set gives the codes their increasing order and drops repeats.
            codes.insert(*code);
        } else if (named.insert(character).second && named.size() <= kNamed) {
            // named goes on growing after the list stops at 40, so 45 lacking characters show 40
            // and "5 more".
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
    // Filled even beside an error, with the codes of the characters that do have one.
    result.codes.assign(codes.begin(), codes.end());
    return result;
}

std::optional<CodeSpans> CharactersOfText(const std::string& utf8) {
    const auto characters = DecodeUtf8(utf8);
    if (!characters) return std::nullopt;
    std::vector<int> codePoints;
    for (const std::uint32_t character : *characters)
        if (character != '\n' && character != '\r')
            codePoints.push_back(static_cast<int>(character));
    // Repeats and text order are passed on as they are; CodeSpans::Of has to sort them out.
    return CodeSpans::Of(codePoints);
}

CharactersFile ReadCharactersFile(const std::string& path) {
    CharactersFile file;
    bool tooLarge = false;
    file.error = ReadFontFilePieces(path, [&](std::string_view piece) {
        // Checked before appending, so text never outgrows the limit; a file of exactly that size
        // is accepted.
        tooLarge = file.text.size() + piece.size() > kLargestCharsFile;
        if (!tooLarge) file.text.append(piece);
        return !tooLarge;
    });
    if (tooLarge) {
        file.text.clear();
        file.error = "larger than " + std::to_string(kLargestCharsFile) + " bytes";
    }
    return file;
}

}  // namespace dotsmith
