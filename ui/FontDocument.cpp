#include "FontDocument.h"

#include "fontmap/FontChange.h"
#include "ui/EditSteps.h"

namespace dotsmith::ui {

FontDocument::FontDocument(QObject* parent) : QObject(parent), font_(std::make_unique<FontMap>()) {
    undoStack_.setUndoLimit(kUndoLimit);
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &FontDocument::FileChanged);
}

FontDocument::~FontDocument() {
    undoStack_.disconnect(this);  // its clearing says nothing to a document that is going
}

bool FontDocument::FlipCell(int column, int row) {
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

}  // namespace dotsmith::ui
