#include "BdfRewrite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "fontmap/FontDepth.h"
#include "formats/bdf/BdfFineMetrics.h"
#include "formats/bdf/BdfGlyphText.h"
#include "formats/bdf/BdfParse.h"

namespace dotsmith {

namespace {

// A glyph of the file, where its text lies and whether the font still has it
// as it was.
struct KeptGlyph {
    int code = -1;  // -1: no code, kept as it is
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool same = false;
    // Its DWIDTH; 16 bits keep a glyph 16 bytes, as a file of a million
    // glyphs needs.
    std::int16_t advance = 0;
};
static_assert(kLargestGlyphSide <= INT16_MAX, "a DWIDTH the reader takes fits 16 bits");
static_assert(sizeof(KeptGlyph) == 16, "what a glyph of a kept file costs while it is written");

// Rows up from the baseline and columns from the origin: what a box covers.
struct Extent {
    long long left = 0, right = 0, bottom = 0, top = 0;  // top and right one past
    bool empty = true;

    void Add(long long x, long long y, long long width, long long height) {
        if (width <= 0 || height <= 0) return;
        if (empty) {
            *this = {x, x + width, y, y + height, false};
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x + width);
        bottom = std::min(bottom, y);
        top = std::max(top, y + height);
    }
    bool Within(const Extent& outer) const {
        return empty || (!outer.empty && left >= outer.left && right <= outer.right &&
                         bottom >= outer.bottom && top <= outer.top);
    }
};

void AddGlyph(Extent& extent, const PlacedGlyph& g) {
    extent.Add(g.x, -(g.top + g.height - 1), g.width, g.height);
}

std::string_view LineEnd(std::string_view text, const BdfLine& line) {
    const std::string_view end =
        text.substr(line.begin + line.text.size(), line.next - line.begin - line.text.size());
    return end.empty() ? std::string_view("\n") : end;
}

// The line after its first words, with the blank before them: the rest of
// "DWIDTH 8 0" once "DWIDTH 8" is restated.
std::string_view AfterWords(std::string_view line, int words) {
    const BdfWord last = NthWord(line, words - 1);
    return last.text.empty() ? std::string_view() : line.substr(last.column - 1 + last.text.size());
}

// Text with some of its lines replaced and lines put before others, in the
// order of their places.
class Edits {
public:
    explicit Edits(std::string_view text) : text_(text) {}
    void Replace(const BdfLine& line, std::string content) {
        edits_.push_back({line.begin, line.begin + line.text.size(), std::move(content)});
    }
    void Replace(std::size_t begin, std::size_t end, std::string content) {
        edits_.push_back({begin, end, std::move(content)});
    }
    void Insert(std::size_t at, std::string content) {
        edits_.push_back({at, at, std::move(content)});
    }
    // The text from begin to end with the edits that lie in it.
    void Append(std::string& out, std::size_t begin, std::size_t end) {
        std::stable_sort(edits_.begin(), edits_.end(),
                         [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
        std::size_t at = begin;
        for (const Edit& edit : edits_) {
            if (edit.begin < begin || edit.end > end) continue;
            out.append(text_.substr(at, edit.begin - at));
            out += edit.content;
            at = edit.end;
        }
        out.append(text_.substr(at, end - at));
    }

private:
    struct Edit {
        std::size_t begin, end;
        std::string content;
    };
    std::string_view text_;
    std::vector<Edit> edits_;
};

long long Swidth(const BdfHeader& header, const UnicodeFont& font, int advance) {
    if (header.pointSize > 0 && header.resolutionX > 0)
        return std::llround(advance * 72000.0 /
                            (static_cast<double>(header.pointSize) * header.resolutionX));
    return advance * 1000LL / std::max(1, font.ascent + font.descent);
}

// A changed glyph's text: its own lines, with its metrics and rows restated.
void AppendChanged(std::string& out, std::string_view text, const BdfRecord& record,
                   const PlacedGlyph& g, const BdfHeader& header, const UnicodeFont& font) {
    Edits edits(text);
    const PlacedGlyph& was = record.glyph;
    const std::string_view end = LineEnd(text, record.bitmap ? *record.bitmap
                                               : record.bbx  ? *record.bbx
                                                             : BdfLine{});
    if (g.advance != was.advance) {
        if (record.dwidth)
            edits.Replace(*record.dwidth, "DWIDTH " + std::to_string(g.advance) +
                                              std::string(AfterWords(record.dwidth->text, 2)));
        else
            edits.Insert(record.bbx ? record.bbx->begin : record.rowsEnd,
                         "DWIDTH " + std::to_string(g.advance) + " 0" + std::string(end));
        if (record.swidth) {
            // In the file's own proportion, where the glyph had an advance.
            const auto before = BdfNumber(NthWord(record.swidth->text, 1).text);
            const long long swidth =
                before && was.advance != 0
                    ? std::llround(static_cast<double>(*before) * g.advance / was.advance)
                    : Swidth(header, font, g.advance);
            edits.Replace(*record.swidth, "SWIDTH " + std::to_string(swidth) +
                                              std::string(AfterWords(record.swidth->text, 2)));
        }
    }
    const bool boxChanged = !g.SameBox(was) || !record.bbx;
    std::string rows;
    AppendBdfRows(rows, g, font.depth, end, record.lowerCaseRows);
    if (record.bbx && boxChanged) edits.Replace(*record.bbx, BdfBoxLine(g));
    if (record.bitmap) {
        // An empty glyph's rows (of a box 0 wide, say) are its own.
        if (!(g.Empty() && was.Empty()))
            edits.Replace(record.bitmap->next, record.rowsEnd, std::move(rows));
    } else if (!g.Empty()) {  // an empty glyph may go without its BITMAP
        std::string added = (record.bbx ? "" : BdfBoxLine(g) + std::string(end)) + "BITMAP" +
                            std::string(end) + rows;
        edits.Insert(record.rowsEnd, std::move(added));
    }
    edits.Append(out, record.begin, record.end);
}

// A font at another depth than its file's: where the header states a depth
// (STARTFONT 2.3, SIZE's fourth number, BITS_PER_PIXEL), it states the
// font's; a grey font's file that stated none gains them, BITS_PER_PIXEL
// among the properties added.
void RestateDepth(Edits& edits, const BdfHeader& header, int depth, std::string& properties,
                  long long& propertiesAdded, std::string_view end) {
    const bool grey = depth != 1;
    if (grey && header.startLine && NthWord(header.startLine->text, 1).text != "2.3")
        edits.Replace(*header.startLine, "STARTFONT 2.3");
    if (header.sizeLine) {
        const BdfLine& size = *header.sizeLine;
        if (header.depthColumn != 0) {
            const BdfWord stated = NthWord(size.text, 4);
            edits.Replace(size.begin + stated.column - 1,
                          size.begin + stated.column - 1 + stated.text.size(),
                          std::to_string(depth));
        } else if (grey) {
            const BdfWord third = NthWord(size.text, 3);
            edits.Insert(size.begin + third.column - 1 + third.text.size(),
                         " " + std::to_string(depth));
        }
    }
    const std::string bits = "BITS_PER_PIXEL " + std::to_string(depth);
    if (header.bitsLine) {
        edits.Replace(*header.bitsLine, bits);
    } else if (grey) {
        properties += bits + std::string(end);
        ++propertiesAdded;
    }
}

}  // namespace

std::optional<std::string> RewriteKeptBdf(const UnicodeFont& font) {
    if (!font.source) return std::nullopt;
    const std::string_view text = font.source->text;
    if (text.size() > UINT32_MAX) return std::nullopt;
    std::vector<KeptGlyph> kept;
    // By their place in kept; the rows kept only of a glyph without a code.
    std::map<std::size_t, BdfRecord> changed;
    Extent unencoded;
    bool inOrder = true;
    int lastCode = -1;
    // The file's depth, once read, where the font has another: every glyph's
    // rows are restated at the font's, those without a code (which the font
    // does not hold) rounded to it.
    std::optional<int> otherDepth;
    const auto read = [&] {
        kept.clear();
        changed.clear();
        unencoded = Extent();
        inOrder = true;
        lastCode = -1;
        return ParseBdf(text, [&](BdfRecord& record) -> std::string {
            KeptGlyph glyph{record.encoded ? record.glyph.code : -1,
                            static_cast<std::uint32_t>(record.begin),
                            static_cast<std::uint32_t>(record.end), true,
                            static_cast<std::int16_t>(record.glyph.advance)};
            if (record.encoded) {
                inOrder = inOrder && record.glyph.code > lastCode;
                lastCode = record.glyph.code;
                const PlacedGlyph* now = font.Glyph(record.glyph.code);
                // A finer advance is stated in the header, with the kerning.
                if (now) record.glyph.fineAdvance = now->fineAdvance;
                glyph.same = !otherDepth && now && *now == record.glyph;
                if (now && !glyph.same) {
                    record.glyph.dots.clear();
                    changed.emplace(kept.size(), std::move(record));
                }
            } else {
                AddGlyph(unencoded, record.glyph);
                if (otherDepth) {
                    for (std::uint8_t& dot : record.glyph.dots)
                        dot = static_cast<std::uint8_t>(LevelAtDepth(dot, *otherDepth, font.depth));
                    glyph.same = false;
                    changed.emplace(kept.size(), std::move(record));
                }
            }
            kept.push_back(glyph);
            return "";
        });
    };
    BdfParse parse = read();
    if (!parse.error.empty()) return std::nullopt;
    if (parse.header.depth != font.depth) {
        otherDepth = parse.header.depth;
        parse = read();
    }
    const BdfHeader& header = parse.header;

    std::vector<int> fileCodes;
    fileCodes.reserve(kept.size());
    long long withoutCode = 0;
    bool allSame = true;
    for (const KeptGlyph& glyph : kept) {
        if (glyph.code < 0) {
            ++withoutCode;
            continue;
        }
        fileCodes.push_back(glyph.code);
        allSame = allSame && glyph.same;
    }
    std::sort(fileCodes.begin(), fileCodes.end());
    std::vector<const PlacedGlyph*> added;
    for (const auto& [codePoint, g] : font.Glyphs())
        if (!std::binary_search(fileCodes.begin(), fileCodes.end(), codePoint)) added.push_back(&g);
    const bool glyphsSame = allSame && added.empty() && fileCodes.size() == font.Size();
    const FontLine line = BdfFontLine(header);
    // What the file states as the reader takes it: an advance only where its
    // glyph's DWIDTH is the advance rounded.
    BdfFineMetrics stated = parse.metrics;
    for (const KeptGlyph& glyph : kept) {
        const auto advance = stated.advances.find(glyph.code);
        if (advance != stated.advances.end() && WholeDots(advance->second) != glyph.advance)
            stated.advances.erase(advance);
    }
    for (auto advance = stated.advances.begin(); advance != stated.advances.end();)
        advance = std::binary_search(fileCodes.begin(), fileCodes.end(), advance->first)
                      ? std::next(advance)
                      : stated.advances.erase(advance);
    const BdfFineMetrics metrics = FineMetricsOf(font);
    const bool metricsSame = metrics == stated;
    if (glyphsSame && metricsSame && !otherDepth && font.name == header.name &&
        font.ascent == line.ascent && font.descent == line.descent)
        return std::string(text);

    Edits edits(text);
    const std::string_view end = LineEnd(text, [&] {
        BdfLines lines(text);
        BdfLine first;
        lines.Next(first);
        return first;
    }());
    if (font.name != header.name && header.fontLine)
        edits.Replace(*header.fontLine, "FONT " + font.name);
    if (!glyphsSame) {
        Extent extent = unencoded;
        for (const auto& [codePoint, g] : font.Glyphs()) AddGlyph(extent, g);
        Extent declared;
        if (header.box)
            declared = {header.box->x, header.box->x + header.box->width, header.box->y,
                        header.box->y + header.box->height, false};
        if (!extent.Within(declared)) {
            if (!declared.empty) {
                extent.Add(declared.left, declared.bottom, declared.right - declared.left,
                           declared.top - declared.bottom);
            }
            const std::string box =
                "FONTBOUNDINGBOX " + std::to_string(extent.right - extent.left) + " " +
                std::to_string(extent.top - extent.bottom) + " " + std::to_string(extent.left) +
                " " + std::to_string(extent.bottom);
            if (header.boxLine)
                edits.Replace(*header.boxLine, box);
            else
                edits.Insert(
                    header.propertiesLine ? header.propertiesLine->begin : header.glyphsBegin,
                    box + std::string(end));
        }
    }
    const long long count = withoutCode + static_cast<long long>(font.Size());
    if (count != header.chars) {
        if (header.charsLine)
            edits.Replace(*header.charsLine, "CHARS " + std::to_string(count));
        else
            edits.Insert(header.glyphsBegin, "CHARS " + std::to_string(count) + std::string(end));
    }
    // The line: restated where the file states it, added where it did not
    // and the font's differs from what the file's box gave.
    std::string properties;
    long long propertiesAdded = 0;
    const auto restate = [&](const char* name, const std::optional<BdfLine>& stated, int value,
                             int read) {
        if (value == read) return;
        const std::string property = std::string(name) + " " + std::to_string(value);
        if (stated) return edits.Replace(*stated, property);
        properties += property + std::string(end);
        ++propertiesAdded;
    };
    restate("FONT_ASCENT", header.ascentLine, font.ascent, line.ascent);
    restate("FONT_DESCENT", header.descentLine, font.descent, line.descent);
    if (otherDepth) RestateDepth(edits, header, font.depth, properties, propertiesAdded, end);
    if (propertiesAdded) {
        if (header.endPropertiesLine && header.propertiesLine) {
            edits.Insert(header.endPropertiesLine->begin, properties);
            edits.Replace(*header.propertiesLine,
                          "STARTPROPERTIES " + std::to_string(header.properties + propertiesAdded));
        } else {
            edits.Insert(header.charsLine ? header.charsLine->begin : header.glyphsBegin,
                         "STARTPROPERTIES " + std::to_string(propertiesAdded) + std::string(end) +
                             properties + "ENDPROPERTIES" + std::string(end));
        }
    }

    if (!metricsSame) {
        for (const auto& [begin, next] : parse.metricsLines) edits.Replace(begin, next, "");
        edits.Insert(header.glyphsBegin, BdfFineMetricsText(metrics, end));
    }

    std::string out;
    out.reserve(text.size() + added.size() * 64);
    edits.Append(out, 0, header.glyphsBegin);
    std::size_t next = 0;  // the next added glyph
    const auto addUpTo = [&](int code) {
        for (; next < added.size() && (code < 0 || added[next]->code < code); ++next)
            AppendBdfGlyph(out, *added[next], font.depth,
                           Swidth(header, font, added[next]->advance), end);
    };
    std::size_t at = header.glyphsBegin;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const KeptGlyph& glyph = kept[i];
        out.append(text.substr(at, glyph.begin - at));  // comments between glyphs
        at = glyph.end;
        if (glyph.code < 0) {
            if (glyph.same)
                out.append(text.substr(glyph.begin, glyph.end - glyph.begin));
            else
                AppendChanged(out, text, changed.at(i), changed.at(i).glyph, header, font);
            continue;
        }
        if (inOrder) addUpTo(glyph.code);
        const PlacedGlyph* now = font.Glyph(glyph.code);
        if (!now) continue;  // removed
        if (glyph.same)
            out.append(text.substr(glyph.begin, glyph.end - glyph.begin));
        else
            AppendChanged(out, text, changed.at(i), *now, header, font);
    }
    out.append(text.substr(at, parse.endFont - at));
    addUpTo(-1);
    out.append(text.substr(parse.endFont));
    return out;
}

}  // namespace dotsmith
