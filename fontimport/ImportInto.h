// Importing into a font that already exists: the imported glyphs replace
// those of their codes, and the font keeps its cell, its range and every
// other code.
#pragma once

#include <string>

#include "fontimport/FontImport.h"
#include "fontmap/FontMap.h"

namespace dotsmith {

// The codes asked for (else every code of the imported font) from the font
// file's bytes into into, the rows on the two baselines kept level: into's is
// intoBaselineRow. A font file is drawn in into's cell unless options give
// one. A code outside into's range is an error, and then into is unchanged;
// dots outside the cell are clipped, and the report names their codes.
ImportReport ImportInto(const std::string& data, ImportOptions options, FontMap& into,
                        int intoBaselineRow);

}  // namespace dotsmith
