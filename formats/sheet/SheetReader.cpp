#include "SheetReader.h"

#include <png.h>

#include <algorithm>
#include <memory>

namespace dotsmith {

namespace {

SourceRead Refused(std::string why) {
    return {std::move(why), -1};
}

}  // namespace

bool IsPng(const std::string& data) {
    return data.size() >= 8 && data.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

SourceRead ReadSheet(const std::string& png, const SheetLayout& layout,
                     const std::vector<int>& codes, FontMap& font) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return Refused(std::string("not a PNG picture libpng can read: ") + image.message);
    const long long width = image.width;
    const long long height = image.height;
    if (width > kLargestSheetSide || height > kLargestSheetSide ||
        width * height > kLargestSheetPixels) {
        png_image_free(&image);
        return Refused("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than a sheet of glyphs needs");
    }
    image.format = PNG_FORMAT_GA;  // grey and alpha, a byte each
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return Refused(std::string("the PNG picture is damaged: ") + image.message);

    const long long pitchX = static_cast<long long>(layout.cellWidth) * layout.scale + layout.gap;
    const long long pitchY = static_cast<long long>(layout.cellHeight) * layout.scale + layout.gap;
    const long long across = layout.columns.value_or((width + layout.gap) / pitchX);
    const long long down = (height + layout.gap) / pitchY;
    const long long cells =
        std::min(across * down, static_cast<long long>(kMaxCode - layout.first + 1));
    if (across < 1 || down < 1 || across * pitchX - layout.gap > width)
        return Refused("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels holds no row of " + std::to_string(across > 0 ? across : 1) +
                       " cells of " + std::to_string(layout.cellWidth) + " x " +
                       std::to_string(layout.cellHeight) + " dots at " +
                       std::to_string(layout.scale) + " pixels a dot");
    const auto dot = [&](long long cell, int column, int row) {
        const long long x = cell % across * pitchX + column * layout.scale + layout.scale / 2;
        const long long y = cell / across * pitchY + row * layout.scale + layout.scale / 2;
        const png_byte* pixel = &pixels[static_cast<std::size_t>((y * width + x) * 2)];
        return pixel[1] >= 128 && pixel[0] < layout.threshold;
    };

    int last = layout.first - 1;
    auto result = std::make_unique<FontMap>(font);
    result->ApplySettings(layout.cellWidth, layout.cellHeight, font.FirstChar(), font.LastChar(),
                          font.OutType());
    for (long long cell = 0; cell < cells; ++cell) {
        const int code = layout.first + static_cast<int>(cell);
        if (!codes.empty() && !std::binary_search(codes.begin(), codes.end(), code)) continue;
        result->ClearCode(code);
        for (int row = 0; row < layout.cellHeight; ++row)
            for (int column = 0; column < layout.cellWidth; ++column)
                if (dot(cell, column, row)) {
                    result->SetCell(code, column, row, 1);
                    last = std::max(last, code);
                }
    }
    if (!codes.empty()) {
        if (codes.back() > layout.first + cells - 1 || codes.front() < layout.first)
            return Refused("the sheet holds codes " + std::to_string(layout.first) + " to " +
                           std::to_string(layout.first + cells - 1) +
                           ", not all of those asked for");
        result->SetRange(codes.front(), codes.back());
    } else if (last < layout.first) {
        return Refused("no cell of the sheet has a dot darker than " +
                       std::to_string(layout.threshold));
    } else {
        result->SetRange(layout.first, last);
    }
    font = *result;
    return {"", -1};
}

}  // namespace dotsmith
