#include "AccentHabits.h"

#include <algorithm>
#include <string>
#include <utility>

#include "fontimport/Accents.h"

namespace dotsmith {

bool Inked(const PlacedGlyph* glyph) {
    return glyph && glyph->Inked();
}

namespace {

// The rows of a glyph that hold dots, from the cursor's row.
std::vector<int> InkedRows(const PlacedGlyph& glyph) {
    std::vector<int> rows;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.Dot(column, row)) {
                rows.push_back(glyph.top + row);
                break;
            }
    return rows;
}

// The glyph's dots on rows first to last (from the cursor's row), cropped to them.
std::vector<std::string> DotsOf(const PlacedGlyph& glyph, int first, int last) {
    int left = glyph.width, right = -1;
    for (int y = first; y <= last; ++y)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.Dot(column, y - glyph.top)) {
                left = std::min(left, column);
                right = std::max(right, column);
            }
    std::vector<std::string> rows;
    for (int y = first; y <= last; ++y) {
        std::string row;
        for (int column = left; column <= right; ++column)
            row += glyph.Dot(column, y - glyph.top) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The key that most letters counted give.
int MostCounted(const std::map<int, int>& counts) {
    int most = 0, key = 0;
    for (const auto& [value, letters] : counts)
        if (letters > most) {
            most = letters;
            key = value;
        }
    return key;
}

}  // namespace

LearntHabits HabitsOf(const UnicodeFont& font) {
    LearntHabits habits;
    std::map<int, int> gaps;  // clear rows to how many letters keep them
    // Over bases of one top row: the accents' top rows, how many letters, and
    // how many of them their designer drew shorter than the base.
    struct Tops {
        std::map<int, int> rows;
        int letters = 0, pressed = 0;
    };
    std::map<int, Tops> tops;  // by the base's top row
    for (const auto& [first, last] : {std::pair{0xC0, 0x24F}, std::pair{0x1E00, 0x1EFF}})
        for (auto it = font.Glyphs().lower_bound(first);
             it != font.Glyphs().end() && it->first <= last; ++it) {
            const auto parts = PartsOf(it->first);
            if (!parts || parts->place != MarkPlace::Above || PartsOf(parts->base)) continue;
            const PlacedGlyph* base = font.Glyph(BaseOf(font, *parts));
            if (!Inked(base) || !Inked(&it->second)) continue;
            const std::vector<int> rows = InkedRows(it->second), baseRows = InkedRows(*base);
            if (rows.back() != baseRows.back()) continue;
            // The accent is the first run of rows with dots; the rows after it, up to
            // the next with dots, are clear.
            std::size_t run = 1;
            while (run < rows.size() && rows[run] == rows[run - 1] + 1) ++run;
            const bool clear = run < rows.size();
            ++gaps[clear ? rows[run] - rows[run - 1] - 1 : 0];
            if (clear)
                habits.drawn[parts->mark].push_back(
                    DotsOf(it->second, rows.front(), rows[run - 1]));
            // Letters drawn shorter than their base, under an accent clear of
            // it, show a row their designer would not go past. A base of two
            // parts (a dotted j, where the font has no dotless one) shows nothing.
            const bool whole =
                baseRows.back() - baseRows.front() + 1 == static_cast<int>(baseRows.size());
            if (!whole) continue;
            Tops& over = tops[baseRows.front()];
            ++over.rows[rows.front()];
            ++over.letters;
            over.pressed += clear && rows[run] > baseRows.front();
            habits.highestRow = std::min(habits.highestRow.value_or(rows.front()), rows.front());
        }
    if (!gaps.empty()) habits.gap = MostCounted(gaps);
    // Where most were drawn shorter, the row most reach is the line's top for accents.
    for (const auto& [baseTop, over] : tops)
        if (2 * over.pressed >= over.letters) habits.topRows[baseTop] = MostCounted(over.rows);
    return habits;
}

AccentHabit HabitFor(const LearntHabits& habits, const PlacedGlyph& base) {
    AccentHabit habit;
    habit.gap = habits.gap;
    habit.highestRow = habits.highestRow;
    const std::vector<int> rows = InkedRows(base);
    if (const auto it = habits.topRows.find(rows.front()); it != habits.topRows.end())
        habit.topRow = it->second;
    return habit;
}

const PlacedGlyph* MostDrawn(const LearntHabits& habits, int mark,
                             const std::vector<const PlacedGlyph*>& forms) {
    if (forms.empty()) return nullptr;
    const auto drawn = habits.drawn.find(mark);
    if (drawn == habits.drawn.end()) return forms.front();
    const PlacedGlyph* chosen = forms.front();
    long most = 0;
    for (const PlacedGlyph* form : forms) {
        const std::vector<int> rows = InkedRows(*form);
        const auto dots = DotsOf(*form, rows.front(), rows.back());
        const long letters = std::count(drawn->second.begin(), drawn->second.end(), dots);
        if (letters > most) {
            most = letters;
            chosen = form;
        }
    }
    return chosen;
}

}  // namespace dotsmith
