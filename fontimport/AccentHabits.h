// How a font's own accented letters stand, learnt from them, so that the
// letters built in it stand alike: the rows clear under their accents, the
// row their designer would not go past, and which of the font's spacing
// accents they are drawn with.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/GlyphCompose.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// Whether the glyph is there and has dots, to build with.
bool Inked(const PlacedGlyph* glyph);

struct LearntHabits {
    std::optional<int> gap;
    std::map<int, int> topRows;  // a base's top row to its accents' top row
    std::optional<int> highestRow;
    // By mark: the accents' dots as the letters show them, cropped, each
    // row a string of '#' and '.'.
    std::map<int, std::vector<std::vector<std::string>>> drawn;
};

// Learnt from the font's Latin letters of one base and one accent above that
// stand where their base does. A letter built on another accented one (Ấ on
// Â) is passed over, as its two accents stand higher than one does.
LearntHabits HabitsOf(const UnicodeFont& font);

// The habit for an accent above base.
AccentHabit HabitFor(const LearntHabits& habits, const PlacedGlyph& base);

// Of the glyphs that may draw mark, the one whose dots the font's letters
// with it show most often; the first when they show none of them.
const PlacedGlyph* MostDrawn(const LearntHabits& habits, int mark,
                             const std::vector<const PlacedGlyph*>& forms);

}  // namespace dotsmith
