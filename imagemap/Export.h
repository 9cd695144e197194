// A font's characters as bytes in the layouts displays commonly want, and as
// C source, BDF or raw bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Columns, most significant bit first, is exactly the image map's layout.
enum class Layout { Columns, Rows };
enum class BitOrder { Msb, Lsb };

std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order);
std::string LayoutInWords(const FontMap& font, Layout layout, BitOrder order);

std::string ExportRaw(const FontMap& font, Layout layout, BitOrder order);
std::string ExportC(const FontMap& font, const std::string& name, Layout layout, BitOrder order);
// An image map records no baseline: baselineRow names the row that stands on
// it (the bottom row unless given), and the rows below it descend. name is the
// family; the pixel size is the character height, at 72 dots an inch.
std::string ExportBdf(const FontMap& font, const std::string& name, int baselineRow);

}  // namespace dotsmith
