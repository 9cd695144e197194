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

// "BM_ReadOutlineFont/DejaVuSans/kerned/min_time:5.000": a run's name, as
// the library reports it.
std::string RunName(const char* font, const char* kind) {
    return std::string("BM_ReadOutlineFont/") + font + "/" + kind + "/min_time:5.000";
}

int main(int argc, char** argv) {
    for (const auto& [name, path] : kFonts)
        // Several reads even of the largest font, whose one read takes seconds.
        for (const bool kerning : {true, false})
            benchmark::RegisterBenchmark(
                (std::string("BM_ReadOutlineFont/") + name + (kerning ? "/kerned" : "/plain"))
                    .c_str(),
                BM_ReadOutlineFont, path, kerning)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(5.0);
    const std::vector<dotsmith::bench::Ratio> ratios = {
        // The kern table: a small part of rendering the glyphs.
        {RunName("DejaVuSans", "kerned"), RunName("DejaVuSans", "plain"), 1.5},
        // The 78,000 pairs of the 280 glyphs the kerning names, each shaped
        // once (twice where it kerns), against rendering the font's 854 glyphs.
        {RunName("NimbusSans", "kerned"), RunName("NimbusSans", "plain"), 12.0},
        // No kerning to look for: no time spent looking.
        {RunName("Unifont", "kerned"), RunName("Unifont", "plain"), 1.1},
    };
    return dotsmith::bench::RunWithRatios(argc, argv, ratios);
}
