#include "FontDocument.h"

#include <algorithm>
#include <utility>

#include "fontmap/FontChange.h"
#include "formats/gfx/GfxExport.h"
#include "ui/EditSteps.h"

namespace dotsmith::ui {

FontDocument::FontDocument(QObject* parent) : QObject(parent), font_(std::make_unique<FontMap>()) {
    undoStack_.setUndoLimit(kUndoLimit);
    draftTimer_.setSingleShot(true);
    draftTimer_.setInterval(kDraftViewsMs);
    connect(&draftTimer_, &QTimer::timeout, this, [this] {
        const QRect cells = std::exchange(draftCells_, QRect());
        if (draft_) emit DraftChanged(CurrentCode(), cells);
    });
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &FontDocument::FileChanged);
}

FontDocument::~FontDocument() {
    undoStack_.disconnect(this);  // its clearing says nothing to a document that is going
}

bool FontDocument::FlipCell(int column, int row) {
    if (HoldsGlyphs()) {
        if (!CurrentFrame().Contains(column, row)) return false;
        EditFrame(tr("Flip"),
                  [&](GlyphFrame& frame) { frame.Set(column, row, !frame.Dot(column, row)); });
        return true;
    }
    if (!font_->ToggleCell(column, row)) return false;
    const int code = font_->CurChar();
    undoStack_.push(new FlipCellStep(
        *font_, code, column, row,
        [this, code](int column, int row) { emit CellChanged(code, column, row); },
        [this] { emit FontChanged(); }));
    emit CellChanged(code, column, row);
    return true;
}

bool FontDocument::Record(const QString& text, const std::function<void()>& edit) {
    const FontSnapshot before(*font_);
    edit();
    FontChange change(before, *font_);
    if (change.Empty()) return false;
    undoStack_.push(
        new FontChangeStep(text, *font_, std::move(change), [this] { emit FontChanged(); }));
    return true;
}

void FontDocument::Edit(const QString& text, const std::function<void()>& edit) {
    if (Record(text, edit)) emit FontChanged();
}

void FontDocument::EditChar(const QString& text, const std::function<void()>& edit) {
    Record(text, edit);
    emit GlyphChanged(font_->CurChar());
}

bool FontDocument::EditFile(const QString& text, const std::function<bool()>& edit) {
    const FileState before{fileName_, undoStack_.isClean()};
    const FontSnapshot snapshot(*font_);
    if (!edit()) return false;
    // Pushed even when the font is the same: the file it belongs to changes.
    undoStack_.push(new FileChangeStep(
        text, *font_, FontChange(snapshot, *font_), [this] { emit FontChanged(); }, before));
    emit FontChanged();
    return true;
}

int FontDocument::SelectCode(int code) {
    const int selected = font_->SelectChar(code);
    emit CurrentChanged(selected);
    return selected;
}

void FontDocument::AdoptFile(const QString& name) {
    fileName_ = name;
    changedSinceSaved_.clear();
    undoStack_.setClean();
    emit FileChanged();
}

void FontDocument::BelongTo(const QString& name) {
    fileName_ = name;
    emit FileChanged();
}

void FontDocument::Undo() {
    Step(false);
}

void FontDocument::Redo() {
    Step(true);
}

void FontDocument::Step(bool forward) {
    if (!(forward ? undoStack_.canRedo() : undoStack_.canUndo())) return;
    const int crossed = forward ? undoStack_.index() : undoStack_.index() - 1;
    const auto* fileStep = dynamic_cast<const FileChangeStep*>(undoStack_.command(crossed));
    const FileState leaving{fileName_, undoStack_.isClean()};
    if (forward)
        undoStack_.redo();
    else
        undoStack_.undo();
    if (!fileStep) return;
    const FileState reached = fileStep->Cross(forward, leaving);
    fileName_ = reached.name;
    // QUndoStack marks only the current index clean: a clean point elsewhere is
    // forgotten, and the font then counts as modified, which asks before losing it.
    if (reached.clean)
        undoStack_.setClean();
    else
        undoStack_.resetClean();
    emit FileChanged();
}

void FontDocument::SetSelection(const QRect& cells) {
    if (cells == selection_) return;
    selection_ = cells;
    emit SelectionChanged();
}

int FontDocument::CurrentCode() const {
    return HoldsGlyphs() ? codePoint_ : font_->CurChar();
}

GlyphFrame FontDocument::CurrentFrame() const {
    if (HoldsGlyphs()) return FrameOf(glyphs_, codePoint_);
    std::string why;
    return FrameOf(*font_, font_->CurChar(), DefaultBaselineRow(*font_, why));
}

void FontDocument::EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit) {
    GlyphFrame frame = CurrentFrame();
    if (!HoldsGlyphs()) {
        EditChar(text, [&] {
            edit(frame);
            StoreFrame(frame, *font_, font_->CurChar());
        });
        return;
    }
    const int codePoint = codePoint_;
    EditGlyphs(text, {codePoint}, [&](UnicodeFont& font) {
        edit(frame);
        font.SetGlyph(GlyphOfFrame(frame, codePoint, font.Glyph(codePoint)));
    });
}

bool FontDocument::EditGlyphs(const QString& text, const std::vector<int>& codePoints,
                              const std::function<void(UnicodeFont&)>& edit) {
    GlyphsStep::Glyphs before, after;
    const auto glyphOf = [this](int codePoint) -> std::optional<PlacedGlyph> {
        const PlacedGlyph* glyph = glyphs_.Glyph(codePoint);
        return glyph ? std::optional<PlacedGlyph>(*glyph) : std::nullopt;
    };
    for (int codePoint : codePoints) before[codePoint] = glyphOf(codePoint);
    edit(glyphs_);
    for (auto each = before.begin(); each != before.end();) {
        std::optional<PlacedGlyph> now = glyphOf(each->first);
        const bool same =
            now.has_value() == each->second.has_value() && (!now || *now == *each->second);
        if (same) {
            each = before.erase(each);
            continue;
        }
        after[each->first] = std::move(now);
        ++each;
    }
    if (before.empty()) return false;
    const std::vector<int> changed = [&] {
        std::vector<int> codes;
        for (const auto& entry : after) codes.push_back(entry.first);
        return codes;
    }();
    undoStack_.push(
        new GlyphsStep(text, glyphs_, std::move(before), std::move(after), [this](int codePoint) {
            ForgetListing();
            changedSinceSaved_.insert(codePoint);
            emit GlyphChanged(codePoint);
        }));
    ForgetListing();
    changedSinceSaved_.insert(changed.begin(), changed.end());
    for (int codePoint : changed) emit GlyphChanged(codePoint);
    return true;
}

void FontDocument::OpenGlyphs(UnicodeFont font, DocumentKind kind, const QString& name,
                              std::optional<int> current) {
    undoStack_.clear();
    glyphs_ = std::move(font);
    kind_ = kind;
    draft_.reset();
    ForgetListing();
    const auto& glyphs = glyphs_.Glyphs();
    // The first letter when there is one: a font's first code is mostly a space.
    const auto letter = glyphs.lower_bound('A');
    codePoint_ = current && glyphs.count(*current) ? *current
                 : letter != glyphs.end()          ? letter->first
                 : glyphs.empty()                  ? 'A'
                                                   : glyphs.begin()->first;
    SetSelection(QRect());
    AdoptFile(name);
    emit FontChanged();
    emit CurrentChanged(codePoint_);
}

void FontDocument::OpenChangedGlyphs(UnicodeFont font, DocumentKind kind, const QString& name,
                                     int current, const std::set<int>& changed) {
    OpenGlyphs(std::move(font), kind, name, current);
    changedSinceSaved_ = changed;
    undoStack_.resetClean();
    emit FileChanged();
}

bool FontDocument::CloseGlyphs() {
    if (!HoldsGlyphs()) return false;
    undoStack_.clear();
    fileName_.clear();
    glyphs_ = UnicodeFont();
    kind_ = DocumentKind::ImageMap;
    draft_.reset();
    ForgetListing();
    selection_ = QRect();
    return true;
}

void FontDocument::SelectCodePoint(int codePoint) {
    if (!HoldsGlyphs()) return;
    codePoint = std::clamp(codePoint, 0, kLastCodePoint);
    if (!glyphs_.Glyph(codePoint)) {
        EditGlyphs(QStringLiteral("Add %1").arg(QString::fromStdString(CodePointName(codePoint))),
                   {codePoint}, [&](UnicodeFont& font) {
                       PlacedGlyph empty;
                       empty.code = codePoint;
                       const PlacedGlyph* shown = font.Glyph(codePoint_);
                       empty.advance = shown ? shown->advance : ReachOf(font).right;
                       font.SetGlyph(std::move(empty));
                   });
    }
    codePoint_ = codePoint;
    SetSelection(QRect());
    emit CurrentChanged(codePoint_);
}

std::optional<int> FontDocument::PreviousCode() const {
    if (HoldsGlyphs()) return NeighbourCode(-1);
    if (font_->CurChar() <= font_->FirstChar()) return std::nullopt;
    return font_->CurChar() - 1;
}

GlyphFrame FontDocument::FrameOfCode(int code) const {
    GlyphFrame current = CurrentFrame();
    if (!HoldsGlyphs()) {
        if (!InCodeRange(code)) return GlyphFrame(current.width, current.height);
        return FrameOf(*font_, code, current.baselineRow);
    }
    const GlyphFrame other = FrameOf(glyphs_, code);
    ClearFrame(current);
    for (int row = 0; row < other.height; ++row)
        for (int column = 0; column < other.width; ++column)
            if (other.Dot(column, row))
                current.Set(column - other.originColumn + current.originColumn,
                            row - other.baselineRow + current.baselineRow, true);
    return current;
}

std::optional<int> FontDocument::TopRowOf(int code) const {
    if (HoldsGlyphs() && !glyphs_.Glyph(code)) return std::nullopt;
    if (!HoldsGlyphs() && !font_->InRange(code)) return std::nullopt;
    const GlyphFrame frame = FrameOfCode(code);
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (frame.Dot(column, row)) return row;
    return std::nullopt;
}

void FontDocument::SetAdvance(int advance) {
    if (!HoldsGlyphs()) return;
    const int codePoint = codePoint_;
    advance = std::clamp(advance, 0, kLargestGlyphSide);
    EditGlyphs(tr("Advance"), {codePoint}, [&](UnicodeFont& font) {
        PlacedGlyph glyph = font.Glyph(codePoint) ? *font.Glyph(codePoint) : PlacedGlyph{};
        glyph.code = codePoint;
        glyph.advance = advance;
        font.SetGlyph(std::move(glyph));
    });
}

std::optional<int> FontDocument::NeighbourCode(int step) const {
    const auto& glyphs = glyphs_.Glyphs();
    if (step > 0) {
        const auto next = glyphs.upper_bound(codePoint_);
        if (next == glyphs.end()) return std::nullopt;
        return next->first;
    }
    const auto here = glyphs.lower_bound(codePoint_);
    if (here == glyphs.begin()) return std::nullopt;
    return std::prev(here)->first;
}

const std::vector<int>& FontDocument::ListedCodes() const {
    if (!HoldsGlyphs()) {
        listed_.clear();
        for (int code = font_->FirstChar(); code <= font_->LastChar(); ++code)
            listed_.push_back(code);
        return listed_;
    }
    if (listed_.empty() && glyphs_.Size() > 0) {
        listed_.reserve(glyphs_.Size());
        for (const auto& entry : glyphs_.Glyphs()) listed_.push_back(entry.first);
    }
    return listed_;
}

GlyphReach FontDocument::Reach() const {
    if (!reach_) reach_ = ReachOf(glyphs_);
    return *reach_;
}

GlyphFrame& FontDocument::BeginDraft(const GlyphFrame& from) {
    draft_ = from;
    return *draft_;
}

void FontDocument::ShowDraft(const QRect& cells) {
    draftCells_ |= cells;
    if (!draftTimer_.isActive()) draftTimer_.start();
}

void FontDocument::EndDraft() {
    if (!draft_) return;
    draft_.reset();
    draftTimer_.stop();
    draftCells_ = QRect();
    emit DraftChanged(CurrentCode(), QRect());
}

}  // namespace dotsmith::ui
