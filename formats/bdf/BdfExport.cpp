#include "BdfExport.h"

#include <iterator>

#include "formats/bytes/ByteLayout.h"
#include "formats/source/CSource.h"

namespace dotsmith {

std::string ExportBdf(const FontMap& font, const std::string& name, int baselineRow,
                      const std::vector<int>& codes) {
    const int width = font.CharWidth();
    const int height = font.CharHeight();
    const int ascent = baselineRow + 1;
    const int descent = height - ascent;
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    const std::string box = w + " " + h + " 0 " + std::to_string(-descent);
    // At 72 dots an inch a point is a pixel, so every size below is the height.
    const std::string properties[] = {
        "FOUNDRY \"dotsmith\"",
        "FAMILY_NAME \"" + name + "\"",
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "SETWIDTH_NAME \"Normal\"",
        "PIXEL_SIZE " + h,
        "POINT_SIZE " + std::to_string(height * 10),
        "RESOLUTION_X 72",
        "RESOLUTION_Y 72",
        "SPACING \"C\"",
        "AVERAGE_WIDTH " + std::to_string(width * 10),
        "CHARSET_REGISTRY \"ISO8859\"",
        "CHARSET_ENCODING \"1\"",
        "FONT_ASCENT " + std::to_string(ascent),
        "FONT_DESCENT " + std::to_string(descent),
    };
    std::string text = "STARTFONT 2.1\nFONT -dotsmith-" + name + "-Medium-R-Normal--" + h + "-" +
                       std::to_string(height * 10) + "-72-72-C-" + std::to_string(width * 10) +
                       "-ISO8859-1\nSIZE " + h + " 72 72\nFONTBOUNDINGBOX " + box +
                       "\nSTARTPROPERTIES " + std::to_string(std::size(properties)) + "\n";
    for (const std::string& property : properties) text += property + "\n";
    text += "ENDPROPERTIES\nCHARS " + std::to_string(codes.size()) + "\n";
    // Scalable width in thousandths of the point size, which is the height.
    const std::string scalableWidth = std::to_string(width * 1000 / height);
    for (const int code : codes) {
        text += "STARTCHAR C" + Hex2(code >> 8) + Hex2(code) + "\nENCODING " +
                std::to_string(code) + "\nSWIDTH " + scalableWidth + " 0\nDWIDTH " + w +
                " 0\nBBX " + box + "\nBITMAP\n";
        // BDF's bitmap is the rows layout, a line a row.
        const auto bytes = GlyphBytes(font, code, Layout::Rows, BitOrder::Msb);
        const std::size_t perRow = (width + 7) / 8;
        for (std::size_t at = 0; at < bytes.size(); at += perRow) {
            for (std::size_t i = at; i < at + perRow; ++i) text += Hex2(bytes[i]);
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

}  // namespace dotsmith
