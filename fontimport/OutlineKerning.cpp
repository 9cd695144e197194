#include "OutlineKerning.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

namespace {

using IndexPair = std::pair<FT_UInt, FT_UInt>;

// The code points each glyph index stands at (a glyph may serve several).
using CodePointsOf = std::unordered_map<FT_UInt, std::vector<int>>;

// Those of the glyphs taken that pass.
template <typename Passes>
CodePointsOf CodePointsOfGlyphs(const std::vector<TakenGlyph>& glyphs, Passes passes) {
    CodePointsOf codePoints;
    for (const TakenGlyph& glyph : glyphs)
        if (passes(glyph.index)) codePoints[glyph.index].push_back(glyph.codePoint);
    return codePoints;
}

// The pairs of glyph indices the font's kern table lists in the subtables
// FreeType reads (version 0, horizontal kerning), as they are listed. Each
// count is bounded by the bytes there are; the last subtable runs to the
// table's end, as a table of more pairs than its 16-bit length counts does.
std::vector<IndexPair> ListedPairs(FT_Face face) {
    // FreeType keeps no table that runs past the file: the length is of bytes there are.
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) || length == 0) return {};
    std::vector<unsigned char> table(length);
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length)) return {};
    const auto word = [&table](std::size_t at) -> unsigned {
        return at + 2 <= table.size() ? table[at] << 8 | table[at + 1] : 0;
    };
    std::vector<IndexPair> pairs;
    if (word(0) != 0) return pairs;  // another maker's layout, which FreeType does not read
    const unsigned subtables = word(2);
    constexpr std::size_t kSubtableHeader = 6, kPairsHeader = 8, kPairBytes = 6;
    std::size_t at = 4;
    for (unsigned i = 0; i < subtables && at + kSubtableHeader <= table.size(); ++i) {
        const std::size_t stated = word(at + 2);
        const unsigned coverage = word(at + 4);
        if (stated < kSubtableHeader) break;
        const std::size_t end =
            i + 1 == subtables ? table.size() : std::min(table.size(), at + stated);
        const std::size_t first = at + kSubtableHeader + kPairsHeader;
        // Format 0 (the high byte), horizontal, not minimum values.
        if ((coverage & 0xFF03) == 0x0001 && first <= end) {
            const std::size_t count =
                std::min<std::size_t>(word(at + kSubtableHeader), (end - first) / kPairBytes);
            for (std::size_t pair = 0; pair < count; ++pair) {
                const std::size_t entry = first + pair * kPairBytes;
                pairs.emplace_back(word(entry), word(entry + 2));
            }
        }
        at += stated;
    }
    return pairs;
}

// A value in the font's units at the face's size, in 1/kAdvanceParts dot:
// scaled in one rounding, half a part up, as HarfBuzz scales a GPOS value.
int PartsOf(FT_Face face, long units) {
    return static_cast<int>(std::floor(static_cast<double>(units) * face->size->metrics.x_ppem *
                                           kAdvanceParts / face->units_per_EM +
                                       0.5));
}

// Sets the pair between every code point of the two glyphs; false, with the
// warning, once the kerning refuses one.
bool SetPair(const CodePointsOf& codePoints, IndexPair pair, int parts, OutlineKerning& read) {
    if (parts == 0) return true;
    const auto left = codePoints.find(pair.first), right = codePoints.find(pair.second);
    if (left == codePoints.end() || right == codePoints.end()) return true;
    for (const int l : left->second)
        for (const int r : right->second)
            if (const std::string why = read.kerning.Set(l, r, parts); !why.empty()) {
                read.warnings.push_back("the kerning is read in part: " + why);
                return false;
            }
    return true;
}

// The kern table's pairs, each of the value FreeType reads for it. Its
// scaled values come rounded to 1/64 dot (and, fitted, to whole dots damped
// below 25 pixels); the font's own units are scaled here once.
void ReadKernTable(FT_Face face, const std::vector<TakenGlyph>& glyphs, OutlineKerning& read) {
    const std::vector<IndexPair> listed = ListedPairs(face);
    if (listed.empty()) return;
    const CodePointsOf codePoints = CodePointsOfGlyphs(glyphs, [](FT_UInt) { return true; });
    // The table lists far more pairs than a few glyphs take part in: which
    // glyphs were taken is looked up by index, not hashed, for each
    // (bench: BM_DejaVuToCompressedLvgl).
    std::vector<bool> taken(static_cast<std::size_t>(std::max<FT_Long>(face->num_glyphs, 0)));
    for (const TakenGlyph& glyph : glyphs)
        if (glyph.index < taken.size()) taken[glyph.index] = true;
    const auto wasTaken = [&taken](FT_UInt index) { return index < taken.size() && taken[index]; };
    for (const IndexPair& pair : listed) {
        if (!wasTaken(pair.first) || !wasTaken(pair.second)) continue;
        FT_Vector value{0, 0};
        if (FT_Get_Kerning(face, pair.first, pair.second, FT_KERNING_UNSCALED, &value)) continue;
        if (!SetPair(codePoints, pair, PartsOf(face, value.x), read)) return;
    }
}

template <typename T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* handle) const { Destroy(handle); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, Deleter<hb_font_t, hb_font_destroy>>;
using Buffer = std::unique_ptr<hb_buffer_t, Deleter<hb_buffer_t, hb_buffer_destroy>>;
using Set = std::unique_ptr<hb_set_t, Deleter<hb_set_t, hb_set_destroy>>;

// The glyphs the font's GPOS kerning names, first or second of a pair.
Set KernedGlyphs(hb_face_t* face) {
    Set lookups(hb_set_create()), glyphs(hb_set_create());
    const hb_tag_t features[] = {HB_TAG('k', 'e', 'r', 'n'), HB_TAG_NONE};
    hb_ot_layout_collect_lookups(face, HB_OT_TAG_GPOS, nullptr, nullptr, features, lookups.get());
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups.get(), &lookup);)
        hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GPOS, lookup, nullptr, glyphs.get(),
                                           nullptr, nullptr);
    return glyphs;
}

std::vector<hb_feature_t> Features(const char* const* names) {
    std::vector<hb_feature_t> features;
    for (; *names; ++names) {
        hb_feature_t feature;
        if (hb_feature_from_string(*names, -1, &feature)) features.push_back(feature);
    }
    return features;
}

// Two characters shaped by HarfBuzz with one set of features, through a
// plan made once for each script: finding the plan anew for each pair, as
// hb_shape does, takes as long as the shaping (bench/KerningBench.cpp).
class PairShaper {
public:
    PairShaper(hb_face_t* face, hb_font_t* font, const char* const* features)
        : face_(face), font_(font), buffer_(hb_buffer_create()), features_(Features(features)) {}

    // Where the second glyph is drawn, from the first's origin; nothing when
    // the shaping does not draw the two glyphs given left to right (a
    // ligature, a substitution, a script written right to left).
    std::optional<hb_position_t> SecondGlyphAt(const TakenGlyph& left, const TakenGlyph& right) {
        hb_buffer_t* buffer = buffer_.get();
        hb_buffer_clear_contents(buffer);
        const std::uint32_t text[] = {static_cast<std::uint32_t>(left.character),
                                      static_cast<std::uint32_t>(right.character)};
        hb_buffer_add_utf32(buffer, text, 2, 0, 2);
        hb_buffer_guess_segment_properties(buffer);
        hb_segment_properties_t properties;
        hb_buffer_get_segment_properties(buffer, &properties);
        if (properties.direction != HB_DIRECTION_LTR) return std::nullopt;
        auto plan = plans_.find(properties.script);
        if (plan == plans_.end())
            plan = plans_
                       .emplace(properties.script,
                                Plan(hb_shape_plan_create_cached(
                                    face_, &properties, features_.data(),
                                    static_cast<unsigned>(features_.size()), nullptr)))
                       .first;
        if (!hb_shape_plan_execute(plan->second.get(), font_, buffer, features_.data(),
                                   static_cast<unsigned>(features_.size())))
            return std::nullopt;
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        if (count != 2 || info[0].codepoint != left.index || info[1].codepoint != right.index)
            return std::nullopt;
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
        return position[0].x_advance + position[1].x_offset;
    }

private:
    using Plan = std::unique_ptr<hb_shape_plan_t, Deleter<hb_shape_plan_t, hb_shape_plan_destroy>>;
    hb_face_t* face_;
    hb_font_t* font_;
    Buffer buffer_;
    std::vector<hb_feature_t> features_;
    std::map<hb_script_t, Plan> plans_;  // the language is the same for every pair
};

// The GPOS kerning of each pair of the glyphs it names: the second glyph's
// place shaped with kerning against the same without, at a scale of
// 1/kAdvanceParts dot (and the size's ppem, for the pixel adjustments of
// device tables). Ligatures are kept apart, as a firmware's library draws
// each character's glyph.
void ReadGpos(FT_Face face, const std::string& data, const std::vector<TakenGlyph>& glyphs,
              OutlineKerning& read) {
    const Blob blob(hb_blob_create(data.data(), static_cast<unsigned>(data.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const HbFace hbFace(hb_face_create(blob.get(), 0));
    const Set named = KernedGlyphs(hbFace.get());
    if (hb_set_is_empty(named.get())) return;
    const CodePointsOf codePoints = CodePointsOfGlyphs(
        glyphs, [&named](FT_UInt index) { return hb_set_has(named.get(), index); });
    // One a glyph index: a pair sets the kerning of every code point of each.
    std::vector<TakenGlyph> kerned;
    for (const TakenGlyph& glyph : glyphs) {
        const auto found = codePoints.find(glyph.index);
        if (found != codePoints.end() && found->second.front() == glyph.codePoint)
            kerned.push_back(glyph);
    }
    if (kerned.size() > kMostShapedGlyphs) {
        read.warnings.push_back("the font's GPOS kerning names " + std::to_string(kerned.size()) +
                                " of the glyphs read, more than the " +
                                std::to_string(kMostShapedGlyphs) +
                                " whose pairs are tried: read without kerning (--chars "
                                "chooses fewer)");
        return;
    }
    const HbFont font(hb_font_create(hbFace.get()));
    const int ppem = face->size->metrics.x_ppem;
    hb_font_set_scale(font.get(), ppem * kAdvanceParts, ppem * kAdvanceParts);
    hb_font_set_ppem(font.get(), static_cast<unsigned>(ppem), static_cast<unsigned>(ppem));
    static const char* const kApart[] = {"-liga", "-clig", "-calt", nullptr};
    static const char* const kUnkerned[] = {"-liga", "-clig", "-calt", "-kern", nullptr};
    PairShaper kerning(hbFace.get(), font.get(), kApart),
        without(hbFace.get(), font.get(), kUnkerned);
    for (const TakenGlyph& left : kerned) {
        const hb_position_t advance = hb_font_get_glyph_h_advance(font.get(), left.index);
        for (const TakenGlyph& right : kerned) {
            const auto kernedAt = kerning.SecondGlyphAt(left, right);
            // Most pairs have no kerning: the second glyph stands at the
            // first's own advance, and the shaping without is not needed.
            if (!kernedAt || *kernedAt == advance) continue;
            const auto plainAt = without.SecondGlyphAt(left, right);
            if (!plainAt) continue;
            if (!SetPair(codePoints, {left.index, right.index}, *kernedAt - *plainAt, read)) return;
        }
    }
}

}  // namespace

OutlineKerning ReadOutlineKerning(FT_Face face, const std::string& data,
                                  const std::vector<TakenGlyph>& glyphs) {
    OutlineKerning read;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return read;
    if (FT_HAS_KERNING(face))
        ReadKernTable(face, glyphs, read);
    else
        ReadGpos(face, data, glyphs, read);
    return read;
}

}  // namespace dotsmith
