/*
 * Holds the kerning of glyph pairs in a map where a missing pair means 0, so a zero is never
 * stored, and writes sixteenths of a dot as exact decimals.
 */
#include "Kerning.h"

#include <cstdlib>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

static_assert(kFarthestKerning == kLargestGlyphSide * kAdvanceParts,
              "a pair moves the cursor at most the width of the largest glyph");

std::string DotsText(int parts) {
    const int whole = std::abs(parts) / kAdvanceParts;
    // A sixteenth is 625 ten-thousandths: four decimals say every part exactly.
    int fraction = std::abs(parts) % kAdvanceParts * (10000 / kAdvanceParts);
    static_assert(10000 % kAdvanceParts == 0, "the parts of a dot have exact decimals");
    // The sign comes from parts because whole has lost it: -8 parts has whole 0 and must still
    // read "-0.5".
    std::string text = (parts < 0 ? "-" : "") + std::to_string(whole);
    if (fraction == 0) return text;
    std::string decimals = std::to_string(fraction);
    // Leading zeros keep the place value: 17 parts leave 625, padded to "0625", giving "1.0625".
    decimals.insert(0, 4 - decimals.size(), '0');
    while (decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

std::string Kerning::Set(int left, int right, int parts) {
    if (parts < -kFarthestKerning || parts > kFarthestKerning)
        return "the kerning of " + CodePointName(left) + " " + CodePointName(right) + ", " +
               DotsText(parts) + " dots, is beyond the " + DotsText(kFarthestKerning) +
               " a pair may move";
    const Pair pair{left, right};
    if (parts == 0) {
        pairs_.erase(pair);
        return "";
    }
    const auto found = pairs_.find(pair);
    if (found != pairs_.end()) {
        found->second = parts;
        return "";
    }
    // Only a new pair reaches this check, so a full table still lets a held pair change or go.
    if (pairs_.size() >= kMostKerningPairs)
        return "more than " + std::to_string(kMostKerningPairs) + " kerning pairs";
    pairs_.emplace(pair, parts);
    return "";
}

int Kerning::Value(int left, int right) const {
    const auto found = pairs_.find({left, right});
    return found == pairs_.end() ? 0 : found->second;
}

}  // namespace dotsmith
