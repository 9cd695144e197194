// The firmware formats: the u8g2 export, whose run-length widths are searched
// for the smallest font, against the GFX export of the same font; and reading
// each format's file back, as import does, against loading the same font's
// image map. Measured in the same run.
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
    return dotsmith::FindExportFormat(format)->write(font, request, error);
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

BENCHMARK_CAPTURE(BM_ExportFormat, u8g2, "u8g2");
BENCHMARK_CAPTURE(BM_ExportFormat, gfx, "gfx");
BENCHMARK(BM_LoadImageMap);
BENCHMARK_CAPTURE(BM_ReadFormat, c, "c");
BENCHMARK_CAPTURE(BM_ReadFormat, gfx, "gfx");
BENCHMARK_CAPTURE(BM_ReadFormat, u8g2, "u8g2");
BENCHMARK_CAPTURE(BM_ReadFormat, u8x8, "u8x8");
BENCHMARK_CAPTURE(BM_ReadFormat, lvgl, "lvgl");

}  // namespace

int main(int argc, char** argv) {
    std::vector<dotsmith::bench::Ratio> ratios = {
        {"BM_ExportFormat/u8g2", "BM_ExportFormat/gfx", 3.0}};
    for (const char* format : {"c", "gfx", "u8g2", "u8x8", "lvgl"})
        ratios.push_back({std::string("BM_ReadFormat/") + format, "BM_LoadImageMap", 3.0});
    return dotsmith::bench::RunWithRatios(argc, argv, ratios);
}
