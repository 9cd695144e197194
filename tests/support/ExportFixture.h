// A font for the export tests: a 10 x 3 glyph at code 65, two bytes a row
// and one byte a column, and an empty code 66.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/Glyph.h"

namespace dotsmith::testing {

const Rows kExportGlyph = {
    "#........#",
    ".#.......#",
    "..#......#",
};

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        font->SetDefaults();
        font->ApplySettings(10, 3, 65, 66, 0);
        DrawGlyph(*font, 65, kExportGlyph);
    }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

}  // namespace dotsmith::testing
