// The font's editing operations in any order with any integers: the settings
// stay in range, cells stay 0 or 1, and the result writes and reads back.
#include <cstring>
#include <memory>

#include "fuzz/FuzzChecks.h"

using namespace dotsmith;

namespace {

// A cursor over the fuzzer's input, which it borrows and does not copy. Reading past the end gives
// 0 and leaves the position alone, so an operation cut short still gets all its arguments.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Big-endian: 00 00 00 05 gives 5 and FF FF FF FF gives -1. With only the byte 01 left, the
    // missing three count as 0 and the result is 0x01000000.
    int Int() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
        return static_cast<int>(value);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto font = std::make_unique<FontMap>();
    static auto scratch = std::make_unique<FontMap>();
    *font = FontMap();
    font->SetDefaults();

    Bytes bytes(data, size);
    // One operation a pass: its byte, then the arguments it takes. The cap of 64 bounds the work
    // on a long input.
    for (int step = 0; step < 64 && !bytes.empty(); ++step) {
        // The remainder makes every byte an operation: 9 inverts, as 2 does.
        switch (bytes.Byte() % 7) {
            case 0: {
                const int column = bytes.Int();
                const int row = bytes.Int();
                const bool inCorner = column >= 0 && row >= 0 && column < font->CharWidth() &&
                                      row < font->CharHeight();
                // Read before the toggle, which overwrites it; outside the corner the value goes
                // unused.
                const std::uint8_t old = font->Cell(font->CurChar(), column, row);
                const auto flipped = font->ToggleCell(column, row);
                // Fails both ways: on a toggle refused inside the corner and on one accepted
                // outside it.
                fuzz::Require(flipped.has_value() == inCorner, "toggle only inside the corner");
                if (flipped) fuzz::Require(*flipped == 1 - old, "toggle flips");
                break;
            }
            case 1:
                font->ClearChar();
                break;
            case 2:
                font->InvertChar();
                break;
            case 3: {
                const int code = font->SelectChar(bytes.Int());
                fuzz::Require(code == font->CurChar(), "select returns the current code");
                break;
            }
            case 4: {
                const int width = bytes.Int();
                const int height = bytes.Int();
                const int first = bytes.Int();
                const int last = bytes.Int();
                font->ApplySettings(width, height, first, last, bytes.Int());
                fuzz::Require(font->CurChar() == font->FirstChar(),
                              "settings make the first code current");
                break;
            }
            case 5:
                font->SetCell(bytes.Int(), bytes.Int(), bytes.Int(), bytes.Byte());
                break;
            case 6:
                font->SetDefaults();
                break;
        }
        // Only the current code's cells are walked after each step, to keep steps cheap; a bad
        // cell under another code shows up in the full walk after the loop.
        fuzz::CheckSettings(*font);
        fuzz::CheckCells(*font, font->CurChar());
    }
    fuzz::CheckInvariants(*font);
    fuzz::CheckRoundTrip(*font, *scratch);
    return 0;
}
