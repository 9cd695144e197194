// Files that have broken font readers before: long comments, repeated
// declarations, huge arrays, endless streams and values a reader could
// misread. Each is made in a test's own folder; the FIFO's writer is started
// and stopped by the test.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace dotsmith::testing {

// Writes "0x00, " into a FIFO for as long as a reader keeps it open: from
// when one opens it (within 30 s) until it closes it or the writer is destroyed.
class EndlessFifoWriter {
public:
    explicit EndlessFifoWriter(std::string path) : path_(std::move(path)) {
        signal(SIGPIPE, SIG_IGN);  // a reader that stops reading ends the writer
        thread_ = std::thread([this] { Write(); });
    }
    ~EndlessFifoWriter() {
        stop_ = true;
        thread_.join();
    }

private:
    void Write() {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        int fd = -1;
        while (!stop_ && fd < 0 && Clock::now() < deadline) {
            fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // ENXIO until a reader
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string chunk = [] {
            std::string text;
            for (int i = 0; i < 4096; ++i) text += "0x00, ";
            return text;
        }();
        while (fd >= 0 && !stop_) {
            if (write(fd, chunk.data(), chunk.size()) >= 0) continue;
            if (errno != EAGAIN) break;  // EPIPE: the reader is gone
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (fd >= 0) close(fd);
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct MadeInput {
    std::string path;
    std::shared_ptr<EndlessFifoWriter> writer;  // for a FIFO, while the test reads it
};

struct HostileInput {
    std::string name;
    std::function<MadeInput(const std::string& folder)> make;
    std::string says;  // part of the error; empty when the font reads
};

// What the inputs that read give: three glyphs of 8 x 1, codes 65 to 67,
// each the bits of its own code.
inline const char* const kLiteralsImageMap =
    "' 8, 1, 65, 67\r\n"
    "FONT  DATA  $00, $01, $00, $00, $00, $00, $00, $01\r\n"
    "      DATA  $00, $01, $00, $00, $00, $00, $01, $00\r\n"
    "      DATA  $00, $01, $00, $00, $00, $00, $01, $01\r\n";

inline MadeInput WriteText(const std::string& folder, const std::string& name,
                           const std::string& text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return {path, nullptr};
}

inline std::vector<HostileInput> HostileInputs() {
    const std::string stated = "/* dotsmith: 8x1 codes 65-67 layout rows msb */\n";
    const auto font = [stated](const std::string& values) {
        return stated + "const uint8_t f[] = {" + values + "};\n";
    };
    const std::string literals = font(R"('A', 0x42, '\x43')");
    const auto text = [](std::string name, std::function<std::string()> content) {
        return [name, content](const std::string& folder) {
            return WriteText(folder, name, content());
        };
    };
    const std::string gfx =
        "const uint8_t TinyBitmaps[] = {0x69, 511};\n"
        "const GFXglyph TinyGlyphs[] = {{0, 4, 4, 5, 0, -4}};\n"
        "const GFXfont Tiny = {(uint8_t *)TinyBitmaps, (GFXglyph *)TinyGlyphs, 65, 65, 8};\n";
    return {
        {"LongCommentOfDigits",
         text("digits.h", [=] { return "/* " + std::string(60000, '7') + " */\n" + literals; }),
         ""},
        {"LongSentence",
         text("sentence.h",
              [=] {
                  return "/* 8 x 8 dots, codes " + std::string(60000, 'x') + " */\n" + literals;
              }),
         ""},
        {"RepeatedEmptyDeclarations",
         text("repeated.c",
              [] {
                  std::string text;
                  for (int i = 0; i < 64000; ++i) text += ")={}";
                  return text;
              }),
         "not a font: its text holds none of the fonts looked for"},
        {"DeepNesting",
         text("nested.c",
              [=] {
                  return stated + "const uint8_t f[] = " + std::string(100000, '{') +
                         std::string(100000, '}') + ";";
              }),
         "f: 0 bytes are 0 glyphs of 1 bytes and 0 bytes over"},
        {"SixteenMegabyteArray",
         text("huge.c",
              [=] {
                  std::string values;
                  while (values.size() < (16u << 20) - 200) values += "0x5A, ";
                  return font(values);
              }),
         "glyphs for the 3 codes its comment names"},
        {"FontAfterFifteenMegabytesOfComment",
         text("commented.c",
              [=] { return "/*" + std::string(15u << 20, ' ') + "*/\n" + literals; }),
         ""},
        {"GigabyteOfZeros",  // sparse: nothing is written but its size
         [](const std::string& folder) {
             const std::string path = folder + "/zeros.bin";
             std::ofstream(path, std::ios::binary).close();
             if (truncate(path.c_str(), 1LL << 30) != 0) return MadeInput{"", nullptr};
             return MadeInput{path, nullptr};
         },
         "larger than 16 MB: not a font this program reads"},
        {"EndlessFifo",
         [](const std::string& folder) {
             const std::string path = folder + "/endless.c";
             mkfifo(path.c_str(), 0600);
             return MadeInput{path, std::make_shared<EndlessFifoWriter>(path)};
         },
         "larger than 16 MB: not a font this program reads"},
        {"CharacterLiterals", text("literals.c", [=] { return literals; }), ""},
        {"MinusAndOctalNine", text("minus.c", [=] { return font("-09, 0x42, 0x43"); }),
         "f: line 2, column 23: '09' is no octal number (a leading 0 makes it octal)"},
        {"NegativeByte", text("negative.c", [=] { return font("0x41, -1, 0x43"); }),
         "f: line 2, column 28: value 2 (-1) is not a byte"},
        {"Expression", text("shift.c", [=] { return font("1<<7, 0x42, 0x43"); }),
         "f: line 2, column 23: '<' where a comma was expected"},
        {"GfxBitmapAbove255", text("gfx.h", [=] { return gfx; }),
         "TinyBitmaps: line 1, column 38: value 2 (511) is not a byte"},
        // A u8g2 header, then entries of 'A' for 15 MB: the 8-bit table is bounded.
        {"U8g2StringOfFifteenMegabytes",
         text("u8g2.c",
              [] {
                  return R"(const uint8_t f[] = "\137\0\3\2\3\4\3\5\4\5\15\0\376\11\376\12)"
                         R"(\377\1\0\0\0\0\0)" +
                         std::string(15u << 20, 'A') + "\";\n";
              }),
         "f: more than 256 glyphs in its 8-bit table"},
    };
}

}  // namespace dotsmith::testing
