#include "EditorWindows.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

#include "ui/DocumentAnswers.h"
#include "ui/FontWindow.h"
#include "ui/GlyphEditor.h"
#include "ui/KeyList.h"
#include "ui/toolkit/Form.h"

namespace dotsmith::ui {

namespace {

void BringForward(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

FontWindow* EditorWindows::ShowFontWindow() {
    if (!fontWindow_) {
        fontWindow_ = new FontWindow(document_, &editor_);
        FontDocument* document = &document_;
        FontWindow* window = fontWindow_;
        QObject::connect(document, &FontDocument::CellChanged, window,
                         [window](int code) { window->ShowGlyph(code); });
        QObject::connect(document, &FontDocument::GlyphChanged, window, &FontWindow::ShowGlyph);
        QObject::connect(document, &FontDocument::FontChanged, window, &FontWindow::ShowFont);
        QObject::connect(document, &FontDocument::CurrentChanged, window, &FontWindow::ShowCurrent);
        QObject::connect(document, &FontDocument::DraftChanged, window, &FontWindow::ShowDraft);
        QObject::connect(window, &FontWindow::CodeChosen, window,
                         [document](int code) { MakeCurrent(*document, code); });
        QObject::connect(window, &FontWindow::CodeOpened, window, [this, document](int code) {
            MakeCurrent(*document, code);
            ShowGlyphEditor();
        });
        // Undo and redo are the font's whatever control has the focus; the
        // sample text keeps its other keys (its clipboard's, say).
        for (QWidget* control : fontWindow_->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control))
                actions_.LeaveKeysTo(*control, {QStringLiteral("undo"), QStringLiteral("redo")});
        PlaceBeside(*fontWindow_, editor_);
    }
    BringForward(*fontWindow_);
    return fontWindow_;
}

KeyListWindow* EditorWindows::ShowKeyList() {
    if (!keyList_) {
        keyList_ = new KeyListWindow(keyTable_(), &editor_);
        PlaceBeside(*keyList_, editor_);
    }
    BringForward(*keyList_);
    return keyList_;
}

GlyphEditor* EditorWindows::ShowGlyphEditor() {
    const bool first = !glyphEditor_;
    if (first) {
        glyphEditor_ = new GlyphEditor(document_, actions_, question_);
        glyphEditor_->setParent(&editor_, glyphEditor_->windowFlags());
        PlaceBeside(*glyphEditor_, editor_);
    }
    glyphEditor_->show();
    if (first) glyphEditor_->ZoomToFit();  // the cells in use fill the window
    glyphEditor_->raise();
    glyphEditor_->activateWindow();
    glyphEditor_->Canvas->setFocus();
    return glyphEditor_;
}

GlyphCanvas* EditorWindows::ActiveSelection() const {
    if (!glyphEditor_ || !glyphEditor_->isActiveWindow()) return nullptr;
    return glyphEditor_->Canvas->Selection().isEmpty() ? nullptr : glyphEditor_->Canvas;
}

}  // namespace dotsmith::ui
