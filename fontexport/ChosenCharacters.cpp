/*
 * Turns the range, the texts and the encoding of a CharacterChoice into what to write: byte codes
 * for an image map, or code point spans for a font. The range is read first, then each text, and
 * all are merged into one set; the first fault ends the work with a message naming the option it
 * came from. An empty set means that nothing was chosen, and CodesToWrite and KeepChosenGlyphs
 * then take everything the font has.
 */
#include "ChosenCharacters.h"

#include <set>
#include <utility>

#include "fontimport/FontDocument.h"
#include "fontimport/TextCodes.h"

namespace dotsmith {

namespace {

// The texts with the option each came of, in the order they are read.
std::vector<std::pair<const char*, const std::string*>> Texts(const CharacterChoice& choice) {
    // The pointers lead into choice itself, so the list must not outlive it.
    std::vector<std::pair<const char*, const std::string*>> texts;
    if (choice.chars) texts.emplace_back("chars", &*choice.chars);
    if (choice.charsFrom) texts.emplace_back("chars-from", &*choice.charsFrom);
    return texts;
}

}  // namespace

std::optional<std::vector<int>> ChosenCodes(const CharacterChoice& choice, std::string& error) {
    // The set sorts the codes and drops duplicates: a range giving 66 and 65 and a text giving 65
    // come out as 65, 66.
    std::set<int> chosen;
    if (choice.range) {
        std::string why;
        const auto codes = ParseCodeList(*choice.range, why);
        if (!codes) {
            error = "--range: " + why;
            return std::nullopt;
        }
        chosen.insert(codes->begin(), codes->end());
    }
    // Checked even when no text is given, so an unknown encoding fails beside a plain range too.
    const std::string encoding = choice.encoding.value_or("");
    if (!CodePage::Named(encoding)) {
        error = "--encoding: iconv does not know '" + encoding + "'";
        return std::nullopt;
    }
    for (const auto& [option, text] : Texts(choice)) {
        const TextCodes codes = CodesOfText(*text, encoding);
        if (!codes.error.empty()) {
            error = std::string("--") + option + ": " + codes.error;
            return std::nullopt;
        }
        chosen.insert(codes.codes.begin(), codes.codes.end());
    }
    return std::vector<int>(chosen.begin(), chosen.end());
}

std::optional<std::vector<int>> CodesToWrite(const CharacterChoice& choice, const FontMap& font,
                                             std::string& error) {
    auto codes = ChosenCodes(choice, error);
    if (!codes) return std::nullopt;
    if (codes->empty()) return RangeCodes(font);
    // Gathered in full before failing, so that one message names each code that lies outside.
    std::vector<int> outside;
    for (const int code : *codes)
        if (!font.InRange(code)) outside.push_back(code);
    if (!outside.empty()) {
        error = CodesAre(outside) + " outside the file's range " +
                std::to_string(font.FirstChar()) + " to " + std::to_string(font.LastChar());
        return std::nullopt;
    }
    return codes;
}

std::optional<CodeSpans> ChosenCodePoints(const CharacterChoice& choice, std::string& error) {
    CodeSpans chosen;
    if (choice.range) {
        std::string why;
        const auto codePoints = ParseCodePointList(*choice.range, why);
        if (!codePoints) {
            error = "--range: " + why;
            return std::nullopt;
        }
        chosen = *codePoints;
    }
    for (const auto& [option, text] : Texts(choice)) {
        const auto characters = CharactersOfText(*text);
        if (!characters) {
            // Arguments come decoded already, where a fault is no longer to be found.
            const bool file = option == std::string("chars-from");
            error = std::string("--") + option + ": the text is not UTF-8" +
                    (file ? ": " + Utf8Fault(*text) : std::string());
            return std::nullopt;
        }
        chosen.Add(*characters);
    }
    return chosen;
}

bool KeepChosenGlyphs(const CharacterChoice& choice, UnicodeFont& font, std::string& error) {
    const auto chosen = ChosenCodePoints(choice, error);
    if (!chosen) return false;
    if (chosen->Empty()) return true;
    CodeSpans missing;
    // Built beside the font and moved into it only once nothing is missing, which is how a failure
    // leaves the font untouched.
    UnicodeFont glyphs = ChosenGlyphs(font, *chosen, &missing);
    if (!missing.Empty()) {
        error = "the font has no glyph for " + SpansNamed(missing);
        return false;
    }
    font = std::move(glyphs);
    return true;
}

std::optional<CodePage> ChosenCodePage(const CharacterChoice& choice, std::string& error) {
    // The message is set only on failure; callers reuse the same error string and count on success
    // leaving it alone.
    auto page = CodePage::Named(choice.encoding.value_or(""));
    if (!page) error = "--encoding: iconv does not know '" + choice.encoding.value_or("") + "'";
    return page;
}

}  // namespace dotsmith
