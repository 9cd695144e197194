/*
 * Reads a PNG sheet of glyphs back into a font map, and writes and finds the text chunk that
 * states a sheet's layout. ResolveSheet settles the layout from that chunk, the caller's choices
 * and, where neither gives a scale, the size of the picture's own dots; ReadSheet then samples one
 * pixel at the centre of each dot. Measuring and reading both go through PngRows, where Begin has
 * to succeed before Rows, and Rows can run once per object because it uses up the stream.
 * ReadSheet fills a copy of the font, so a refusal leaves the caller's font as it was.
 */
#include "SheetReader.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <numeric>
#include <sstream>

namespace dotsmith {

namespace {

SourceRead Refused(std::string why) {
    return {std::move(why), -1};
}

// A PNG in memory, read a row at a time as grey and alpha, a byte each, so
// that a large sheet never stands in memory whole.
class PngRows {
public:
    // Keeps a reference to png, so the string has to outlive the object. If either struct cannot
    // be made, info_ stays null and Begin reports it.
    explicit PngRows(const std::string& png) : png_(png) {
        read_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (read_) info_ = png_create_info_struct(read_);
    }
    ~PngRows() { png_destroy_read_struct(&read_, &info_, nullptr); }
    // libpng holds this object's address for its callbacks and the destructor frees the structs,
    // so a copy would be called back through the wrong object and free them twice.
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Reads the header and sets the transformations; false with Error() set
    // when the picture is no PNG libpng reads.
    bool Begin() {
        if (!info_) return Fail("cannot start libpng");
        // An error in the libpng calls below lands here a second time, with OnError having set the
        // message.
        if (setjmp(png_jmpbuf(read_))) return false;
        png_set_read_fn(read_, this, OnRead);
        png_read_info(read_, info_);
        width_ = png_get_image_width(read_, info_);
        height_ = png_get_image_height(read_, info_);
        const int type = png_get_color_type(read_, info_);
        // From here on, palette, low-depth, 16-bit and colour pictures are brought to one form, a
        // grey byte and then an alpha byte, which the tests for dark pixels rely on. Of a 16-bit
        // sample the high byte is kept.
        if (png_get_bit_depth(read_, info_) == 16) png_set_strip_16(read_);
        if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(read_);
        if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(read_, info_) < 8)
            png_set_expand_gray_1_2_4_to_8(read_);
        if (png_get_valid(read_, info_, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(read_);
        // A picture with neither an alpha channel nor tRNS gets an opaque alpha, so that a pixel
        // is two bytes in either case.
        if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(read_, info_, PNG_INFO_tRNS))
            png_set_add_alpha(read_, 0xFF, PNG_FILLER_AFTER);
        // A palette picture's type has the colour bit too, so its expanded colours also turn grey
        // here. The 1 asks for no warning on colour, the negative weights for libpng's defaults.
        if (type & PNG_COLOR_MASK_COLOR) png_set_rgb_to_gray(read_, 1, -1, -1);
        passes_ = png_set_interlace_handling(read_);
        png_read_update_info(read_, info_);
        // The row size is now that of the transformed rows. Rows allocates two bytes a pixel, so a
        // larger row would run past its buffers.
        if (png_get_rowbytes(read_, info_) != static_cast<png_size_t>(width_) * 2)
            return Fail("an unexpected pixel format");
        return true;
    }

    long long Width() const { return width_; }
    long long Height() const { return height_; }

    // Calls use(y, row) for each row of the picture whose y keep() accepts,
    // in order, each row width pairs of grey and alpha bytes. An interlaced
    // picture comes in passes, so the rows kept are held until the last.
    template <typename Keep, typename Use>
    bool Rows(Keep keep, Use use) {
        std::vector<png_byte> scratch(static_cast<std::size_t>(width_) * 2);
        std::vector<std::vector<png_byte>> held(passes_ > 1 ? static_cast<std::size_t>(height_)
                                                            : 0);
        for (int pass = 0; pass < passes_; ++pass)
            for (long long y = 0; y < height_; ++y) {
                // Rows that are not kept are read as well, into scratch, since libpng delivers
                // them strictly in order.
                png_byte* row = scratch.data();
                if (passes_ > 1 && keep(y)) {
                    // The same buffer has to come back in each pass: libpng fills in the pixels
                    // that pass brings and leaves the others as they were.
                    if (held[y].empty()) held[y].assign(scratch.size(), 0);
                    row = held[y].data();
                }
                // In a picture of one pass, use() has already had the rows before the failure, so
                // on false the caller must discard what it gathered.
                if (!ReadRow(row)) return false;
                if (passes_ == 1 && keep(y)) use(y, static_cast<const png_byte*>(row));
            }
        if (passes_ > 1)
            for (long long y = 0; y < height_; ++y)
                if (keep(y)) use(y, static_cast<const png_byte*>(held[y].data()));
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    // Apart from Rows, so that no object lives across libpng's longjmp.
    bool ReadRow(png_byte* row) {
        // Begin has returned, so its jump target is no longer valid; a new one is set before
        // libpng can fail again.
        if (setjmp(png_jmpbuf(read_))) return false;
        png_read_row(read_, row, nullptr);
        return true;
    }
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }
    static void OnError(png_structp read, png_const_charp message) {
        auto* self = static_cast<PngRows*>(png_get_error_ptr(read));
        // Stored before the jump, since libpng does not allow an error handler to return; Begin or
        // ReadRow then gives false.
        self->error_ = message;
        png_longjmp(read, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
    static void OnRead(png_structp read, png_bytep out, png_size_t size) {
        auto* self = static_cast<PngRows*>(png_get_io_ptr(read));
        // at_ stays within the size, so the subtraction cannot wrap, and png_error does not come
        // back to the copy below.
        if (size > self->png_.size() - self->at_) png_error(read, "the picture ends early");
        std::copy_n(self->png_.data() + self->at_, size, out);
        self->at_ += size;
    }

    const std::string& png_;
    std::size_t at_ = 0;
    png_structp read_ = nullptr;
    png_infop info_ = nullptr;
    long long width_ = 0;
    long long height_ = 0;
    int passes_ = 1;
    std::string error_;
};

}  // namespace

bool IsPng(const std::string& data) {
    return data.size() >= 8 && data.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

namespace {

const std::string kRecordKeyword = "Dotsmith sheet";
constexpr std::size_t kSignature = 8;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    // By way of unsigned char, because a plain char may be signed and a byte of 0x80 or more would
    // then set the higher bits. The caller makes sure that four bytes are there.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    // Highest byte first: 13 is appended as 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

}  // namespace

// png has to be a complete PNG, as its header length is read without a test. The threshold is not
// recorded, so a reader uses the default or the caller's choice.
std::string WithSheetRecord(const std::string& png, const SheetLayout& layout) {
    std::ostringstream record;
    record << "cell " << layout.cellWidth << "x" << layout.cellHeight << " scale " << layout.scale
           << " gap " << layout.gap << " first " << layout.first;
    if (layout.columns) record << " columns " << *layout.columns;
    // The zero byte ends the keyword of a tEXt chunk; RecordedSheet compares it too, so a longer
    // keyword that begins alike does not match.
    const std::string data = "tEXt" + kRecordKeyword + '\0' + record.str();
    std::string chunk;
    // The length leaves out the four bytes of the chunk type, while the CRC below covers them.
    AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size() - 4));
    chunk += data;
    AppendBigEndian(chunk,
                    static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                                     static_cast<uInt>(data.size()))));
    // After the header chunk, which every PNG begins with.
    const std::size_t afterHeader = kSignature + 12 + BigEndian(png, kSignature);
    // With the standard header of 13 bytes the record goes in at 8 + 12 + 13 = 33, ahead of the
    // pixel data, where RecordedSheet stops looking.
    return png.substr(0, afterHeader) + chunk + png.substr(afterHeader);
}

std::optional<SheetLayout> RecordedSheet(const std::string& png) {
    if (!IsPng(png)) return std::nullopt;
    // A chunk takes at least 12 bytes: length, type and CRC, four each.
    for (std::size_t at = kSignature; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        // The loop condition keeps this subtraction from wrapping. A length that runs past the end
        // of the data ends the search.
        if (length > png.size() - at - 12) return std::nullopt;
        const std::string type = png.substr(at + 4, 4);
        if (type == "IDAT" || type == "IEND") return std::nullopt;
        const std::string data = png.substr(at + 8, length);
        // Moved on before the test below, so that its continue reaches the next chunk.
        at += 12 + length;
        if (type != "tEXt" ||
            data.compare(0, kRecordKeyword.size() + 1, kRecordKeyword + '\0') != 0)
            continue;
        std::istringstream record(data.substr(kRecordKeyword.size() + 1));
        SheetLayout layout;
        std::string word;
        char by = 0;
        while (record >> word) {
            int value = 0;
            if (word == "cell" && record >> layout.cellWidth >> by >> layout.cellHeight &&
                by == 'x')
                continue;
            // A cell size that does not parse leaves the stream failed, so it is turned away here
            // too. The number after an unknown word is read and dropped.
            if (!(record >> value)) return std::nullopt;
            if (word == "scale")
                layout.scale = value;
            else if (word == "gap")
                layout.gap = value;
            else if (word == "first")
                layout.first = value;
            else if (word == "columns")
                layout.columns = value;
        }
        // These numbers come from the file and become divisors and cell sizes in ReadSheet. The
        // first record found decides: if it is out of range, no later one is tried.
        const bool sound =
            InSizeRange(layout.cellWidth) && InSizeRange(layout.cellHeight) && layout.scale >= 1 &&
            layout.scale <= 64 && layout.gap >= 0 && layout.gap <= 1024 &&
            InCodeRange(layout.first) &&
            (!layout.columns || (*layout.columns >= 1 && *layout.columns <= kCodeCount));
        return sound ? std::optional(layout) : std::nullopt;
    }
    return std::nullopt;
}

// The scale is the greatest common divisor of the dark runs: runs of 6, 9 and 3 pixels give 3.
// Without a dark pixel there is no answer.
std::optional<int> BlockSize(const std::string& png, int threshold) {
    PngRows picture(png);
    if (!picture.Begin() || picture.Width() * picture.Height() > kLargestSheetPixels)
        return std::nullopt;
    // The lengths of the dark runs across each row and down each column.
    int common = 0;
    // One open run per column, carried from row to row, since the picture comes a row at a time.
    std::vector<int> down(static_cast<std::size_t>(picture.Width()), 0);
    const auto end = [&](int& run) {
        // gcd(0, run) is run, so the first run found sets common.
        if (run > 0) common = std::gcd(common, run);
        run = 0;
    };
    const bool read = picture.Rows([](long long) { return true; },
                                   [&](long long, const png_byte* pixels) {
                                       int across = 0;
                                       for (std::size_t x = 0; x < down.size(); ++x) {
                                           const bool dark = pixels[x * 2 + 1] >= 128 &&
                                                             pixels[x * 2] < threshold;
                                           if (dark) {
                                               ++across;
                                               ++down[x];
                                           } else {
                                               end(across);
                                               end(down[x]);
                                           }
                                       }
                                       // A run that touches the right edge has no light pixel
                                       // after it to end it; the columns get the same after the
                                       // last row.
                                       end(across);
                                   });
    for (int& run : down) end(run);
    if (!read || common == 0) return std::nullopt;
    return common;
}

std::optional<SheetLayout> ResolveSheet(const std::string& png, const SheetChoices& choices,
                                        std::string& error) {
    const std::optional<SheetLayout> recorded = RecordedSheet(png);
    if (!recorded && !choices.cell) {
        error = "a PNG picture: --cell WxH reads it as a sheet of glyphs";
        return std::nullopt;
    }
    SheetLayout layout = recorded.value_or(SheetLayout{});
    if (choices.cell) std::tie(layout.cellWidth, layout.cellHeight) = *choices.cell;
    // What the caller chose goes over the record or the defaults. The threshold has to be settled
    // here, before BlockSize measures with it.
    for (const auto& [chosen, value] : {std::pair{&choices.scale, &layout.scale},
                                        {&choices.gap, &layout.gap},
                                        {&choices.first, &layout.first},
                                        {&choices.threshold, &layout.threshold}})
        if (*chosen) *value = **chosen;
    // Left unset, the columns are worked out in ReadSheet from the picture's width.
    if (choices.columns) layout.columns = choices.columns;
    // A sheet that says nothing of its scale is read at the size of its dots.
    if (!recorded && !choices.scale)
        layout.scale = std::clamp(BlockSize(png, layout.threshold).value_or(1), 1, 64);
    return layout;
}

// Needs cell sizes and a scale of at least 1 and a gap of at least 0, as the pitches are divided
// by. codes has to be in ascending order; when empty it asks for the whole sheet.
SourceRead ReadSheet(const std::string& png, const SheetLayout& layout,
                     const std::vector<int>& codes, FontMap& font) {
    PngRows picture(png);
    if (!picture.Begin()) return Refused("not a PNG picture libpng can read: " + picture.Error());
    const long long width = picture.Width();
    const long long height = picture.Height();
    if (width > kLargestSheetSide || height > kLargestSheetSide ||
        width * height > kLargestSheetPixels)
        return Refused("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than a sheet of glyphs needs");

    // The gap is in pixels and is not multiplied by the scale: 8 dots at scale 2 with a gap of 1
    // give a pitch of 17.
    const long long pitchX = static_cast<long long>(layout.cellWidth) * layout.scale + layout.gap;
    const long long pitchY = static_cast<long long>(layout.cellHeight) * layout.scale + layout.gap;
    // No gap follows the last column, so one is added before dividing: 271 pixels at that pitch
    // give (271 + 1) / 17 = 16 cells.
    const long long across = layout.columns.value_or((width + layout.gap) / pitchX);
    const long long down = (height + layout.gap) / pitchY;
    const long long total = across * down;
    // The cells that still have a code; total may be larger, and those beyond are watched for
    // dots.
    const long long cells = std::min(total, static_cast<long long>(kMaxCode - layout.first + 1));
    if (across < 1 || down < 1 || across * pitchX - layout.gap > width)
        return Refused("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels holds no row of " + std::to_string(across > 0 ? across : 1) +
                       " cells of " + std::to_string(layout.cellWidth) + " x " +
                       std::to_string(layout.cellHeight) + " dots at " +
                       std::to_string(layout.scale) + " pixels a dot");

    // The row of dots a row of pixels holds the centres of, if any.
    const auto dotRow = [&](long long y) -> std::optional<std::pair<long long, int>> {
        // With cells 8 dots high at scale 4 and no gap, y = 38 is cell row 1 and 6 pixels into it;
        // 6 % 4 is 2, the centre, so it holds dot row 1. Rows in the gap, or below the last row of
        // cells, give nothing.
        const long long cellRow = y / pitchY;
        const long long within = y % pitchY;
        if (within % layout.scale != layout.scale / 2 ||
            within / layout.scale >= layout.cellHeight || cellRow * across >= total)
            return std::nullopt;
        return std::pair{cellRow, static_cast<int>(within / layout.scale)};
    };
    const auto asked = [&](int code) {
        return codes.empty() || std::binary_search(codes.begin(), codes.end(), code);
    };

    // One before the first code stands for no dots found yet.
    int last = layout.first - 1;
    long long firstLost = total;  // the first cell with dots past code 255
    auto result = std::make_unique<FontMap>(font);
    result->ApplySettings(layout.cellWidth, layout.cellHeight, font.FirstChar(), font.LastChar(),
                          font.OutType());
    // The reading below sets dots but does not clear them, so old ones would show through. Codes
    // not asked for are not cleared.
    for (long long cell = 0; cell < cells; ++cell)
        if (asked(layout.first + static_cast<int>(cell)))
            result->ClearCode(layout.first + static_cast<int>(cell));
    const bool read =
        picture.Rows([&](long long y) { return dotRow(y).has_value(); },
                     [&](long long y, const png_byte* pixels) {
                         // Rows passes on just the rows that dotRow accepted, so there is a value.
                         const auto [cellRow, row] = *dotRow(y);
                         for (long long cell = cellRow * across;
                              cell < std::min(total, (cellRow + 1) * across); ++cell) {
                             const int code = layout.first + static_cast<int>(cell);
                             // Cells past the last code are looked at whatever was asked for, so
                             // that their dots lead to a refusal and are not dropped silently.
                             if (cell < cells && !asked(code)) continue;
                             for (int column = 0; column < layout.cellWidth; ++column) {
                                 // Cell 17 with 16 across, a pitch of 24 and scale 3 has its dot
                                 // column 2 at 24 + 6 + 1 = 31.
                                 const long long x = cell % across * pitchX +
                                                     column * layout.scale + layout.scale / 2;
                                 const png_byte* pixel = &pixels[static_cast<std::size_t>(x * 2)];
                                 // A pixel that is more transparent than not counts as paper,
                                 // whatever its grey.
                                 if (pixel[1] >= 128 && pixel[0] < layout.threshold) {
                                     if (cell >= cells) {
                                         firstLost = std::min(firstLost, cell);
                                         continue;
                                     }
                                     result->SetCell(code, column, row, 1);
                                     last = std::max(last, code);
                                 }
                             }
                         }
                     });
    if (!read) return Refused("the PNG picture is damaged: " + picture.Error());
    // A sheet of 96 cells from code 200 has codes for 56 of them if the last is 255; dots in the
    // cell at index 60 would be code 260.
    if (firstLost < total)
        return Refused("cell " + std::to_string(firstLost + 1) + " of the sheet's " +
                       std::to_string(total) + " has dots, but from code " +
                       std::to_string(layout.first) + " it would be code " +
                       std::to_string(layout.first + firstLost) + ", past " +
                       std::to_string(kMaxCode) + ": give a smaller --first");

    const int lastCell = layout.first + static_cast<int>(cells) - 1;
    // The sheet holds all the codes asked for, so the range is theirs, blank cells included.
    if (!codes.empty() && codes.front() >= layout.first && codes.back() <= lastCell) {
        result->SetRange(codes.front(), codes.back());
    } else if (!codes.empty()) {
        // Codes asked for beyond the sheet, as a whole range is: those it
        // holds, up to the last with dots.
        const int low = std::max(codes.front(), layout.first);
        if (low > std::min(codes.back(), lastCell))
            return Refused("the sheet holds codes " + std::to_string(layout.first) + " to " +
                           std::to_string(lastCell) + ", none of those asked for");
        // last is raised only by codes that were asked for, so below low it means that none of
        // them had a dot.
        if (last < low)
            return Refused("no cell of the sheet asked for has a dot darker than " +
                           std::to_string(layout.threshold));
        // With cells for codes 32 to 127, dots up to 126 and 0 to 255 asked for, the range becomes
        // 32 to 126.
        result->SetRange(low, last);
    } else if (last < layout.first) {
        return Refused("no cell of the sheet has a dot darker than " +
                       std::to_string(layout.threshold));
    } else {
        // Blank cells after the last one with dots are left out of the range; those before it stay
        // in.
        result->SetRange(layout.first, last);
    }
    // Reached after the last refusal, so the caller's font changes as a whole or not at all.
    font = *result;
    return {"", -1};
}

}  // namespace dotsmith
