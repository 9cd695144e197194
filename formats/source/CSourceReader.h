// Reads the initialized variables of C and C++ source the way firmware keeps
// fonts: "const uint8_t font[] PROGMEM = { 0x00, 0x1F, ... };",
// "const GFXfont Font PROGMEM = {(uint8_t *)FontBitmaps, ...};" and
// "const uint8_t font[N] = "\011\0...";". Comments, preprocessor lines,
// casts, field names ({.width = 5}), PROGMEM and other qualifiers are passed
// over; of an #if ... #else, the branch the compiler takes when the condition
// is 0 or 1, else the first. Lines end as the compiler ends them (\n, \r\n or
// \r alone), and a backslash before a line end joins the two lines.
// Values are integer literals (hexadecimal, decimal, octal or binary, with
// any suffix and digit separators), a minus before one, character literals
// ('A' is 65) and string literals; anything else between the braces, such as
// an expression, is an error of that initializer, never a guess.
//
// One pass over the text, in time and memory linear in its size: the
// reader keeps only the initializers' values and a bounded look-back for
// the declaration before each "= {".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dotsmith {

// Where something stands in the source: line and column (in bytes), from 1.
struct SourcePlace {
    int line = 0;
    int column = 0;
};

std::string InWords(const SourcePlace& place);  // "line 3, column 7"

// The numbers of an initializer: one byte each while every one is a byte (a
// font's bitmap, the bulk of a large file), four bytes each from the first
// that is not on.
class Numbers {
public:
    void push_back(std::int32_t value);
    std::size_t size() const { return wide_.empty() ? bytes_.size() : wide_.size(); }
    bool empty() const { return size() == 0; }
    std::int32_t operator[](std::size_t i) const { return wide_.empty() ? bytes_[i] : wide_[i]; }
    // Every number, when each is a byte; else empty.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::int32_t> wide_;
};

// A value given to a named field, as in {.width = 5, .table = NULL}: views
// into the source, as the comments are.
struct FieldValue {
    std::string_view field;
    std::int32_t number = 0;
    std::string_view word;  // the value when it is a name; empty for a number
    SourcePlace place;      // of the value
};

struct CInitializer {
    std::string type;  // the type's last word: uint8_t, char, GFXglyph, GFXfont
    std::string name;
    bool array = false;  // declared with []
    int line = 0;        // where the name stands
    // Every number and character literal between the braces, in order, nested
    // braces flattened, a minus before one taken. Values beyond the int32
    // range are capped to it, far above every limit of a font.
    Numbers numbers;
    // The first number outside 0..255, for messages about bytes.
    std::size_t firstNonByte = SIZE_MAX;
    SourcePlace firstNonBytePlace;
    std::string firstNonByteText;  // as written, for a value beyond the int32 range
    // The words outside parentheses (those inside are casts): the names a
    // struct refers to. Only the first few are kept.
    std::vector<std::string> names;
    SourcePlace firstNamePlace;
    // The values given to named fields, in order; at most kMostFieldValues.
    std::vector<FieldValue> fields;
    // The bytes of the string literals between the braces, or of a string
    // initializer without them, adjacent ones joined.
    std::string text;
    // The first value the reader cannot take whole, with its place; empty when none.
    std::string error;
};

struct CSource {
    // Every "NAME ... = { ... }" of the source, in order.
    std::vector<CInitializer> initializers;
    // The text of the comments that mention "dots", without their markers:
    // where an export states a font's size and layout. Views into the source.
    std::vector<std::string_view> comments;
    // For each comment, the index of the initializer it stands before (or
    // inside): the one it belongs to.
    std::vector<std::size_t> commentOwners;
    // Set when the source holds more initializers than any font file (the
    // reading stopped there) or cannot be compiled as it stands, as with a
    // comment never closed.
    std::string error;
    // What the reader read without being sure the compiler would: each
    // condition it could not evaluate where it chose one branch of several.
    std::vector<std::string> warnings;
};

// The most initializers and kept names the reader holds, so that no text
// makes it hold more than a small multiple of the text's own size.
constexpr std::size_t kMostInitializers = 10000;
constexpr std::size_t kMostNamesKept = 8;
constexpr std::size_t kMostCommentsKept = 64;
constexpr std::size_t kMostFieldValues = 65536;
constexpr std::size_t kMostWarnings = 8;

CSource ReadCSource(std::string_view source);

// A C string or character literal's body (between the quotes) as bytes: every
// escape C has, \u and \U as UTF-8. Empty error on success.
std::string DecodeCLiteral(std::string_view body, std::string& error);
// A Unicode character's UTF-8 bytes, added to out.
void AppendUtf8(std::string& out, std::uint32_t point);

}  // namespace dotsmith
