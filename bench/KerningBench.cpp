// Reading an outline font whole with its kerning against reading it without,
// in the same run: a kern table's pairs are walked as listed (DejaVu Sans,
// about 6,000 glyphs), GPOS pairs tried only between the glyphs the kerning
// names (Nimbus Sans), and a font of Unicode's size whose GPOS holds no
// kerning (GNU Unifont's OpenType) costs nothing more, where trying every
// pair of its 57,000 glyphs would take hours.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/RatioReporter.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"

namespace {

const char* const kFonts[][2] = {
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"NimbusSans", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
    {"Unifont", "/usr/share/fonts/opentype/unifont/unifont.otf"},
};

void BM_ReadOutlineFont(benchmark::State& state, const char* path, bool kerning) {
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("the font is not installed");
        return;
    }
    const std::string data = dotsmith::ReadFontFile(path).data;
    dotsmith::DocumentOptions options;
    options.kerning = kerning;
    std::size_t pairs = 0;
    for (auto _ : state) {
        const dotsmith::DocumentRead read = dotsmith::ReadFreeTypeFont(data, options);
        if (!read.error.empty()) state.SkipWithError("read failed");
        pairs = read.font.kerning.Size();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<dotsmith::bench::Ratio> ratios;
    for (const auto& [name, path] : kFonts) {
        const std::string prefix = std::string("BM_ReadOutlineFont/") + name;
        benchmark::RegisterBenchmark((prefix + "/kerned").c_str(), BM_ReadOutlineFont, path, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/plain").c_str(), BM_ReadOutlineFont, path, false)
            ->Unit(benchmark::kMillisecond);
    }
    // The kern table: a small part of rendering the glyphs.
    ratios.push_back(
        {"BM_ReadOutlineFont/DejaVuSans/kerned", "BM_ReadOutlineFont/DejaVuSans/plain", 1.5});
    // The 78,000 pairs of the 280 glyphs the kerning names, each shaped once
    // (twice where it kerns), against rendering the font's 854 glyphs.
    ratios.push_back(
        {"BM_ReadOutlineFont/NimbusSans/kerned", "BM_ReadOutlineFont/NimbusSans/plain", 12.0});
    // No kerning to look for: no time spent looking.
    ratios.push_back(
        {"BM_ReadOutlineFont/Unifont/kerned", "BM_ReadOutlineFont/Unifont/plain", 1.1});
    return dotsmith::bench::RunWithRatios(argc, argv, ratios);
}
