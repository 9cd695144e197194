// The firmware formats: the u8g2 export, whose run-length widths are searched
// for the smallest font, against the GFX export of the same font; and reading
// each format's file back, as import does, against loading the same font's
// image map; reading a BDF document of 16 times the glyphs against one of
// as many as the font has; and converting DejaVu Sans to a compressed LVGL
// font of 4 bits a pixel against FreeType rendering the same glyphs alone.
// Measured in the same run.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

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

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kDejaVuPixels = 16;
constexpr int kFirstAscii = 0x20;
constexpr int kLastAscii = 0x7E;

std::string DejaVuBytes(benchmark::State& state) {
    const dotsmith::FontBytes file = dotsmith::ReadFontFile(kDejaVuSans);
    if (!file.error.empty()) state.SkipWithError("DejaVu Sans is not installed");
    return file.data;
}

// DejaVu Sans at 16 px, ASCII, rendered in grey at 4 bits and written as a
// compressed LVGL font, from the font file's bytes to the C text.
void BM_DejaVuToCompressedLvgl(benchmark::State& state) {
    const std::string data = DejaVuBytes(state);
    dotsmith::DocumentOptions options;
    options.codePoints = dotsmith::CodeSpans{{kFirstAscii, kLastAscii}};
    options.pixelSize = kDejaVuPixels;
    options.depth = 4;
    dotsmith::ExportRequest request;
    request.name = "dejavu";
    request.compress = true;
    const dotsmith::ExportFormat& lvgl = *dotsmith::FindExportFormat("lvgl");
    for (auto _ : state) {
        const dotsmith::DocumentRead read = dotsmith::ReadFreeTypeFont(data, options);
        std::string error;
        benchmark::DoNotOptimize(lvgl.write(read.font, request, error));
        if (!read.error.empty() || !error.empty()) state.SkipWithError("conversion failed");
    }
}

// The reference: a program that only has FreeType render the same glyphs in
// grey, from the same bytes.
void BM_FreeTypeRendersDejaVu(benchmark::State& state) {
    const std::string data = DejaVuBytes(state);
    for (auto _ : state) {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) ||
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()),
                               static_cast<FT_Long>(data.size()), 0, &face) ||
            FT_Set_Pixel_Sizes(face, 0, kDejaVuPixels)) {
            state.SkipWithError("FreeType cannot read DejaVu Sans");
            break;
        }
        for (FT_ULong c = kFirstAscii; c <= kLastAscii; ++c)
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
                benchmark::DoNotOptimize(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL));
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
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
BENCHMARK(BM_DejaVuToCompressedLvgl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeRendersDejaVu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<dotsmith::bench::Ratio> ratios = {
        {"BM_ExportFormat/u8g2", "BM_ExportFormat/gfx", 3.0}};
    for (const char* format : {"c", "gfx", "u8g2", "u8x8", "lvgl"})
        ratios.push_back({std::string("BM_ReadFormat/") + format, "BM_LoadImageMap", 3.0});
    // Linear: 16 times the glyphs take at most 20 times as long.
    ratios.push_back({"BM_ReadBdfDocument/16", "BM_ReadBdfDocument/1", 20.0});
    ratios.push_back({"BM_DejaVuToCompressedLvgl", "BM_FreeTypeRendersDejaVu", 2.0});
    return dotsmith::bench::RunWithRatios(argc, argv, ratios);
}
