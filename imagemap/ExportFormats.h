// Every export format in one table: its name, the options it takes, its help
// line and its writer. The command, its help and the checks of the
// completion and the manual read the table, so a new format is one writer
// and one row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "imagemap/Export.h"
#include "imagemap/GfxExport.h"

namespace dotsmith {

// All an export may be asked for; each writer reads what applies to it.
struct ExportRequest {
    std::string name;        // the C array, GFX font, BDF family or PBASIC label
    std::vector<int> codes;  // the characters, in increasing order
    Layout layout = Layout::Columns;
    BitOrder order = BitOrder::Msb;
    CExportOptions c;
    GfxOptions gfx;  // its baseline row serves BDF too
};

struct ExportFormat {
    std::string name;
    // The options it takes besides those every format takes (-o, --force,
    // --range, --name), by their long names.
    std::vector<std::string> options;
    std::string help;  // one line: what it writes
    bool binary;       // bytes rather than text
    std::string (*write)(const FontMap& font, const ExportRequest& request);
};

const std::vector<ExportFormat>& ExportFormats();
// The format of that name, or nullptr.
const ExportFormat* FindExportFormat(std::string_view name);
// "c|gfx|bdf|raw|pbasic": the names, parted by separator.
std::string ExportFormatNames(std::string_view separator);

// The PBASIC writer: a comment naming the size, range and byte count, then
// the image map's DATA lines under the label.
std::string ExportPbasic(const FontMap& font, const std::string& label,
                         const std::vector<int>& codes);

}  // namespace dotsmith
