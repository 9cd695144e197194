/*
 * Holds the font being edited and turns every change to it into undo steps and signals. What
 * depends on the kind of file goes to kind_, which is replaced when the document turns from an
 * image map into a font as it is or back. An image map's edits run on *font_ and are found by
 * comparing snapshots; a font as it is lives in glyphs_, where glyphs are compared one by one. In
 * both cases the edit runs first, then its step is pushed, then views are told. The file name and
 * clean mark are kept beside the stack, so steps that change the file carry them along.
 */
#include "FontDocument.h"

#include <algorithm>
#include <utility>

#include "fontmap/FontChange.h"
#include "imagemap/CodeList.h"
#include "ui/DocumentFiles.h"
#include "ui/EditSteps.h"
#include "ui/FileKinds.h"

namespace dotsmith::ui {

FontDocument::FontDocument(QObject* parent)
    : QObject(parent),
      font_(std::make_unique<FontMap>()),
      kind_(std::make_unique<ImageMapKind>(*this)) {
    // QUndoStack takes a limit only while it is empty, so this comes before any step.
    undoStack_.setUndoLimit(kUndoLimit);
    // Before any view hears: what was found from the glyphs is found again.
    const auto forget = [this] { kind_->Forget(); };
    // Qt calls slots in the order they were connected. Connected here in the constructor, these
    // run before those of any view, which could otherwise read glyphs found before the change.
    connect(this, &FontDocument::FontChanged, this, forget);
    connect(this, &FontDocument::GlyphChanged, this, forget);
    connect(this, &FontDocument::CellChanged, this, forget);
    draftTimer_.setSingleShot(true);
    draftTimer_.setInterval(kDraftViewsMs);
    connect(&draftTimer_, &QTimer::timeout, this, [this] {
        // Emptied before the signal, so cells reported while views are painting are gathered for
        // the next round.
        const QRect cells = std::exchange(draftCells_, QRect());
        // Opening another font drops the draft without stopping the timer, so a timeout can come
        // when there is no draft left to show.
        if (draft_) emit DraftChanged(CurrentCode(), cells);
    });
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &FontDocument::FileChanged);
}

FontDocument::~FontDocument() {
    undoStack_.disconnect(this);  // its clearing says nothing to a document that is going
}

DocumentKind FontDocument::Kind() const {
    return kind_->Id();
}

bool FontDocument::Allows(DocumentEdit edit) const {
    return kind_->Allows(edit);
}

const UnicodeFont& FontDocument::Glyphs() const {
    return kind_->Glyphs();
}

bool FontDocument::FlipCell(int column, int row) {
    return kind_->FlipCell(column, row);
}

// The change is found by comparing the font before and after, so edit need not say what it did.
// The stack calls the step's redo as it is pushed, when *font_ already holds the change.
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

// Unlike Edit, this tells the views even when nothing was recorded.
void FontDocument::EditChar(const QString& text, const std::function<void()>& edit) {
    Record(text, edit);
    emit GlyphChanged(font_->CurChar());
}

bool FontDocument::EditFile(const QString& text, const std::function<bool()>& edit) {
    // Read before the push, which moves the stack off its clean point. The new file's name is not
    // set here: AdoptFile or BelongTo gives it.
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
    // setClean reports only a change of the clean state; this also covers a new name on a stack
    // that was clean already.
    emit FileChanged();
}

// The clean mark and changedSinceSaved_ stay as they are, which sets this apart from AdoptFile.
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
    // The stack's index is that of the next step to redo. At index 3, redo crosses step 3 and undo
    // crosses step 2. The step and the state being left are both read before the move changes
    // them.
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
    return kind_->CurrentCode();
}

GlyphFrame FontDocument::CurrentFrame() const {
    return kind_->CurrentFrame();
}

void FontDocument::EditFrame(const QString& text, const std::function<void(GlyphFrame&)>& edit) {
    kind_->EditFrame(text, edit);
}

// Only the glyphs of codePoints are compared, so edit must keep to them: a change to any other
// glyph would be neither undone nor signalled. An empty optional stands for a code the font has no
// glyph for, which lets one step add, change or remove glyphs.
bool FontDocument::EditGlyphs(const QString& text, const std::vector<int>& codePoints,
                              const std::function<void(UnicodeFont&)>& edit) {
    GlyphsStep::Glyphs before, after;
    const auto glyphOf = [this](int codePoint) -> std::optional<PlacedGlyph> {
        const PlacedGlyph* glyph = glyphs_.Glyph(codePoint);
        return glyph ? std::optional<PlacedGlyph>(*glyph) : std::nullopt;
    };
    for (int codePoint : codePoints) before[codePoint] = glyphOf(codePoint);
    edit(glyphs_);
    // Unchanged glyphs leave before, and the rest get their new state in after, so both sides hold
    // the same codes. With 0x41 and 0x42 listed and only 0x42 changed, the step keeps 0x42 alone.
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
    // Taken now because after is moved into the step below, while the codes are still needed for
    // the signals.
    const std::vector<int> changed = [&] {
        std::vector<int> codes;
        for (const auto& entry : after) codes.push_back(entry.first);
        return codes;
    }();
    undoStack_.push(
        new GlyphsStep(text, glyphs_, std::move(before), std::move(after), [this](int codePoint) {
            kind_->Forget();
            changedSinceSaved_.insert(codePoint);
            emit GlyphChanged(codePoint);
        }));
    kind_->Forget();
    // All the codes are counted before the first signal, so a view that hears of one glyph already
    // finds the whole set.
    changedSinceSaved_.insert(changed.begin(), changed.end());
    for (int codePoint : changed) emit GlyphChanged(codePoint);
    return true;
}

bool FontDocument::ReplaceGlyphs(const QString& text, UnicodeFont font) {
    if (!Allows(DocumentEdit::Depth)) return false;
    if (font.depth == glyphs_.depth && font.Glyphs() == glyphs_.Glyphs()) return false;
    const auto shown = [this] {
        kind_->Forget();
        for (const auto& entry : glyphs_.Glyphs()) changedSinceSaved_.insert(entry.first);
        emit FontChanged();
    };
    // font is copied here rather than moved, because the step below keeps it as the side that redo
    // brings back.
    UnicodeFont before = std::exchange(glyphs_, font);
    // Both sides count as changed: undone, the glyphs still differ from a file saved between.
    for (const auto& entry : before.Glyphs()) changedSinceSaved_.insert(entry.first);
    undoStack_.push(new WholeFontStep(text, glyphs_, std::move(before), std::move(font), shown));
    shown();
    return true;
}

void FontDocument::OpenGlyphs(UnicodeFont font, DocumentKind kind, const QString& name,
                              std::optional<int> current) {
    // The steps belong to the glyphs about to be replaced; undone later, they would put old glyphs
    // into the new font.
    undoStack_.clear();
    glyphs_ = std::move(font);
    kind_ = std::make_unique<FontAsIsKind>(*this, kind);
    draft_.reset();
    const auto& glyphs = glyphs_.Glyphs();
    // The first letter when there is one: a font's first code is mostly a space.
    const auto letter = glyphs.lower_bound('A');
    // The code asked for wins if the font has it, then the first one from 'A' on, then the lowest.
    // A font of 0x20 and 0x61 opens at 0x61, one of digits only at 0x30, and an empty one at 'A',
    // which then has no glyph.
    codePoint_ = current && glyphs.count(*current) ? *current
                 : letter != glyphs.end()          ? letter->first
                 : glyphs.empty()                  ? 'A'
                                                   : glyphs.begin()->first;
    SetSelection(QRect());
    AdoptFile(name);
    emit FontChanged();
    emit CurrentChanged(codePoint_);
    emit GlyphsOpened();
}

// OpenGlyphs ends up clean with no changed glyphs, so both are set after it. resetClean forgets
// the clean point altogether: no undo makes the document clean again, only a save or another
// adopted file.
void FontDocument::OpenChangedGlyphs(UnicodeFont font, DocumentKind kind, const QString& name,
                                     int current, const std::set<int>& changed) {
    OpenGlyphs(std::move(font), kind, name, current);
    changedSinceSaved_ = changed;
    undoStack_.resetClean();
    emit FileChanged();
}

bool FontDocument::CloseGlyphs() {
    return kind_->LeaveForImageMap();
}

void FontDocument::BecomeImageMap() {
    undoStack_.clear();
    fileName_.clear();
    glyphs_ = UnicodeFont();
    // This destroys the kind object in force. A method of that object that leads here must not
    // touch its own members afterwards.
    kind_ = std::make_unique<ImageMapKind>(*this);
    draft_.reset();
    selection_ = QRect();
}

// The name in path picks the kind to write, while the kind in force does the writing, since it
// knows how to turn its own glyphs into the other.
FileResult FontDocument::Save(const QString& path) {
    const DocumentKind kind = KindOfFileName(path);
    return kind == DocumentKind::ImageMap ? kind_->SaveAsImageMap(path)
                                          : kind_->SaveAsFontAsIs(path, kind);
}

ImageMapFit FontDocument::FitImageMap() const {
    return kind_->FitImageMap();
}

RecoveryCopy FontDocument::CopyForRecovery() const {
    return kind_->CopyForRecovery();
}

void FontDocument::SelectCodePoint(int codePoint) {
    if (!Allows(DocumentEdit::AddGlyphs)) return;
    codePoint = std::clamp(codePoint, 0, kLastCodePoint);
    if (!glyphs_.Glyph(codePoint)) {
        EditGlyphs(QStringLiteral("Add %1").arg(QString::fromStdString(CodePointName(codePoint))),
                   {codePoint}, [&](UnicodeFont& font) {
                       PlacedGlyph empty;
                       empty.code = codePoint;
                       // codePoint_ is still the code being left, so the new glyph takes over its
                       // advance: after a glyph 8 wide it gets 8. When that code has no glyph, as
                       // in an empty font, the font's right reach serves instead.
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
    return NeighbourCode(-1);
}

GlyphFrame FontDocument::FrameOfCode(int code) const {
    return kind_->FrameOfCode(code, CurrentFrame());
}

// The binary search relies on ListedCodes being in ascending order. A code not listed and a listed
// one without dots on the frame both give nothing.
std::optional<int> FontDocument::TopRowOf(int code) const {
    const std::vector<int>& codes = ListedCodes();
    if (!std::binary_search(codes.begin(), codes.end(), code)) return std::nullopt;
    const GlyphFrame frame = FrameOfCode(code);
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (frame.Dot(column, row)) return row;
    return std::nullopt;
}

void FontDocument::SetAdvance(int advance) {
    if (!Allows(DocumentEdit::GlyphAdvance)) return;
    const int codePoint = codePoint_;
    advance = std::clamp(advance, 0, kLargestGlyphSide);
    EditGlyphs(tr("Advance"), {codePoint}, [&](UnicodeFont& font) {
        // The current code may have no glyph; it then gets an empty one that has only an advance.
        // Setting the advance a glyph already has leaves no step, as EditGlyphs finds no
        // difference.
        PlacedGlyph glyph = font.Glyph(codePoint) ? *font.Glyph(codePoint) : PlacedGlyph{};
        glyph.code = codePoint;
        glyph.advance = advance;
        font.SetGlyph(std::move(glyph));
    });
}

std::optional<int> FontDocument::NeighbourCode(int step) const {
    return NeighbourAmong(ListedCodes(), CurrentCode(), step);
}

const std::vector<int>& FontDocument::ListedCodes() const {
    return kind_->ListedCodes();
}

GlyphReach FontDocument::Reach() const {
    return kind_->Reach();
}

// The reference is good only while the draft lasts: EndDraft or opening another font ends it.
GlyphFrame& FontDocument::BeginDraft(const GlyphFrame& from) {
    draft_ = from;
    return *draft_;
}

void FontDocument::ShowDraft(const QRect& cells) {
    draftCells_ |= cells;
    // A running timer is not started again, or a steady drag would keep putting the views off.
    // Cells that come meanwhile join the rectangle: columns 2 and 5 of one row are reported as
    // columns 2 to 5.
    if (!draftTimer_.isActive()) draftTimer_.start();
}

// Drops the draft without recording anything; the edit itself has to go through EditFrame or the
// like. The draft is gone before the signal, so views that repaint find the glyph itself.
void FontDocument::EndDraft() {
    if (!draft_) return;
    draft_.reset();
    draftTimer_.stop();
    draftCells_ = QRect();
    emit DraftChanged(CurrentCode(), QRect());
}

}  // namespace dotsmith::ui
