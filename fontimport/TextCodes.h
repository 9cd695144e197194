// Text as the codes of a font: UTF-8 characters turned into the bytes they
// are in an 8-bit encoding (iconv's name), or, with no encoding, code N for
// Unicode character N.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagemap/CodeList.h"

namespace dotsmith {

// The most a file of characters holds: far more text than any firmware's strings.
constexpr std::size_t kLargestCharsFile = std::size_t{1} << 20;

// The characters of UTF-8 text; nothing when it is not UTF-8 (surrogate
// codes, which are no characters, are no UTF-8).
std::optional<std::vector<std::uint32_t>> DecodeUtf8(const std::string& text);

struct Utf8Prefix {
    std::vector<std::uint32_t> characters;  // up to the first that is not UTF-8
    std::size_t end = 0;                    // where they end: the text's size when all are
};
// The characters of UTF-8 text as far as it is UTF-8.
Utf8Prefix DecodeUtf8Prefix(const std::string& text);
// Where and why the text is not UTF-8: "byte 5 begins no UTF-8 character",
// "bytes 1 to 3 hold U+D800, a surrogate code, ..."; empty when it is.
std::string Utf8Fault(const std::string& text);
// A character as UTF-8, for messages.
std::string Utf8(std::uint32_t character);

struct TextCodes {
    std::vector<int> codes;  // each once, increasing
    std::string error;       // names the characters that have no code
};

// The codes of the text's characters; line ends are passed over.
TextCodes CodesOfText(const std::string& utf8, const std::string& encoding);

// The Unicode characters of UTF-8 text (a firmware's strings, say), each
// once, line ends passed over; nothing when the text is not UTF-8.
std::optional<CodeSpans> CharactersOfText(const std::string& utf8);

struct CharactersFile {
    std::string text;
    std::string error;  // empty when the whole file was read
};
// A file of characters, read as fonts are (ReadFontFile) up to kLargestCharsFile.
CharactersFile ReadCharactersFile(const std::string& path);

}  // namespace dotsmith
