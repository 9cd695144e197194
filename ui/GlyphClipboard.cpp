#include "GlyphClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <string_view>

#include "imagemap/TextPicture.h"
#include "ui/DocumentAnswers.h"
#include "ui/GlyphCanvas.h"

namespace dotsmith::ui {

namespace {

void PutOnClipboard(const std::string& picture, int width, int height) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(picture));
    data->setData(GlyphClipboard::kGlyphMimeType,
                  QByteArray::fromStdString(std::to_string(width) + " " + std::to_string(height) +
                                            "\n" + picture));
    QGuiApplication::clipboard()->setMimeData(data);
}

// The picture on the clipboard: its exact form first, else its text.
std::optional<std::vector<std::string>> PictureOnClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    // The picture is looked for in the first bytes only, without a copy of the rest.
    const auto head = [](const QByteArray& bytes) {
        return std::string_view(bytes.constData(),
                                std::min<std::size_t>(bytes.size(), kLargestPastedText));
    };
    std::optional<std::vector<std::string>> picture;
    if (data->hasFormat(GlyphClipboard::kGlyphMimeType)) {
        // "width height", then the picture at exactly that size.
        const QByteArray bytes = data->data(GlyphClipboard::kGlyphMimeType);
        const std::string_view exact = head(bytes);
        const std::size_t lineEnd = exact.find('\n');
        if (lineEnd != std::string_view::npos) picture = ParsePicture(exact.substr(lineEnd + 1));
    }
    if (!picture && data->hasText()) {
        const QByteArray text = data->data(QStringLiteral("text/plain"));
        picture = ParsePicture(head(text));
    }
    return picture;
}

}  // namespace

void GlyphClipboard::Copy() {
    if (GlyphCanvas* selection = selection_()) {
        // The selected rows alone, as a picture without a code.
        std::string picture;
        const std::vector<std::string> rows = selection->SelectionRows();
        for (const std::string& row : rows) picture += row + "\n";
        PutOnClipboard(picture, static_cast<int>(rows.front().size()),
                       static_cast<int>(rows.size()));
        return;
    }
    const GlyphFrame frame = document_.CurrentFrame();
    PutOnClipboard(PictureOfCurrent(document_), frame.width, frame.height);
}

void GlyphClipboard::Cut() {
    Copy();
    if (GlyphCanvas* selection = selection_()) return selection->DeleteSelection();
    EditFromClear(document_, QStringLiteral("Cut"));
}

void GlyphClipboard::Paste() {
    const std::optional<std::vector<std::string>> picture = PictureOnClipboard();
    if (!picture) return;
    GlyphCanvas* selection = selection_();
    if (!selection) {
        EditFromClear(document_, QStringLiteral("Paste"),
                      [&](GlyphFrame& frame) { PlaceRowsAt(frame, *picture, 0, 0); });
        return;
    }
    // Over the selection, from its top-left corner, the rest kept.
    const QPoint at = selection->Selection().topLeft();
    document_.EditFrame(QStringLiteral("Paste"),
                        [&](GlyphFrame& frame) { PlaceRowsAt(frame, *picture, at.x(), at.y()); });
    selection->SelectPasted(*picture);
}

}  // namespace dotsmith::ui
