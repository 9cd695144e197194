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
// The baseline lies below the bottom row: the image map does not record one.
std::string ExportBdf(const FontMap& font, const std::string& name);

}  // namespace dotsmith
