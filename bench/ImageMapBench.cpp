// Writing and reading the full default font (256 codes of 32 x 32) against
// one pass over the same bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "imagemap/ImageMap.h"

namespace {

using dotsmith::FontMap;

std::unique_ptr<FontMap> PatternedDefaultFont() {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    for (int code = 0; code < dotsmith::kCodeCount; ++code)
        for (int column = 0; column < 32; ++column)
            for (int row = 0; row < 32; ++row)
                font->SetCell(code, column, row, (code + column * row) % 3 == 0);
    return font;
}

// A stream buffer over fixed memory, as a file stream's buffer is: no growth,
// no copies, so the figures are the work of the writer and the reader alone.
class MemoryBuf : public std::streambuf {
public:
    void WriteInto(std::vector<char>& memory) {
        setp(memory.data(), memory.data() + memory.size());
    }
    void ReadFrom(const std::string& text) {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

std::string WrittenText(const FontMap& font) {
    std::ostringstream out;
    dotsmith::WriteImageMap(out, font);
    return out.str();
}

void BM_WriteDefaultFont(benchmark::State& state) {
    const auto font = PatternedDefaultFont();
    std::vector<char> memory(1 << 20);
    MemoryBuf buffer;
    std::ostream out(&buffer);
    for (auto _ : state) {
        buffer.WriteInto(memory);
        dotsmith::WriteImageMap(out, *font);
        benchmark::DoNotOptimize(memory.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(WrittenText(*font).size()));
}

// Reference for writing: one copy of the same bytes into the same kind of stream.
void BM_CopyReference(benchmark::State& state) {
    const std::string text = WrittenText(*PatternedDefaultFont());
    std::vector<char> memory(1 << 20);
    MemoryBuf buffer;
    std::ostream out(&buffer);
    for (auto _ : state) {
        buffer.WriteInto(memory);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        benchmark::DoNotOptimize(memory.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ReadDefaultFont(benchmark::State& state) {
    const std::string text = WrittenText(*PatternedDefaultFont());
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    MemoryBuf buffer;
    std::istream in(&buffer);
    for (auto _ : state) {
        buffer.ReadFrom(text);
        const auto result = dotsmith::ReadImageMap(in, *font);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Reference for reading: the same bytes taken from a stream and scanned for line ends.
void BM_ScanReference(benchmark::State& state) {
    const std::string text = WrittenText(*PatternedDefaultFont());
    std::string copy(text.size(), '\0');
    MemoryBuf buffer;
    std::istream in(&buffer);
    for (auto _ : state) {
        buffer.ReadFrom(text);
        in.read(copy.data(), static_cast<std::streamsize>(copy.size()));
        const auto lines = std::count(copy.begin(), copy.end(), '\n');
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_WriteDefaultFont);
BENCHMARK(BM_CopyReference);
BENCHMARK(BM_ReadDefaultFont);
BENCHMARK(BM_ScanReference);

}  // namespace

int main(int argc, char** argv) {
    return dotsmith::bench::RunWithRatios(argc, argv,
                                          {{"BM_WriteDefaultFont", "BM_CopyReference", 5.0},
                                           {"BM_ReadDefaultFont", "BM_ScanReference", 10.0}});
}
