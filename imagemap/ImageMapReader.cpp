#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ColumnCode.h"
#include "ImageMap.h"
#include "ImageMapHeader.h"
#include "LineReader.h"
#include "Tokens.h"

namespace dotsmith {

namespace {

ReadResult Refuse(ReadStatus status, std::string reason) {
    return {status, std::move(reason)};
}

std::string OutsideMessage(const char* what, long long value, int low, int high) {
    return std::string("its ") + what + " " + std::to_string(value) + " is outside " +
           std::to_string(low) + " to " + std::to_string(high) + ".";
}

}  // namespace

ReadResult ReadImageMap(std::istream& in, FontMap& font) {
    LineReader lines(in);
    std::string line;
    if (!lines.Next(line)) return Refuse(ReadStatus::NoHeader, "it is empty.");

    const HeaderNumbers header = ParseHeaderNumbers(line);
    if (header.count == 0)
        return Refuse(ReadStatus::NoHeader,
                      "its first line is not a header of the form ' WIDTH, HEIGHT, FIRST, LAST.");

    std::array<long long, 4> settings = {font.CharWidth(), font.CharHeight(), font.FirstChar(),
                                         font.LastChar()};
    for (int i = 0; i < header.count; ++i) settings[i] = header.values[i];
    const auto [width, height, first, last] = settings;

    static constexpr const char* kSizeNames[] = {"character width", "character height"};
    for (int i = 0; i < 2; ++i)
        if (!InSizeRange(settings[i]))
            return Refuse(ReadStatus::SizeOutOfRange,
                          OutsideMessage(kSizeNames[i], settings[i], kMinSize, kMaxSize));
    static constexpr const char* kCodeNames[] = {"first character", "last character"};
    for (int i = 0; i < 2; ++i)
        if (!InCodeRange(settings[2 + i]))
            return Refuse(ReadStatus::CodeOutOfRange,
                          OutsideMessage(kCodeNames[i], settings[2 + i], kMinCode, kMaxCode));

    font.ClearChar();
    font.SetSize(static_cast<int>(width), static_cast<int>(height));
    font.SetRange(static_cast<int>(first), static_cast<int>(last));

    const int bytes = BytesPerColumn(font.CharHeight());
    ReadResult result;
    result.bytesPerCode = bytes * font.CharWidth();
    bool lastWhole = true;    // whether the line before had every value
    bool beforeWhole = true;  // and the one before that
    int lastRead = 0;         // the values the line before had
    // The file ends inside the line of code, after read of its values.
    const auto endsInside = [&](int code, int read) {
        if (read == 0) return;  // nothing of it was there
        result.codeReadInPart = code;
        result.bytesLacking = result.bytesPerCode - read;
    };
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code) {
        // A line the file does not have reads as an empty one.
        if (!lines.Next(line)) {
            line.clear();
            if (result.codesCutOff == 0) {
                result.codesCutOff = font.LastChar() - code + 1 + (lastWhole ? 0 : 1);
                result.lastWholeCode = code - (lastWhole ? 1 : 2);
                if (!lastWhole) endsInside(code - 1, lastRead);
            }
        }
        Tokenizer tokens(DataPart(line));
        beforeWhole = lastWhole;
        lastWhole = true;
        lastRead = 0;
        for (int column = 0; column < font.CharWidth(); ++column) {
            std::uint32_t value = 0;
            for (int k = 0; k < bytes; ++k)
                if (const auto token = tokens.Next()) {
                    value = value << 8 | ParseHexToken(token->text);
                    ++lastRead;
                } else {
                    lastWhole = false;
                }
            UnpackColumn(font, code, column, value);
        }
    }
    // The last line of the range, cut short where the file ends (in a file
    // whose lines are all short, it is only one more of them).
    if (result.codesCutOff == 0 && !lastWhole && beforeWhole && !lines.Next(line)) {
        result.codesCutOff = 1;
        result.lastWholeCode = font.LastChar() - 1;
        endsInside(font.LastChar(), lastRead);
    }
    return result;
}

std::string CutOffMessage(const ReadResult& result, int first, int last) {
    if (result.codesCutOff == 0) return "";
    std::string text = "the file ends early: " + (result.lastWholeCode < first
                                                      ? std::string("it holds no whole character")
                                                      : "its last whole character is code " +
                                                            std::to_string(result.lastWholeCode));
    int missing = result.codesCutOff;
    if (result.codeReadInPart >= 0) {
        --missing;
        text += std::string(missing > 0 ? "; " : ", and ") + "code " +
                std::to_string(result.codeReadInPart) + " is read in part: it lacks " +
                std::to_string(result.bytesLacking) + " of its " +
                std::to_string(result.bytesPerCode) + " bytes, read as 0";
        if (missing == 0) return text;
    }
    return text + ", and " + std::to_string(missing) + (result.codeReadInPart >= 0 ? " more" : "") +
           (missing == 1 ? " code" : " codes") + " of the range " + std::to_string(first) + " to " +
           std::to_string(last) + (missing == 1 ? " is" : " are") + " missing, read as empty";
}

}  // namespace dotsmith
