// A small kerned LVGL font in the form lv_font_conv writes: the letters of
// kKernedText, advances in sixteenths of a dot that are often no whole dots,
// and kerning as pairs of glyph ids or as classes (one a kerned glyph each
// side), scaled by a kern_scale other than 16 so that LVGL's rounding down
// shows.
#pragma once

#include <string>
#include <vector>

namespace dotsmith::testing {

// A text whose width kerning changes, as LVGL's own tests of kerning use.
inline const char* const kKernedText = "AVATAR To Yo, LT \"Wa\" P. F. y.";

// Ids are places in KernedGlyphs() counted from 1, so {5, 11, -20} draws V closer to A. The value
// is printed into an int8_t array and has to fit one. LVGL multiplies it by kern_scale and divides
// by 16, rounding down: at a scale of 17, -20 becomes -340 / 16 = -21.25, so -22 sixteenths of a
// dot.
struct KernedPair {
    int left, right, value;  // glyph ids; the 8-bit value before kern_scale
};

// The font's glyphs by id from 1: its character and adv_w.
inline const std::vector<std::pair<char, int>>& KernedGlyphs() {
    // The characters must ascend, since LVGL searches the list made from them by halves. The space
    // must stay first, because KernedLvglFont writes its entry by hand. A glyph put in between
    // shifts the ids after it, and KernedPairs() must follow.
    static const std::vector<std::pair<char, int>> glyphs = {
        {' ', 56},  {'"', 77},  {',', 45},  {'.', 43},  {'A', 152}, {'F', 130},
        {'L', 121}, {'P', 141}, {'R', 147}, {'T', 133}, {'V', 149}, {'W', 205},
        {'Y', 139}, {'a', 124}, {'o', 129}, {'y', 116}};
    return glyphs;
}

// In LVGL's search order: left id, then right id.
inline const std::vector<KernedPair>& KernedPairs() {
    // LVGL searches the pairs by halves too, so one out of order could be missed in the pair form.
    // R (id 9) and the space (id 1) are in no pair and show glyphs left unkerned.
    static const std::vector<KernedPair> pairs = {
        {2, 12, 4},    {5, 10, -18},  {5, 11, -20}, {5, 13, -21}, {6, 4, -38},   {7, 10, -30},
        {8, 3, -41},   {8, 4, -43},   {10, 4, -25}, {10, 5, -17}, {10, 15, -33}, {11, 5, -19},
        {12, 14, -11}, {13, 15, -27}, {14, 2, -5},  {16, 4, -22}};
    return pairs;
}

// Returns C source in which each array stands before the struct that points to it. Both forms
// carry the same pairs, so a text should measure alike in either. The scale is only written out as
// kern_scale; the values stay unscaled.
inline std::string KernedLvglFont(bool classes, int scale) {
    const auto& glyphs = KernedGlyphs();
    const int count = static_cast<int>(glyphs.size());
    std::string text =
        "#include \"lvgl/lvgl.h\"\n\n"
        "static LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {\n";
    for (int i = 1; i < count; ++i) text += "    0xb4,\n";  // 2 x 3 dots; the space has none
    // Neither id 0 nor the space has a box, so both can give bitmap_index 0 without reading a bit.
    // The 56 here repeats the advance in KernedGlyphs() and must change with it.
    text +=
        "};\n\nstatic const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {\n"
        "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0} "
        "/* id = 0 reserved */,\n"
        "    {.bitmap_index = 0, .adv_w = 56, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0}";
    // Six dots at one bit each fit one byte, so the index goes up by one a glyph, starting after
    // the space: A, at i = 4, has byte 3 and id 5.
    for (int i = 1; i < count; ++i)
        text += ",\n    {.bitmap_index = " + std::to_string(i - 1) +
                ", .adv_w = " + std::to_string(glyphs[i].second) +
                ", .box_w = 2, .box_h = 3, .ofs_x = 0, .ofs_y = 0}";
    text += "\n};\n\nstatic const uint16_t unicode_list_0[] = {\n    ";
    // Codes are offsets from range_start: A is 65 - 32 = 33. The last, y, is 89, which
    // range_length = 90 just covers. LVGL adds the place in this list to glyph_id_start, so A at
    // place 4 gets id 5.
    for (int i = 0; i < count; ++i)
        text += std::string(i ? ", " : "") + std::to_string(glyphs[i].first - ' ');
    text +=
        "\n};\n\nstatic const lv_font_fmt_txt_cmap_t cmaps[] =\n{\n    {\n"
        "        .range_start = 32, .range_length = 90, .glyph_id_start = 1,\n"
        "        .unicode_list = unicode_list_0, .glyph_id_ofs_list = NULL, .list_length = " +
        std::to_string(count) + ", .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY\n    }\n};\n\n";
    const auto& pairs = KernedPairs();
    if (!classes) {
        text += "static const uint8_t kern_pair_glyph_ids[] =\n{\n";
        for (std::size_t i = 0; i < pairs.size(); ++i)
            text += std::string(i ? ",\n" : "") + "    " + std::to_string(pairs[i].left) + ", " +
                    std::to_string(pairs[i].right);
        text += "\n};\n\nstatic const int8_t kern_pair_values[] =\n{\n    ";
        for (std::size_t i = 0; i < pairs.size(); ++i)
            text += std::string(i ? ", " : "") + std::to_string(pairs[i].value);
        // pair_cnt counts pairs, not ids, of which there are twice as many. A glyph_ids_size of 0
        // tells LVGL that the ids are bytes, as the array above declares them.
        text +=
            "\n};\n\nstatic const lv_font_fmt_txt_kern_pair_t kern_pairs =\n{\n"
            "    .glyph_ids = kern_pair_glyph_ids,\n    .values = kern_pair_values,\n"
            "    .pair_cnt = " +
            std::to_string(pairs.size()) + ",\n    .glyph_ids_size = 0\n};\n\n";
    } else {
        // A class for each glyph kerned on that side, numbered in id order.
        std::vector<int> left(count + 1, 0), right(count + 1, 0);
        // The vectors are indexed by glyph id, hence count + 1 with slot 0 unused. This pass only
        // marks the kerned glyphs; the next turns marks into numbers from 1, leaving 0 for no
        // class. A, the second glyph kerned on the left, becomes left class 2.
        for (const KernedPair& p : pairs) left[p.left] = right[p.right] = 1;
        int lefts = 0, rights = 0;
        for (int id = 1; id <= count; ++id) {
            if (left[id]) left[id] = ++lefts;
            if (right[id]) right[id] = ++rights;
        }
        std::vector<int> values(static_cast<std::size_t>(lefts * rights), 0);
        // One row a left class, one column a right class. A before V is left class 2 and right
        // class 6 of 10, so -20 goes to (2 - 1) * 10 + 6 - 1 = 15. Pairs not listed stay 0, and as
        // no two glyphs share a class, none gains kerning that the pair form lacks.
        for (const KernedPair& p : pairs)
            values[(left[p.left] - 1) * rights + right[p.right] - 1] = p.value;
        // Breaks the line before every twelfth number after the first: the 17 entries of a mapping
        // come out as 12 and 5.
        const auto listed = [](const std::vector<int>& numbers) {
            std::string list;
            for (std::size_t i = 0; i < numbers.size(); ++i)
                list += std::string(i == 0   ? "    "
                                    : i % 12 ? ", "
                                             : ",\n    ") +
                        std::to_string(numbers[i]);
            return list;
        };
        text += "static const uint8_t kern_left_class_mapping[] =\n{\n" + listed(left) +
                "\n};\n\nstatic const uint8_t kern_right_class_mapping[] =\n{\n" + listed(right) +
                "\n};\n\nstatic const int8_t kern_class_values[] =\n{\n" + listed(values) +
                "\n};\n\nstatic const lv_font_fmt_txt_kern_classes_t kern_classes =\n{\n"
                "    .class_pair_values   = kern_class_values,\n"
                "    .left_class_mapping  = kern_left_class_mapping,\n"
                "    .right_class_mapping = kern_right_class_mapping,\n"
                "    .left_class_cnt      = " +
                std::to_string(lefts) + ",\n    .right_class_cnt     = " + std::to_string(rights) +
                ",\n};\n\n";
    }
    // kern_dsc is an untyped pointer, and LVGL reads it as classes or pairs by the kern_classes
    // flag, so the two choices must agree. The cache exists only in LVGL 8, hence the guards.
    return text +
           "#if LVGL_VERSION_MAJOR == 8\nstatic  lv_font_fmt_txt_glyph_cache_t cache;\n#endif\n\n"
           "static const lv_font_fmt_txt_dsc_t font_dsc = {\n"
           "    .glyph_bitmap = glyph_bitmap,\n    .glyph_dsc = glyph_dsc,\n    .cmaps = cmaps,\n"
           "    .kern_dsc = " +
           (classes ? "&kern_classes" : "&kern_pairs") +
           ",\n    .kern_scale = " + std::to_string(scale) +
           ",\n    .cmap_num = 1,\n    .bpp = 1,\n    .kern_classes = " + (classes ? "1" : "0") +
           ",\n    .bitmap_format = 0,\n#if LVGL_VERSION_MAJOR == 8\n    .cache = &cache\n#endif\n"
           "};\n\nconst lv_font_t font = {\n"
           "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
           "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n"
           "    .line_height = 4,\n    .base_line = 1,\n    .subpx = LV_FONT_SUBPX_NONE,\n"
           "    .underline_position = -1,\n    .underline_thickness = 1,\n"
           "    .dsc = &font_dsc,\n};\n";
}

}  // namespace dotsmith::testing
