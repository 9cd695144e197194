/*
 * Turns kerning between codes into LVGL's kerning tables and back. Writing goes from
 * WriteLvglKerning to ChooseLvglKerning, which translates codes to glyph ids, finds one scale for
 * all pairs through ScaleFor and picks a list of pairs or a table of classes by their size in
 * bytes. Reading checks a table's counts against its arrays before indexing them, and gives each
 * pair to every code that shares its glyphs. Both directions go through Applied, so a value is
 * chosen by the same rounding with which it is read.
 */
#include "LvglKerning.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

#include "fontmap/UnicodeFont.h"
#include "formats/lvgl/LvglRecords.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

namespace {

// LVGL's values are int8_t, scaled in 12.4 fixed point by a uint16_t.
constexpr long long kLeastValue = -128, kMostValue = 127;
constexpr long long kMostScale = 0xFFFF;
// Classes are 8-bit, 0 meaning none.
constexpr long long kMostClasses = 255;

// What LVGL's (value * kern_scale) >> 4 gives: sixteenths of a dot, rounded down.
long long Applied(long long value, long long scale) {
    // C++ division rounds towards zero while the shift rounds down, so a negative product is
    // rounded up in size first: -3 at scale 24 is -72, and -((72 + 15) / 16) gives -5, where plain
    // division would give -4.
    const long long product = value * scale;
    return product >= 0 ? product / kAdvanceParts
                        : -((-product + kAdvanceParts - 1) / kAdvanceParts);
}

// An initializer together with the list in which the tables it names are looked up. It holds
// references only, so both must outlive it. ReadLvglKerning uses one for the descriptor and one
// for the kerning table.
struct Tables {
    const std::vector<CInitializer>& found;
    const CInitializer& owner;

    // The table a field names, or why there is none.
    const CInitializer* Named(const char* field, std::string& why) const {
        const auto value = Field(owner, field);
        if (!value || value->word.empty() || value->word == "NULL") {
            why = owner.name + ": no ." + field;
            return nullptr;
        }
        const CInitializer* table = FindInitializer(found, std::string(value->word));
        if (!table)
            why = owner.name + ": its table " + std::string(value->word) + " is not in the file";
        else if (!table->error.empty())
            why = table->name + ": " + table->error;
        // why must be empty on entry: text left from an earlier call would make a good table come
        // back as null. Callers return at the first failure, which keeps it so.
        return why.empty() ? table : nullptr;
    }
    long long Number(const char* field) const {
        // A field left out reads as 0, as C initializes it.
        const auto value = Field(owner, field);
        return value ? value->number : 0;
    }
    // "kern_pairs: line 4, column 9: pair_cnt 7 ..."
    std::string At(const char* field, const std::string& why) const {
        const auto value = Field(owner, field);
        return owner.name + ": " + (value ? InWords(value->place) + ": " : "") + field + " " +
               std::to_string(Number(field)) + " " + why;
    }
};

// "kern_pair_values: value 3 (200) is not an int8_t": the first of count values that is none.
std::string Int8Refusal(const CInitializer& table, std::size_t count) {
    // numbers must hold at least count values, so callers compare the sizes first. Values beyond
    // count are not looked at.
    for (std::size_t i = 0; i < count; ++i)
        if (table.numbers[i] < kLeastValue || table.numbers[i] > kMostValue)
            return table.name + ": value " + std::to_string(i + 1) + " (" +
                   std::to_string(table.numbers[i]) + ") is not an int8_t (-128 to 127)";
    return "";
}

// "(3, 7)"
std::string PairText(long long left, long long right) {
    return "(" + std::to_string(left) + ", " + std::to_string(right) + ")";
}

}  // namespace

// Adds the font's pairs to kerning and returns an empty string, or the reason for a refusal, in
// which case kerning may already hold some pairs. glyphs counts the reserved 0, so valid ids run
// from 1 to glyphs - 1.
std::string ReadLvglKerning(const std::vector<CInitializer>& found, const CInitializer& dsc,
                            const std::map<int, long long>& ids, long long glyphs,
                            Kerning& kerning) {
    const auto reference = Field(dsc, "kern_dsc");
    // A font without kerning is no error.
    if (!reference || reference->word.empty() || reference->word == "NULL") return "";
    const Tables font{found, dsc};
    std::string why;
    const CInitializer* table = font.Named("kern_dsc", why);
    if (!table) return why;
    const long long scale = font.Number("kern_scale");
    if (scale < 0 || scale > kMostScale) return font.At("kern_scale", "is no uint16_t");

    // The reverse of ids, with a list for each glyph because several codes may share one.
    std::map<long long, std::vector<int>> codesOf;  // LVGL's glyph ids to the codes read
    for (const auto& [code, id] : ids) codesOf[id].push_back(code);
    // The pair of glyph ids, as every code of each; false with why when too many.
    const auto add = [&](long long left, long long right, long long value) {
        const long long parts = Applied(value, scale);
        const auto lefts = codesOf.find(left), rights = codesOf.find(right);
        // A pair that rounds to nothing, or whose glyph belongs to no code that was read, is
        // passed over without an error.
        if (parts == 0 || lefts == codesOf.end() || rights == codesOf.end()) return true;
        for (const int leftCode : lefts->second)
            for (const int rightCode : rights->second) {
                // At most 128 * 0xFFFF / 16 either way: an int holds it.
                why = kerning.Set(leftCode, rightCode, static_cast<int>(parts));
                if (!why.empty()) return false;
            }
        return true;
    };
    const Tables kern{found, *table};
    const std::string glyphDsc = "glyph_dsc's " + std::to_string(glyphs) + " ids (0 counting)";

    // With kern_classes 0 the table is a list of pairs, handled wholly in this branch; otherwise
    // it is a table of classes.
    if (font.Number("kern_classes") == 0) {
        const CInitializer* idTable = kern.Named("glyph_ids", why);
        if (!idTable) return why;
        const CInitializer* values = kern.Named("values", why);
        if (!values) return why;
        const long long count = kern.Number("pair_cnt");
        const long long size = kern.Number("glyph_ids_size");
        if (count < 0 || count >= (1LL << 30)) return kern.At("pair_cnt", "is beyond its 30 bits");
        if (size != 0 && size != 1)
            return kern.At("glyph_ids_size", "is none LVGL reads: 0 (8-bit ids) or 1 (16-bit)");
        // Each pair takes two ids, left then right, so 10 pairs need 20. More ids than that are
        // accepted.
        if (static_cast<long long>(idTable->numbers.size()) < 2 * count)
            return kern.At("pair_cnt", "pairs, but " + idTable->name + " holds " +
                                           std::to_string(idTable->numbers.size()) + " ids");
        if (static_cast<long long>(values->numbers.size()) < count)
            return kern.At("pair_cnt", "pairs, but " + values->name + " holds " +
                                           std::to_string(values->numbers.size()) + " values");
        if (auto refusal = Int8Refusal(*values, static_cast<std::size_t>(count)); !refusal.empty())
            return refusal;
        const long long widest = size == 0 ? 0xFF : 0xFFFF;
        long long lastLeft = -1, lastRight = -1;
        for (long long i = 0; i < count; ++i) {
            const long long left = idTable->numbers[2 * i], right = idTable->numbers[2 * i + 1];
            const std::string pair =
                idTable->name + ": pair " + std::to_string(i + 1) + " " + PairText(left, right);
            // The width is tested before the range, so an id that its type could not hold is
            // reported as such and not as a missing glyph.
            for (const long long id : {left, right}) {
                if (id < 0 || id > widest)
                    return pair + ": " + std::to_string(id) + " is no " + (size == 0 ? "8" : "16") +
                           "-bit id, as glyph_ids_size says";
                if (id < 1 || id >= glyphs)
                    return pair + ": glyph " + std::to_string(id) + " is none of " + glyphDsc +
                           " but the reserved 0";
            }
            // Pairs are ordered by left id, then by right, with no repeats: (3, 7) may be followed
            // by (3, 8) or (4, 1), not by (3, 7). The -1 before the first pair lets any valid one
            // through.
            if (std::tie(left, right) <= std::tie(lastLeft, lastRight))
                return pair + " does not follow " + PairText(lastLeft, lastRight) +
                       " upwards, as LVGL's search of the pairs needs";
            lastLeft = left;
            lastRight = right;
            if (!add(left, right, values->numbers[i])) return why;
        }
        return "";
    }

    const CInitializer* values = kern.Named("class_pair_values", why);
    if (!values) return why;
    const CInitializer* leftMap = kern.Named("left_class_mapping", why);
    if (!leftMap) return why;
    const CInitializer* rightMap = kern.Named("right_class_mapping", why);
    if (!rightMap) return why;
    const long long lefts = kern.Number("left_class_cnt"), rights = kern.Number("right_class_cnt");
    if (lefts < 0 || lefts > kMostClasses) return kern.At("left_class_cnt", "is no uint8_t");
    if (rights < 0 || rights > kMostClasses) return kern.At("right_class_cnt", "is no uint8_t");
    // Each left class has a row of rights values. Both counts are at most 255, so the product
    // stays small, and this test covers all the indexing below.
    if (static_cast<long long>(values->numbers.size()) < lefts * rights)
        return kern.At("left_class_cnt", "times right_class_cnt " + std::to_string(rights) +
                                             " values, but " + values->name + " holds " +
                                             std::to_string(values->numbers.size()));
    if (auto refusal = Int8Refusal(*values, static_cast<std::size_t>(lefts * rights));
        !refusal.empty())
        return refusal;
    // Each class's glyphs among those read; LVGL looks up a class for every glyph id.
    std::vector<std::vector<long long>> leftMembers(lefts + 1), rightMembers(rights + 1);
    for (auto [map, count, members] :
         {std::tuple{leftMap, lefts, &leftMembers}, std::tuple{rightMap, rights, &rightMembers}}) {
        if (static_cast<long long>(map->numbers.size()) < glyphs)
            return map->name + " holds " + std::to_string(map->numbers.size()) +
                   " classes, but LVGL looks one up for each of " + glyphDsc;
        // Every id is checked, even of glyphs that were not read, but only those read become
        // members. Class 0 has no kerning and gathers none.
        for (long long id = 0; id < glyphs; ++id) {
            const long long c = map->numbers[id];
            if (c < 0 || c > count)
                return map->name + ": value " + std::to_string(id + 1) + " (" + std::to_string(c) +
                       ") is no class of the " + std::to_string(count) + " its count gives";
            if (c > 0 && codesOf.count(id)) (*members)[c].push_back(id);
        }
    }
    for (long long l = 1; l <= lefts; ++l)
        for (long long r = 1; r <= rights; ++r) {
            // Classes count from 1 and the table from 0: with 4 right classes, left 2 and right 3
            // are at 1 * 4 + 2 = 6.
            const long long value = values->numbers[(l - 1) * rights + (r - 1)];
            // Leaves out pairs of classes without effect before their members are multiplied out.
            if (Applied(value, scale) == 0) continue;
            for (const long long left : leftMembers[l])
                for (const long long right : rightMembers[r])
                    if (!add(left, right, value)) return why;
        }
    return "";
}

namespace {

// A pair by glyph ids rather than codes, with its kerning in sixteenths of a dot.
struct IdPair {
    int left, right, parts;
};

// The least 8-bit-or-wider value that LVGL scales to part or beyond.
long long ValueFor(long long part, long long scale) {
    // The division lands near the answer and the two loops settle the rounding. For part 10 at
    // scale 48, 160 / 48 gives 3, which applies to 9, so v becomes 4, which applies to 12. scale
    // must be above 0, and the result may lie outside 8 bits.
    long long v = part * kAdvanceParts / scale;
    while (Applied(v, scale) < part) ++v;
    while (Applied(v - 1, scale) >= part) --v;
    return v;
}

// The 8-bit value LVGL scales nearest to part (the lower of two as near).
long long NearestValue(long long part, long long scale) {
    const long long above = std::clamp(ValueFor(part, scale), kLeastValue, kMostValue);
    // The next step down is the only other candidate. For part 10 at scale 48 the values 3 and 4
    // give 9 and 12, which are 1 and 2 off, so 3 is taken. When above is exact its distance is 0
    // and it wins.
    const long long below = std::max(kLeastValue, above - 1);
    return part - Applied(below, scale) <= Applied(above, scale) - part ? below : above;
}

// The smallest kern_scale from 16 (a dot a step of the value) up with which
// The smallest kern_scale from 16 (a dot a step of the value) up with which
// an 8-bit value gives each of parts exactly; else, as an outline font's
// pairs of many sizes need, the smallest whose 8-bit values reach them all,
// each to the nearest step (at most half a step off); nothing when none does.
std::optional<long long> ScaleFor(const std::set<int>& parts, bool& exact) {
    // Asks whether every part has an 8-bit value that reaches it, and with exactly also whether
    // that value gives the part itself.
    const auto reached = [&](long long scale, bool exactly) {
        return std::all_of(parts.begin(), parts.end(), [&](int part) {
            const long long v = ValueFor(part, scale);
            return v >= kLeastValue && v <= kMostValue && (!exactly || Applied(v, scale) == part);
        });
    };
    // Only the scales that can serve are tried: below 16 * P / 129 the largest
    // pair P is beyond an 8-bit value; above 16 * q + 15 a value of 1 is
    // already more than the smallest q, which then has no exact value.
    long long largest = 0, smallest = kMostScale;
    // Zero parts are left out of smallest, as a value of 0 gives them at any scale.
    for (const int part : parts) {
        largest = std::max<long long>(largest, std::abs(part));
        if (part != 0) smallest = std::min<long long>(smallest, std::abs(part));
    }
    // For a single pair of 300 the search starts at 16 * 300 / 129 = 37. There 300 needs the value
    // 130, which is too large, 38 and 39 reach it only roughly, and 40 gives it exactly with 120.
    const long long least = std::max<long long>(kAdvanceParts, kAdvanceParts * largest / 129);
    // Exact scales are tried over their whole range before any rounded one, so a larger exact
    // scale is preferred to a smaller rough one. exact is written only when a scale is found.
    for (const bool exactly : {true, false})
        for (long long scale = least,
                       most = exactly ? std::min(kMostScale, kAdvanceParts * smallest + 15)
                                      : kMostScale;
             scale <= most; ++scale)
            if (reached(scale, exactly)) {
                exact = exactly;
                return scale;
            }
    return std::nullopt;
}

// Numbers as C, sixteen a line.
std::string Listed(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += std::string(i == 0        ? "    "
                            : i % 16 == 0 ? ",\n    "
                                          : ", ") +
                std::to_string(numbers[i]);
    return text + "\n";
}

// Glyphs whose kerning rows are the same, as lv_font_conv groups them: each
// glyph id to its class from 1, in order of first appearance.
template <typename Key>
std::map<int, int> ClassesOf(const std::map<int, Key>& rows, int& count) {
    // The row itself is the key, so two glyphs share a class only when their rows are equal entry
    // by entry, in the same order.
    std::map<Key, int> classOf;
    std::map<int, int> classes;
    for (const auto& [id, row] : rows) {
        // The new number is worked out before the insertion and is dropped when the row is already
        // known. Rows A, B, A give the classes 1, 2, 1 and a count of 2.
        const auto placed = classOf.emplace(row, static_cast<int>(classOf.size()) + 1);
        classes[id] = placed.first->second;
    }
    count = static_cast<int>(classOf.size());
    return classes;
}

// Rounds up to a multiple of 4: 34 becomes (34 + 3) / 4 * 4 = 36, and 36 stays as it is.
std::size_t Aligned4(std::size_t bytes) {
    return (bytes + 3) / 4 * 4;
}

}  // namespace

// Decides the form and all the numbers of the tables without writing C. ids maps each code to its
// glyph id from 1, and glyphs is the number of glyphs without the reserved 0. With no pairs, or
// with an error, the choice comes back before a scale is set.
LvglKerningChoice ChooseLvglKerning(const Kerning& kerning, const std::map<int, int>& ids,
                                    int glyphs, std::string& error) {
    LvglKerningChoice choice;
    std::vector<IdPair> pairs;
    std::set<int> parts;
    for (const auto& [pair, value] : kerning.Pairs()) {
        const auto left = ids.find(pair.first), right = ids.find(pair.second);
        // Pairs whose codes were not exported are dropped, and their values have no say in the
        // scale.
        if (left == ids.end() || right == ids.end()) continue;
        pairs.push_back({left->second, right->second, value});
        parts.insert(value);
    }
    if (pairs.empty()) return choice;
    // LVGL's search needs the list in this order. The grouping needs it too: rows and columns are
    // filled from it, and equal ones would not compare equal if their entries came in different
    // orders.
    std::sort(pairs.begin(), pairs.end(), [](const IdPair& a, const IdPair& b) {
        return std::tie(a.left, a.right) < std::tie(b.left, b.right);
    });
    const std::optional<long long> scale = ScaleFor(parts, choice.exact);
    if (!scale) {
        error = "no kern_scale reaches every pair's kerning (from " + DotsText(*parts.begin()) +
                " to " + DotsText(*parts.rbegin()) + " dots) in LVGL's 8-bit values";
        return choice;
    }
    choice.scale = static_cast<int>(*scale);

    // The byte sizes lv_font_conv weighs: a pair's ids and value against a
    // class a glyph each side and the table of values between classes.
    choice.wideIds = glyphs > 0xFF;
    // Ten pairs with 8-bit ids take 4 + 10 * 3 = 34 bytes, rounded up to 36.
    const std::size_t pairBytes = Aligned4(4 + pairs.size() * ((choice.wideIds ? 4 : 2) + 1));
    std::map<int, std::vector<std::pair<int, int>>> rows, columns;
    for (const IdPair& p : pairs) {
        rows[p.left].push_back({p.right, p.parts});
        columns[p.right].push_back({p.left, p.parts});
    }
    const std::map<int, int> leftClass = ClassesOf(rows, choice.lefts);
    const std::map<int, int> rightClass = ClassesOf(columns, choice.rights);
    // The class maps have an entry for each id from 0, hence glyphs + 1. For 95 glyphs and 3 x 4
    // classes this is 4 + 192 + 12 = 208 bytes.
    const std::size_t classBytes = Aligned4(4 + 2 * static_cast<std::size_t>(glyphs + 1) +
                                            static_cast<std::size_t>(choice.lefts) * choice.rights);
    // Classes need fewer than 255 on either side to be chosen, and at equal size they are
    // preferred to pairs.
    choice.classes =
        choice.lefts < kMostClasses && choice.rights < kMostClasses && classBytes <= pairBytes;
    choice.bytes = choice.classes ? classBytes : pairBytes;
    if (!choice.classes) {
        // The grouping has filled in both counts, which mean nothing for a list of pairs.
        choice.lefts = choice.rights = 0;
        for (const IdPair& p : pairs) {
            choice.pairIds.push_back(p.left);
            choice.pairIds.push_back(p.right);
            choice.pairValues.push_back(static_cast<int>(NearestValue(p.parts, *scale)));
        }
        return choice;
    }
    // Indexed by glyph id, 0 included. Glyphs that kern on one side only, or not at all, keep
    // class 0 in the map where they have no kerning.
    choice.leftClasses.assign(glyphs + 1, 0);
    choice.rightClasses.assign(glyphs + 1, 0);
    for (const auto& [id, c] : leftClass) choice.leftClasses[id] = c;
    for (const auto& [id, c] : rightClass) choice.rightClasses[id] = c;
    // Classes with no pair between them keep 0. Several pairs may write the same place, but with
    // the same value, since the members of a class have equal rows or columns.
    choice.classValues.assign(static_cast<std::size_t>(choice.lefts) * choice.rights, 0);
    for (const IdPair& p : pairs)
        choice.classValues[(leftClass.at(p.left) - 1) * choice.rights +
                           (rightClass.at(p.right) - 1)] =
            static_cast<int>(NearestValue(p.parts, *scale));
    return choice;
}

// Opens the rounding used here to other files, so that they need not repeat it.
int LvglKernParts(long long value, long long scale) {
    return static_cast<int>(Applied(value, scale));
}

// Prints what ChooseLvglKerning chose as C, and returns beside the text the reference, scale and
// form that ExportLvgl puts into the font's descriptor.
LvglKerningTables WriteLvglKerning(const Kerning& kerning, const std::map<int, int>& ids,
                                   int glyphs, std::string& error) {
    LvglKerningTables tables;
    const LvglKerningChoice choice = ChooseLvglKerning(kerning, ids, glyphs, error);
    // A scale of 0 means there is nothing to write: either no pair applies, or error says why none
    // could be scaled.
    if (choice.scale == 0) return tables;
    tables.scale = choice.scale;
    tables.exact = choice.exact;
    tables.classes = choice.classes;
    tables.bytes = choice.bytes;
    tables.text = "/*-----------------\n *    KERNING\n *----------------*/\n\n";
    if (!choice.classes) {
        const bool wide = choice.wideIds;
        tables.text += std::string("/*Pair left and right glyphs for kerning*/\nstatic const ") +
                       (wide ? "uint16_t" : "uint8_t") + " kern_pair_glyph_ids[] =\n{\n" +
                       Listed(choice.pairIds) +
                       "};\n\n/*Kerning between the respective left and right glyphs, "
                       "scaled by kern_scale*/\nstatic const int8_t kern_pair_values[] =\n{\n" +
                       Listed(choice.pairValues) +
                       "};\n\n/*Collect the kern pair's data in one place*/\n"
                       "static const lv_font_fmt_txt_kern_pair_t kern_pairs =\n{\n"
                       "    .glyph_ids = kern_pair_glyph_ids,\n    .values = kern_pair_values,\n"
                       "    .pair_cnt = " +
                       std::to_string(choice.pairValues.size()) +
                       ",\n    .glyph_ids_size = " + (wide ? "1" : "0") + "\n};\n\n";
        // This must name the structure printed just above, as the descriptor refers to it by this
        // text.
        tables.dsc = "&kern_pairs";
        return tables;
    }
    tables.text +=
        "/*Map glyph_ids to kern left classes*/\n"
        "static const uint8_t kern_left_class_mapping[] =\n{\n" +
        Listed(choice.leftClasses) +
        "};\n\n/*Map glyph_ids to kern right classes*/\n"
        "static const uint8_t kern_right_class_mapping[] =\n{\n" +
        Listed(choice.rightClasses) +
        "};\n\n/*Kern values between classes, scaled by kern_scale*/\n"
        "static const int8_t kern_class_values[] =\n{\n" +
        Listed(choice.classValues) +
        "};\n\n/*Collect the kern class' data in one place*/\n"
        "static const lv_font_fmt_txt_kern_classes_t kern_classes =\n{\n"
        "    .class_pair_values   = kern_class_values,\n"
        "    .left_class_mapping  = kern_left_class_mapping,\n"
        "    .right_class_mapping = kern_right_class_mapping,\n"
        "    .left_class_cnt      = " +
        std::to_string(choice.lefts) +
        ",\n    .right_class_cnt     = " + std::to_string(choice.rights) + ",\n};\n\n";
    tables.dsc = "&kern_classes";
    return tables;
}

// Finds the size by running the writer and discarding its text, so it follows the same choice
// between pairs and classes as an export. A font whose kerning cannot be scaled counts as 0 bytes.
std::size_t LvglKerningBytes(const UnicodeFont& font) {
    if (font.kerning.Empty()) return 0;
    // Numbers the glyphs from 1 in the font's own order, as if all of them were exported.
    std::map<int, int> ids;
    for (const auto& [code, glyph] : font.Glyphs())
        ids.emplace(code, static_cast<int>(ids.size()) + 1);
    std::string error;
    const LvglKerningTables tables =
        WriteLvglKerning(font.kerning, ids, static_cast<int>(ids.size()), error);
    return error.empty() ? tables.bytes : 0;
}

}  // namespace dotsmith
