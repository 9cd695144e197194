#include "Accents.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "fontimport/AccentHabits.h"
#include "fontimport/TextCodes.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

// The spacing forms of each combining mark a font draws its accents with,
// and the accent drawn for a font that has none ('#' a dot), at the size
// of a 6 x 13 font's, grown with the letter.
struct Accent {
    int mark;
    std::vector<int> spacing;
    std::vector<const char*> drawn;
};
const Accent kAccents[] = {
    {0x300, {0x60, 0x2CB}, {"#.", ".#"}},           // grave `
    {0x301, {0xB4, 0x2CA}, {".#", "#."}},           // acute ´
    {0x302, {0x5E, 0x2C6}, {".#.", "#.#"}},         // circumflex ^
    {0x303, {0x7E, 0x2DC}, {".#.#", "#.#."}},       // tilde ~
    {0x304, {0xAF, 0x2C9}, {"###"}},                // macron ¯
    {0x306, {0x2D8}, {"#..#", ".##."}},             // breve ˘
    {0x307, {0x2D9}, {"#"}},                        // dot above ˙
    {0x308, {0xA8}, {"#.#"}},                       // diaeresis ¨
    {0x30A, {0x2DA, 0xB0}, {".#.", "#.#", ".#."}},  // ring above ˚, °
    {0x30B, {0x2DD}, {".#.#", "#.#."}},             // double acute ˝
    {0x30C, {0x2C7}, {"#.#", ".#."}},               // caron ˇ
    {0x327, {0xB8}, {".#", "##"}},                  // cedilla ¸
    {0x328, {0x2DB}, {"#.", ".#"}},                 // ogonek ˛
};

// The letter's height in dots for which an accent is drawn at one dot a dot.
constexpr int kDrawnAccentLetterHeight = 9;

// The glyph the font draws the mark with: of its spacing forms, the one its
// own accented letters show, else the first; else the mark's own. ASCII's ^
// and ~ come last, as many fonts draw them as symbols (a tilde at mid-line,
// three rows tall) beside the accents' own ˆ and ˜.
const PlacedGlyph* AccentGlyph(const UnicodeFont& font, int mark, const LearntHabits& habits) {
    std::vector<const PlacedGlyph*> forms;
    for (const bool symbol : {false, true})
        for (const Accent& accent : kAccents)
            if (accent.mark == mark)
                for (const int spacing : accent.spacing)
                    if ((spacing == '^' || spacing == '~') == symbol && Inked(font.Glyph(spacing)))
                        forms.push_back(font.Glyph(spacing));
    if (!forms.empty()) return MostDrawn(habits, mark, forms);
    return Inked(font.Glyph(mark)) ? font.Glyph(mark) : nullptr;
}

// The accent drawn for mark, each dot scale x scale dots; nothing for a mark with no drawing.
std::optional<PlacedGlyph> DrawnAccent(int mark, int scale) {
    for (const Accent& accent : kAccents) {
        if (accent.mark != mark) continue;
        PlacedGlyph glyph;
        glyph.code = accent.spacing.front();
        glyph.height = static_cast<int>(accent.drawn.size()) * scale;
        glyph.width = static_cast<int>(std::string(accent.drawn.front()).size()) * scale;
        glyph.top = -glyph.height;
        glyph.advance = glyph.width + 1;
        glyph.dots.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                glyph.dots[row * glyph.width + column] =
                    accent.drawn[row / scale][column / scale] == '#' ? 1 : 0;
        return glyph;
    }
    return std::nullopt;
}

// Whether the font has a glyph, empty or not, that could draw the mark.
bool HasAnyForm(const UnicodeFont& font, int mark) {
    for (const Accent& accent : kAccents)
        if (accent.mark == mark)
            for (const int spacing : accent.spacing)
                if (font.Glyph(spacing)) return true;
    return font.Glyph(mark) != nullptr;
}

std::string AccentNames(int mark) {
    std::string names;
    for (const Accent& accent : kAccents)
        if (accent.mark == mark)
            for (const int spacing : accent.spacing) names += CodePointName(spacing) + ", ";
    return names + CodePointName(mark);
}

// Why a letter lacks its parts: its base missing or empty, else its accent.
std::string WhyLacking(const UnicodeFont& font, int base, int mark) {
    const PlacedGlyph* baseGlyph = font.Glyph(base);
    if (!baseGlyph) return "the font has no glyph for " + CodePointName(base);
    if (!Inked(baseGlyph)) return "the glyph of " + CodePointName(base) + " is empty";
    return std::string("the font has no glyph ") + (HasAnyForm(font, mark) ? "with dots " : "") +
           "for " + AccentNames(mark);
}

}  // namespace

int BaseOf(const UnicodeFont& font, const LetterParts& parts) {
    if (parts.place == MarkPlace::Above && (parts.base == 'i' || parts.base == 'j')) {
        const int dotless = parts.base == 'i' ? 0x131 : 0x237;
        if (Inked(font.Glyph(dotless))) return dotless;
    }
    return parts.base;
}

std::optional<LetterParts> PartsOf(int codePoint) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString parts;
    if (U_FAILURE(status) || !nfd->getRawDecomposition(codePoint, parts) ||
        parts.countChar32() != 2)
        return std::nullopt;
    const UChar32 base = parts.char32At(0);
    const UChar32 mark = parts.char32At(parts.moveIndex32(0, 1));
    const int combining = u_getCombiningClass(mark);
    if (u_getCombiningClass(base) != 0 || combining == 0) return std::nullopt;
    // Classes 230 and up stand above the letter; those below it, below.
    return LetterParts{base, mark, combining >= 230 ? MarkPlace::Above : MarkPlace::Below};
}

namespace {

// One character built into composed, or named in composed.lacking; one that
// Unicode gives no parts goes to unparted when given, else to lacking when asked.
void ComposeLetter(UnicodeFont& font, int codePoint, bool asked, AccentSource source,
                   const LearntHabits& habits, Composed& composed, CodeSpans* unparted) {
    if (Inked(font.Glyph(codePoint))) return;
    const std::optional<LetterParts> parts = PartsOf(codePoint);
    if (!parts) {
        if (unparted)
            unparted->Add(codePoint);
        else if (asked)
            composed.lacking.push_back({codePoint, "Unicode gives it no letter and mark"});
        return;
    }
    const int base = BaseOf(font, *parts);
    const PlacedGlyph* baseGlyph = font.Glyph(base);
    const PlacedGlyph* accent = AccentGlyph(font, parts->mark, habits);
    std::optional<PlacedGlyph> drawn;
    if (!accent && Inked(baseGlyph) && source == AccentSource::FontOrDrawn) {
        drawn = DrawnAccent(parts->mark, std::max(1, baseGlyph->height / kDrawnAccentLetterHeight));
        if (drawn) accent = &*drawn;
    }
    if (!Inked(baseGlyph) || !accent) {
        composed.lacking.push_back({codePoint, WhyLacking(font, base, parts->mark)});
        return;
    }
    std::string why;
    auto glyph = ComposeGlyph(font, codePoint, *baseGlyph, *accent, parts->place, why,
                              HabitFor(habits, *baseGlyph));
    if (glyph) why = font.SetGlyph(std::move(*glyph));
    if (!why.empty()) {
        composed.lacking.push_back({codePoint, why});
        return;
    }
    composed.built.push_back({codePoint, base, accent->code, drawn.has_value()});
}

// Every character Unicode decomposes canonically, a superset of those PartsOf
// gives parts: a few thousand, in some hundreds of spans.
CodeSpans Decomposed() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeSet set(icu::UnicodeString(u"[:Decomposition_Type=Canonical:]"), status);
    CodeSpans spans;
    if (U_FAILURE(status)) return CodeSpans{{0, kLastCodePoint}};  // every one is tried
    for (int32_t i = 0; i < set.getRangeCount(); ++i)
        spans.Add(set.getRangeStart(i), set.getRangeEnd(i));
    return spans;
}

}  // namespace

Composed ComposeLetters(UnicodeFont& font, const std::vector<int>& codePoints, bool asked,
                        AccentSource source) {
    const LearntHabits habits = HabitsOf(font);
    Composed composed;
    for (const int codePoint : codePoints)
        ComposeLetter(font, codePoint, asked, source, habits, composed, nullptr);
    return composed;
}

Composed ComposeSpans(UnicodeFont& font, const CodeSpans& codePoints, bool asked,
                      AccentSource source) {
    static const CodeSpans decomposed = Decomposed();
    // Only the characters that decompose are visited: a span of a million
    // costs the few thousand it holds.
    const CodeSpans tried = codePoints.Without(codePoints.Without(decomposed));
    const LearntHabits habits = HabitsOf(font);
    Composed composed;
    for (const CodeSpans::Span& span : tried.Spans())
        for (int codePoint = span.first; codePoint <= span.last; ++codePoint)
            ComposeLetter(font, codePoint, asked, source, habits, composed, &composed.unparted);
    if (!asked) {
        composed.unparted = CodeSpans();
        return composed;
    }
    // Those that do not, bar the glyphs the font has with dots, have no parts either.
    CodeSpans inked;
    for (const CodeSpans::Span& span : codePoints.Spans())
        for (auto it = font.Glyphs().lower_bound(span.first);
             it != font.Glyphs().end() && it->first <= span.last; ++it)
            if (Inked(&it->second)) inked.Add(it->first);
    composed.unparted.Add(codePoints.Without(decomposed).Without(inked));
    return composed;
}

namespace {

// A built glyph into the image map at code, on baselineRow; false, and the
// code as it was, when a dot falls outside the cell.
bool PlaceInCell(const PlacedGlyph& glyph, int baselineRow, int code, FontMap& font) {
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column) {
            if (!glyph.Dot(column, row)) continue;
            const int x = glyph.x + column, y = baselineRow + glyph.top + row;
            if (x < 0 || y < 0 || x >= font.CharWidth() || y >= font.CharHeight()) return false;
        }
    font.ClearCode(code);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (glyph.Dot(column, row))
                font.SetCell(code, glyph.x + column, baselineRow + glyph.top + row, 1);
    return true;
}

}  // namespace

Composed ComposeInImageMap(FontMap& font, const std::vector<int>& codes, const CodePage& page,
                           int baselineRow, bool asked, AccentSource source) {
    UnicodeFont glyphs = FromFontMap(font, RangeCodes(font), baselineRow, page.ToUnicode());
    std::vector<int> characters;
    for (const int code : codes)
        if (font.InRange(code))
            if (const auto character = page.Character(code)) characters.push_back(*character);
    const Composed made = ComposeLetters(glyphs, characters, asked, source);
    Composed composed;
    composed.lacking = made.lacking;
    for (const BuiltLetter& letter : made.built) {
        if (PlaceInCell(*glyphs.Glyph(letter.codePoint), baselineRow, *page.Code(letter.codePoint),
                        font))
            composed.built.push_back(letter);
        else
            composed.lacking.push_back({letter.codePoint, "it does not fit the cell"});
    }
    return composed;
}

std::string DescribeBuilt(const BuiltLetter& letter) {
    return Utf8(static_cast<std::uint32_t>(letter.codePoint)) + " from " +
           Utf8(static_cast<std::uint32_t>(letter.base)) + " + " +
           (letter.drawnAccent ? "a drawn " : "") + Utf8(static_cast<std::uint32_t>(letter.accent));
}

}  // namespace dotsmith
