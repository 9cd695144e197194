// The worked example of the image map format: width 3, height 10, codes 65
// and 66, and the font it describes.
#pragma once

#include <string>

#include "fontmap/FontMap.h"
#include "tests/support/Glyph.h"

namespace dotsmith::testing {

inline const std::string kWorkedExample = CrLf({
    "' 3, 10, 65, 66",
    "FONT  DATA  $02, $01, $00, $20, $00, $00",
    "      DATA  $00, $00, $00, $00, $00, $00",
});

inline const Rows kWorkedExample65 = {
    "#..", "...", "...", "...", ".#.", "...", "...", "...", "...", "#..",
};

inline void MakeWorkedExample(FontMap& font) {
    font.SetDefaults();
    font.ApplySettings(3, 10, 65, 66, 0);
    DrawGlyph(font, 65, kWorkedExample65);
}

}  // namespace dotsmith::testing
