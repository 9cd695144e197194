#include "BdfRewrite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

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

// The bits a pixel the file's SIZE states, read from its header alone: a
// glyph kept as it was is kept only at the depth its rows are packed at.
int StatedDepth(std::string_view text) {
    BdfLines lines(text);
    BdfLine line;
    while (lines.Next(line)) {
        const std::string_view key = WordAt(line.text).text;
        if (key == "STARTCHAR" || key == "ENDFONT") break;
        if (key != "SIZE") continue;
        const auto bits = BdfNumber(NthWord(line.text, 4).text);
        return bits && IsDepth(static_cast<int>(*bits)) ? static_cast<int>(*bits) : 1;
    }
    return 1;
}

}  // namespace

std::optional<std::string> RewriteKeptBdf(const UnicodeFont& font) {
    if (!font.source) return std::nullopt;
    const std::string_view text = font.source->text;
    if (text.size() > UINT32_MAX) return std::nullopt;
    std::vector<KeptGlyph> kept;
    std::map<std::size_t, BdfRecord> changed;  // by their place in kept; rows not kept
    Extent unencoded;
    bool inOrder = true;
    int lastCode = -1;
    // A font moved to another depth restates every glyph's rows.
    const bool depthChanged = StatedDepth(text) != font.depth;
    bool withoutCodes = false;
    const BdfParse parse = ParseBdf(text, [&](BdfRecord& record) -> std::string {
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
            glyph.same = !depthChanged && now && *now == record.glyph;
            if (now && !glyph.same) {
                record.glyph.dots.clear();
                changed.emplace(kept.size(), std::move(record));
            }
        } else {
            AddGlyph(unencoded, record.glyph);
            withoutCodes = true;
        }
        kept.push_back(glyph);
        return "";
    });
    if (!parse.error.empty()) return std::nullopt;
    const BdfHeader& header = parse.header;
    // A glyph without a code is kept as the file has it, its rows packed at the
    // file's depth: a font of another is written anew, without them.
    if (header.depth != font.depth && withoutCodes) return std::nullopt;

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
    if (glyphsSame && metricsSame && !depthChanged && font.name == header.name &&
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
    long long propertiesRemoved = 0;
    if (depthChanged) {
        // A greymap states its depth where BDF 2.3 does: the version, SIZE's
        // fourth number and BITS_PER_PIXEL; a font of one bit in none of them.
        const bool grey = font.depth != 1;
        if (header.startLine)
            edits.Replace(*header.startLine, grey ? "STARTFONT 2.3" : "STARTFONT 2.1");
        if (header.sizeLine) {
            std::string size = "SIZE";
            for (int word = 1; word <= 3; ++word)
                size += " " + std::string(NthWord(header.sizeLine->text, word).text);
            edits.Replace(*header.sizeLine, size + (grey ? " " + std::to_string(font.depth) : ""));
        }
        const std::string property = "BITS_PER_PIXEL " + std::to_string(font.depth);
        if (header.bitsPerPixelLine && grey) {
            edits.Replace(*header.bitsPerPixelLine, property);
        } else if (header.bitsPerPixelLine) {
            edits.Replace(header.bitsPerPixelLine->begin, header.bitsPerPixelLine->next, "");
            ++propertiesRemoved;
        } else if (grey) {
            properties += property + std::string(end);
            ++propertiesAdded;
        }
    }
    if (propertiesRemoved && !propertiesAdded && header.propertiesLine)
        edits.Replace(*header.propertiesLine,
                      "STARTPROPERTIES " + std::to_string(header.properties - propertiesRemoved));
    if (propertiesAdded) {
        if (header.endPropertiesLine && header.propertiesLine) {
            edits.Insert(header.endPropertiesLine->begin, properties);
            edits.Replace(*header.propertiesLine,
                          "STARTPROPERTIES " + std::to_string(header.properties + propertiesAdded -
                                                              propertiesRemoved));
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
            out.append(text.substr(glyph.begin, glyph.end - glyph.begin));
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
