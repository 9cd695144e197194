// What a user waits for on Save and Load of the largest font (256 codes of
// 32 x 32): formatting and writing it to a file, against writing the same
// bytes to a file in the same folder the same way; reading and parsing it,
// against reading the same bytes. Measured in the same run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "fileio/ImageMapFile.h"
#include "formats/Formats.h"
#include "formats/c/CArray.h"
#include "formats/source/CSourceReader.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

namespace {

using dotsmith::FontMap;

std::unique_ptr<FontMap> PatternedDefaultFont() {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    for (int code = 0; code < dotsmith::kCodeCount; ++code)
        for (int column = 0; column < dotsmith::kMaxColumns; ++column)
            for (int row = 0; row < dotsmith::kMaxRows; ++row)
                font->SetCell(code, column, row, (code + column * row) % 3 == 0);
    return font;
}

QByteArray WrittenText(const FontMap& font) {
    std::ostringstream out;
    dotsmith::WriteImageMap(out, font);
    return QByteArray::fromStdString(out.str());
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

void BM_SaveLargestFont(benchmark::State& state) {
    const auto font = PatternedDefaultFont();
    const QString path = Folder().filePath(QStringLiteral("save.imp"));
    for (auto _ : state)
        if (!dotsmith::WriteImageMapFile(path, *font).ok()) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * WrittenText(*font).size());
}

// Reference: the same bytes, already formatted, written the same way beside it.
void BM_WriteSameBytes(benchmark::State& state) {
    const QByteArray bytes = WrittenText(*PatternedDefaultFont());
    const QString path = Folder().filePath(QStringLiteral("bytes.imp"));
    for (auto _ : state)
        if (!dotsmith::WriteFileWhole(path, bytes).ok()) state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

QString SavedFile() {
    const QString path = Folder().filePath(QStringLiteral("load.imp"));
    dotsmith::WriteImageMapFile(path, *PatternedDefaultFont());
    return path;
}

void BM_LoadLargestFont(benchmark::State& state) {
    const QString path = SavedFile();
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    for (auto _ : state)
        if (!dotsmith::ReadImageMapFile(path, *font).ok()) state.SkipWithError("load failed");
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// Reference: reading the same bytes from the same file, the way the loader opens it.
void BM_ReadSameBytes(benchmark::State& state) {
    const QString path = SavedFile();
    std::vector<char> bytes(static_cast<std::size_t>(QFileInfo(path).size()));
    for (auto _ : state) {
        std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// The same font kept as a C array, as the C export writes it, read from its file.
void BM_ReadCArrayOfLargestFont(benchmark::State& state) {
    const auto source = PatternedDefaultFont();
    dotsmith::ExportRequest request;
    request.gfx.baselineRow = dotsmith::DefaultBaselineRow(*source, request.gfx.baselineWhy);
    std::string error;
    const std::string text =
        dotsmith::ExportC(dotsmith::ImageMapToWrite(*source, dotsmith::RangeCodes(*source), request,
                                                    dotsmith::Latin1ToUnicode),
                          "font", dotsmith::Layout::Columns, dotsmith::BitOrder::Msb, {}, error);
    const QString path = Folder().filePath(QStringLiteral("font.c"));
    if (!dotsmith::WriteFileWhole(path, QByteArray::fromStdString(text)).ok())
        state.SkipWithError("write failed");
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    for (auto _ : state) {
        std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
        std::string read(text.size(), '\0');
        in.read(read.data(), static_cast<std::streamsize>(read.size()));
        const dotsmith::SourceFont asIs =
            dotsmith::ReadCArrayFont(dotsmith::ReadCSource(read), std::nullopt, "");
        if (!dotsmith::FitSourceFont(asIs, dotsmith::kMinCode, dotsmith::kMaxCode, *font)
                 .error.empty())
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// An array of the given megabytes, as a font's source: the reader's time
// must grow with the size, never with its square.
void BM_ReadSourceOfMegabytes(benchmark::State& state) {
    std::string text = "/* dotsmith: 8x8 codes 0-255 layout rows msb */\nconst uint8_t f[] = {\n";
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    while (text.size() < size - 16) text += "0x5A, 0x3C,\n";
    text += "};\n";
    for (auto _ : state) {
        const dotsmith::CSource read = dotsmith::ReadCSource(text);
        benchmark::DoNotOptimize(read.initializers.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_SaveLargestFont);
BENCHMARK(BM_WriteSameBytes);
BENCHMARK(BM_LoadLargestFont);
BENCHMARK(BM_ReadSameBytes);
BENCHMARK(BM_ReadCArrayOfLargestFont);
BENCHMARK(BM_ReadSourceOfMegabytes)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return dotsmith::bench::RunWithRatios(
        argc, argv,
        {{"BM_SaveLargestFont", "BM_WriteSameBytes", 1.5},
         {"BM_LoadLargestFont", "BM_ReadSameBytes", 3.0},
         {"BM_ReadCArrayOfLargestFont", "BM_LoadLargestFont", 3.0},
         // 16 times the text in at most 20 times the time: linear.
         {"BM_ReadSourceOfMegabytes/16", "BM_ReadSourceOfMegabytes/1", 20.0}});
}
