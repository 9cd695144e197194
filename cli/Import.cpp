/*
 * Draws a range of codes from a font file with FreeType and plots them into the fixed cell of an
 * image map. ImportFont opens the face, has ChooseSize set its size and collects a Glyph from
 * RenderGlyph for each code it can draw. Only then can it measure the box common to them all, so
 * plotting is a second pass over the stored dots. An error returns before the target font is
 * touched, while missing and clipped codes are just listed in the report.
 */
#include "Import.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace dotsmith::cli {

namespace {

struct Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

// Must be declared after the Library it came from, so that it is destroyed first: FT_Done_FreeType
// also frees the faces still open, and FT_Done_Face after that would use freed memory.
struct Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle) FT_Done_Face(handle);
    }
};

// One rendered glyph: dots relative to the pen position on the baseline.
struct Glyph {
    int code;
    int left;  // first column, from the pen position
    int top;   // rows above the baseline
    int width;
    int rows;
    int advance;
    std::vector<bool> dots;
};

// Outlines scale to the size asked for, 16 without one; a font of bitmaps alone must have a
// matching strike, and its first is taken when no size is given.
bool ChooseSize(FT_Face face, const ImportOptions& options, std::string& error) {
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixelSize.value_or(16)))) {
            error = "cannot set the pixel size";
            return false;
        }
        return true;
    }
    if (face->num_fixed_sizes <= 0) {
        error = "the font has neither outlines nor bitmaps";
        return false;
    }
    int chosen = 0;
    if (options.pixelSize) {
        chosen = -1;
        // A strike matches by its height or by its y_ppem, which is in 64ths of a pixel: one 16
        // high with y_ppem 832 answers to both 16 and 13. The last match wins.
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].height == *options.pixelSize ||
                (face->available_sizes[i].y_ppem >> 6) == *options.pixelSize)
                chosen = i;
        if (chosen < 0) {
            error = "the bitmap font has no strike of " + std::to_string(*options.pixelSize) +
                    " pixels";
            return false;
        }
    }
    if (FT_Select_Size(face, chosen)) {
        error = "cannot select the font's bitmap size";
        return false;
    }
    return true;
}

// Index 0 is FreeType's missing glyph, so an unmapped code gives nothing, as does one that fails
// to load. The dots are copied out because the face's one glyph slot is overwritten by the next
// load.
std::optional<Glyph> RenderGlyph(FT_Face face, int code) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (index == 0) return std::nullopt;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph{code,
                slot->bitmap_left,
                slot->bitmap_top,
                static_cast<int>(bitmap.width),
                static_cast<int>(bitmap.rows),
                static_cast<int>(slot->advance.x >> 6),
                {}};
    glyph.dots.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // One-bit rows hold eight dots a byte, leftmost in the high bit: x = 10 is byte 1
            // shifted right by 5. Otherwise a dot is a byte, set from 128 up.
            const bool set = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                 ? (row[x / 8] >> (7 - x % 8)) & 1
                                 : row[x] >= 128;
            glyph.dots[static_cast<std::size_t>(y) * glyph.width + x] = set;
        }
    }
    return glyph;
}

}  // namespace

ImportReport ImportFont(const std::string& path, const ImportOptions& options, FontMap& font) {
    ImportReport report;
    Library library;
    if (FT_Init_FreeType(&library.handle)) {
        report.error = "cannot start FreeType";
        return report;
    }
    Face face;
    if (FT_New_Face(library.handle, path.c_str(), 0, &face.handle)) {
        report.error = "not a font that FreeType can read";
        return report;
    }
    // Without a Unicode charmap the first one serves, and codes are then looked up in that map's
    // own numbering.
    if (FT_Select_Charmap(face.handle, FT_ENCODING_UNICODE) && face.handle->num_charmaps > 0)
        FT_Set_Charmap(face.handle, face.handle->charmaps[0]);
    if (!ChooseSize(face.handle, options, report.error)) return report;

    std::vector<Glyph> glyphs;
    for (int code = options.first; code <= options.last; ++code) {
        if (auto glyph = RenderGlyph(face.handle, code))
            glyphs.push_back(std::move(*glyph));
        else
            report.missing.push_back(code);
    }

    // The common box: from the leftmost dot (or the pen) to the widest advance
    // or dot of the range, and from the font's ascent (or highest dot) down to
    // its descent (or lowest dot).
    const FT_Size_Metrics& metrics = face.handle->size->metrics;
    int left = 0;
    int right = 0;
    // Metrics are in 64ths of a pixel, and adding 63 rounds up: an ascender of 850 gives 14 rows
    // and a descender of -200 gives 4, for a box 18 high.
    int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
    int descent = static_cast<int>((-metrics.descender + 63) >> 6);
    for (const Glyph& glyph : glyphs) {
        right = std::max(right, glyph.advance);
        if (glyph.width == 0 || glyph.rows == 0) continue;
        left = std::min(left, glyph.left);
        right = std::max(right, glyph.left + glyph.width);
        ascent = std::max(ascent, glyph.top);
        descent = std::max(descent, glyph.rows - glyph.top);
    }
    int width = std::max(1, right - left);
    int height = std::max(1, ascent + descent);
    // A cell counts only when both its sides are given, and then replaces the measured box, so
    // dots may fall outside it.
    if (options.cellWidth && options.cellHeight) {
        width = *options.cellWidth;
        height = *options.cellHeight;
    } else if (width > kMaxColumns || height > kMaxRows) {
        report.cellLimited = true;
        width = std::min(width, kMaxColumns);
        height = std::min(height, kMaxRows);
    }

    // The box and range are set before any dot is plotted, and codes without a glyph are cleared
    // too.
    font.ApplySettings(width, height, options.first, options.last, font.OutType());
    for (int code = options.first; code <= options.last; ++code) font.ClearCode(code);
    for (const Glyph& glyph : glyphs) {
        bool clipped = false;
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                if (!glyph.dots[static_cast<std::size_t>(y) * glyph.width + x]) continue;
                // With left = -1, a glyph starting at the pen begins in column 1; with ascent 14,
                // one whose top is 10 begins in row 4. As left and ascent cover every glyph with
                // dots, only the right and bottom can be cut.
                const int column = glyph.left - left + x;
                const int row = ascent - glyph.top + y;
                if (column < 0 || row < 0 || column >= width || row >= height)
                    clipped = true;
                else
                    font.SetCell(glyph.code, column, row, 1);
            }
        if (clipped) report.clipped.push_back(glyph.code);
    }
    report.width = width;
    report.height = height;
    return report;
}

}  // namespace dotsmith::cli
