// The firmware formats: the u8g2 export, whose run-length widths are searched
// for the smallest font, against the GFX export of the same font; and reading
// each format's file back, as import does, against loading the same font's
// image map; and reading a BDF document of 16 times the glyphs against one of
// as many as the font has. Measured in the same run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <sstream>
#include <string>

#include "bench/RatioReporter.h"
#include "fileio/ImageMapFile.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "formats/Formats.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/gfx/GfxExport.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"

namespace {

using dotsmith::FontMap;

// 16 x 16, every code of 0 to 255, dots that differ from glyph to glyph.
std::unique_ptr<FontMap> PatternedFont(int first, int last) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->ApplySettings(16, 16, first, last, 0);
    for (int code = first; code <= last; ++code)
        for (int column = 0; column < 16; ++column)
            for (int row = 1; row < 15; ++row)
                font->SetCell(code, column, row, (code + column * row) % 3 == 0);
    return font;
}

std::string Exported(const FontMap& font, const char* format) {
    dotsmith::ExportRequest request;
    request.name = "font";
    request.codes = dotsmith::RangeCodes(font);
    request.gfx.baselineRow = dotsmith::DefaultBaselineRow(font, request.gfx.baselineWhy);
    std::string error;
    // The image map converted once, as the export does, and written.
    const dotsmith::UnicodeFont glyphs =
        dotsmith::ImageMapToWrite(font, request.codes, request, dotsmith::Latin1ToUnicode);
    return dotsmith::FindExportFormat(format)->write(glyphs, request, error);
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

void BM_ExportFormat(benchmark::State& state, const char* format) {
    const auto font = PatternedFont(32, 126);
    for (auto _ : state) benchmark::DoNotOptimize(Exported(*font, format));
}

void BM_LoadImageMap(benchmark::State& state) {
    const auto font = PatternedFont(0, 255);
    std::ostringstream text;
    dotsmith::WriteImageMap(text, *font);
    const QString path = Folder().filePath(QStringLiteral("font.imp"));
    if (!dotsmith::WriteFileWhole(path, QByteArray::fromStdString(text.str())).ok())
        state.SkipWithError("write failed");
    auto read = std::make_unique<FontMap>();
    read->SetDefaults();
    for (auto _ : state)
        if (!dotsmith::ReadImageMapFile(path, *read).ok()) state.SkipWithError("load failed");
}

void BM_ReadFormat(benchmark::State& state, const char* format) {
    const auto font = PatternedFont(0, 255);
    const QString path = Folder().filePath(QString::fromLatin1(format) + ".c");
    if (!dotsmith::WriteFileWhole(path, QByteArray::fromStdString(Exported(*font, format))).ok())
        state.SkipWithError("write failed");
    const std::string name = QFile::encodeName(path).toStdString();
    auto read = std::make_unique<FontMap>();
    read->SetDefaults();
    for (auto _ : state)
        if (!dotsmith::ImportFont(name, dotsmith::ImportOptions{}, *read).error.empty())
            state.SkipWithError("read failed");
}

// A BDF document of state.range(0) times 256 glyphs of 16 x 16 dots at
// their own code points, read by the program's own reader.
void BM_ReadBdfDocument(benchmark::State& state) {
    const auto font = PatternedFont(0, 255);
    dotsmith::UnicodeFont glyphs;
    for (int copy = 0; copy < state.range(0); ++copy)
        for (int code = 0; code <= 255; ++code) {
            dotsmith::PlacedGlyph glyph = dotsmith::CropGlyph(*font, code, 12);
            glyph.code = copy * 256 + code;
            glyphs.SetGlyph(std::move(glyph));
        }
    const std::string text = dotsmith::WriteBdfDocument(glyphs);
    for (auto _ : state)
        if (!dotsmith::ReadBdfDocument(text).error.empty()) state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK_CAPTURE(BM_ExportFormat, u8g2, "u8g2");
BENCHMARK_CAPTURE(BM_ExportFormat, gfx, "gfx");
BENCHMARK(BM_LoadImageMap);
BENCHMARK_CAPTURE(BM_ReadFormat, c, "c");
BENCHMARK_CAPTURE(BM_ReadFormat, gfx, "gfx");
BENCHMARK_CAPTURE(BM_ReadFormat, u8g2, "u8g2");
BENCHMARK_CAPTURE(BM_ReadFormat, u8x8, "u8x8");
BENCHMARK_CAPTURE(BM_ReadFormat, lvgl, "lvgl");
BENCHMARK(BM_ReadBdfDocument)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<dotsmith::bench::Ratio> ratios = {
        {"BM_ExportFormat/u8g2", "BM_ExportFormat/gfx", 3.0}};
    for (const char* format : {"c", "gfx", "u8g2", "u8x8", "lvgl"})
        ratios.push_back({std::string("BM_ReadFormat/") + format, "BM_LoadImageMap", 3.0});
    // Linear: 16 times the glyphs take at most 20 times as long.
    ratios.push_back({"BM_ReadBdfDocument/16", "BM_ReadBdfDocument/1", 20.0});
    return dotsmith::bench::RunWithRatios(argc, argv, ratios);
}
