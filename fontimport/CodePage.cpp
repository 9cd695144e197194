/*
 * Builds two-way tables between the 256 byte values and Unicode, once, in Named; the lookups after
 * that no longer need iconv. Character reads the array by byte and Code searches the map by code
 * point, and ToUnicode and ToCode wrap them as functions for the font code. The list of offered
 * names is separate from the tables, and CodePagesNamed shortens it to a sentence.
 */
#include "CodePage.h"

#include <iconv.h>

#include <cctype>
#include <cstdint>

namespace dotsmith {

// The reverse map is filled from 255 down, so the lowest byte of a shared character writes last
// and wins. The test there is whether the optional holds a value, not whether the value is
// nonzero, so byte 0 standing for U+0000 is kept.
std::optional<CodePage> CodePage::Named(const std::string& encoding) {
    CodePage page;
    if (encoding.empty()) {
        for (int code = 0; code < 256; ++code) page.characters_[code] = code;
    } else {
        const iconv_t handle = iconv_open("UTF-32LE", encoding.c_str());
        if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        for (int code = 0; code < 256; ++code) {
            // Puts the converter back in its initial state, so that a byte which failed or began a
            // longer sequence does not affect the next one.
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
            // Put together from little-endian bytes by hand, whatever the host's byte order: AC 20
            // 00 00 gives 0x20AC. The top byte is widened to unsigned first, as shifting it by 24
            // could reach an int's sign bit.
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
    // The function holds its own copy of the page, so it may outlive this object.
    return [page = *this](int code) { return page.Character(code); };
}

UnicodeToCode CodePage::ToCode() const {
    return [page = *this](int codePoint) { return page.Code(codePoint); };
}

const std::vector<std::string>& CodePageNames() {
    // ISO 8859-12 was never published.
    static const std::vector<std::string> names = {
        "cp437",       "cp850",       "cp1252",      "iso-8859-1",  "iso-8859-2",
        "iso-8859-3",  "iso-8859-4",  "iso-8859-5",  "iso-8859-6",  "iso-8859-7",
        "iso-8859-8",  "iso-8859-9",  "iso-8859-10", "iso-8859-11", "iso-8859-13",
        "iso-8859-14", "iso-8859-15", "iso-8859-16", "koi8-r"};
    return names;
}

namespace {

// "iso-8859-" of "iso-8859-15": the family of a page numbered after its
// last dash; empty for a page of no such number.
std::string FamilyOf(const std::string& name) {
    const std::size_t dash = name.rfind('-');
    if (dash == std::string::npos || dash + 1 == name.size()) return "";
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return "";
    return name.substr(0, dash + 1);
}

}  // namespace

std::string CodePagesNamed() {
    const std::vector<std::string>& names = CodePageNames();
    std::string text;
    for (std::size_t i = 0; i < names.size();) {
        const std::string family = FamilyOf(names[i]);
        std::size_t end = i + 1;
        while (!family.empty() && end < names.size() && FamilyOf(names[end]) == family) ++end;
        text += (text.empty() ? "" : ", ") + names[i];
        // Two of a family read better named both; more are named by their ends.
        if (end - i > 2)
            text += " to " + names[end - 1];
        else if (end - i == 2)
            text += ", " + names[i + 1];
        // end is at least i + 1, so the loop moves on even for a name with no family.
        i = end;
    }
    return text;
}

}  // namespace dotsmith
