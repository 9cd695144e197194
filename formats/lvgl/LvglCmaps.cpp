#include "LvglCmaps.h"

#include <deque>

#include "formats/source/CSource.h"

namespace dotsmith {

namespace {

constexpr int kMostLength = 0xFFFF;  // range_length is 16 bits
constexpr long long kListEntryBytes = 2;

// A split of the codes into maps, each code's glyph id its index and 1.
struct Split {
    std::vector<std::size_t> starts;  // each map's first code's index
    std::vector<bool> sparse;
    int maps = 0;  // guards counted
};

// Whether the map ending at code index i needs a guard: LVGL 8 takes the
// code after a range as its next glyph, and after a sparse list as none.
bool NeedsGuard(const std::vector<int>& codes, std::size_t i, bool sparse) {
    const bool next = i + 1 < codes.size() && codes[i + 1] == codes[i] + 1;
    return sparse ? next : !next;
}

// The cheapest split when each map costs perMap more than its bytes: a
// shortest path over the codes, each map's best start kept in a window.
Split Cheapest(const std::vector<int>& codes, long long perMap) {
    const std::size_t n = codes.size();
    const long long map = static_cast<long long>(kLvglCmapBytes) + perMap;
    std::vector<long long> best(n + 1, 0);
    std::vector<std::size_t> from(n + 1, 0);
    std::vector<bool> sparseTo(n + 1, false);
    // Start indices j, their costs best[j] (ranges) and best[j] - 2j (lists)
    // increasing from the front.
    std::deque<std::size_t> ranges, lists;
    const auto listValue = [&](std::size_t j) {
        return best[j] - kListEntryBytes * static_cast<long long>(j);
    };
    std::size_t runStart = 0, listStart = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && codes[i] != codes[i - 1] + 1) {
            runStart = i;
            ranges.clear();
        }
        while (!ranges.empty() && best[ranges.back()] > best[i]) ranges.pop_back();
        ranges.push_back(i);
        while (!lists.empty() && listValue(lists.back()) > listValue(i)) lists.pop_back();
        lists.push_back(i);
        while (codes[i] - codes[listStart] >= kMostLength) ++listStart;
        if (i - runStart >= static_cast<std::size_t>(kMostLength)) ++runStart;
        while (ranges.front() < runStart) ranges.pop_front();
        while (lists.front() < listStart) lists.pop_front();

        const std::size_t j = ranges.front();
        best[i + 1] = best[j] + map + (NeedsGuard(codes, i, false) ? map : 0);
        from[i + 1] = j;
        const std::size_t k = lists.front();
        const long long list = listValue(k) + kListEntryBytes * static_cast<long long>(i + 1) +
                               map + (NeedsGuard(codes, i, true) ? map : 0);
        if (list < best[i + 1]) {
            best[i + 1] = list;
            from[i + 1] = k;
            sparseTo[i + 1] = true;
        }
    }
    Split split;
    for (std::size_t end = n; end > 0; end = from[end]) {
        split.starts.insert(split.starts.begin(), from[end]);
        split.sparse.insert(split.sparse.begin(), sparseTo[end]);
        split.maps += NeedsGuard(codes, end - 1, sparseTo[end]) ? 2 : 1;
    }
    return split;
}

}  // namespace

std::vector<LvglCmap> LvglCmapsOf(const std::vector<int>& codes) {
    if (codes.empty()) return {};
    // A map costs more until they are few enough; lists alone, one for each
    // span of 65535 codes, always are.
    Split split = Cheapest(codes, 0);
    for (long long perMap = 16; split.maps > kLvglMostCmaps; perMap *= 2)
        split = Cheapest(codes, perMap);

    std::vector<LvglCmap> guards, maps;
    for (std::size_t m = 0; m < split.starts.size(); ++m) {
        const std::size_t first = split.starts[m];
        const std::size_t last =
            m + 1 < split.starts.size() ? split.starts[m + 1] - 1 : codes.size() - 1;
        LvglCmap cmap;
        cmap.start = codes[first];
        cmap.length = codes[last] - codes[first] + 1;
        cmap.firstId = static_cast<int>(first) + 1;
        cmap.sparse = split.sparse[m];
        if (cmap.sparse)
            for (std::size_t i = first; i <= last; ++i)
                cmap.offsets.push_back(codes[i] - cmap.start);
        maps.push_back(std::move(cmap));
        if (NeedsGuard(codes, last, split.sparse[m])) {
            LvglCmap guard;
            guard.start = codes[last] + 1;
            // What LVGL 9 finds there: the next map's first glyph, or none.
            guard.firstId = split.sparse[m] ? static_cast<int>(last) + 2 : 0;
            guards.push_back(guard);
        }
    }
    guards.insert(guards.end(), maps.begin(), maps.end());
    return guards;
}

std::size_t LvglCmapBytes(const std::vector<LvglCmap>& cmaps) {
    std::size_t bytes = 0;
    for (const LvglCmap& cmap : cmaps)
        bytes += kLvglCmapBytes + kListEntryBytes * cmap.offsets.size();
    return bytes;
}

std::string LvglCmapSource(const std::vector<LvglCmap>& cmaps) {
    std::string lists, table;
    for (std::size_t m = 0; m < cmaps.size(); ++m) {
        const LvglCmap& cmap = cmaps[m];
        const std::string listName = "unicode_list_" + std::to_string(m);
        if (cmap.sparse) {
            lists +=
                "/*The codes, from range_start*/\nstatic const uint16_t " + listName + "[] = {";
            for (std::size_t i = 0; i < cmap.offsets.size(); ++i)
                lists += std::string(i == 0   ? ""
                                     : i % 16 ? ", "
                                              : ",\n    ") +
                         ShortHex(cmap.offsets[i]);
            lists += "};\n\n";
        }
        table +=
            std::string(m ? ",\n" : "") +
            "    {\n        .range_start = " + std::to_string(cmap.start) +
            ", .range_length = " + std::to_string(cmap.length) +
            ", .glyph_id_start = " + std::to_string(cmap.firstId) +
            ",\n        .unicode_list = " + (cmap.sparse ? listName : "NULL") +
            ", .glyph_id_ofs_list = NULL, .list_length = " + std::to_string(cmap.offsets.size()) +
            ", .type = " +
            (cmap.sparse ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY"
                         : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY") +
            "\n    }";
    }
    if (cmaps.empty())  // C has no empty array; cmap_num is 0
        table =
            "    {\n        .range_start = 0, .range_length = 0, .glyph_id_start = 0,\n"
            "        .unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, .type = "
            "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY\n    }";
    const bool guarded = !cmaps.empty() && cmaps.front().Guard();
    return lists + "/*Map the codes to the glyphs" +
           (guarded ? "; first the maps of no codes at the code after a map, which LVGL 8 "
                      "takes as the map's too and LVGL 9 never matches"
                    : "") +
           "*/\nstatic const lv_font_fmt_txt_cmap_t cmaps[] =\n{\n" + table + "\n};\n\n";
}

}  // namespace dotsmith
