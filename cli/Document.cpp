#include "Document.h"

#include <QStringList>
#include <utility>

#include "cli/Arguments.h"
#include "fontexport/FontExport.h"
#include "formats/Formats.h"
#include "imagemap/CodeList.h"
#include "imagemap/FontDiff.h"
#include "imagemap/ImageMapBudget.h"
#include "imagemap/ImageMapFont.h"

namespace dotsmith::cli {

namespace {

// "bytes in firmware: c 1140, gfx 1012, ...": what each format that counts
// its tables takes of the font as it is, at its depth; a format of one bit a
// dot says that a grey font needs a threshold first.
QString FirmwareBytes(const UnicodeFont& font) {
    if (font.Size() == 0) return {};
    QStringList sizes;
    for (const ExportFormat& format : ExportFormats()) {
        if (!format.size) continue;
        QString figure = QStringLiteral("-");
        if (!format.grey && font.depth != 1) figure = QStringLiteral("needs --threshold");
        // Measured where the font lies: a copy of unifont is a hundred megabytes.
        else if (const auto size = format.size(font, ExportRequest{}))
            figure = QString::number(*size);
        sizes << QString::fromStdString(format.name) + " " + figure;
    }
    return "\n    bytes in firmware: " + sizes.join(QStringLiteral(", "));
}

}  // namespace

Document::Document(UnicodeFont font, DocumentKind kind) : font(std::move(font)), kind_(kind) {}

Document::Document(std::unique_ptr<FontMap> imageMap)
    : font(ImageMapFont(*imageMap)), imageMap_(std::move(imageMap)) {}

void Document::ImageMapEdited() {
    if (imageMap_) font = ImageMapFont(*imageMap_);
}

QString Document::Figures() const {
    if (!imageMap_) return QString::fromStdString(DescribeFont(font)) + FirmwareBytes(font);
    const FontMap& map = *imageMap_;
    const int bytes = DataBytes(map);
    const int left = kBs2Eeprom - bytes;
    QString text;
    QTextStream out(&text);
    out << map.CharWidth() << " x " << map.CharHeight() << " dots, codes " << RangeOf(map) << " ("
        << QString::fromStdString(CharacterCount(map.LastChar() - map.FirstChar() + 1)) << "), "
        << BytesPerCharacter(map) << " bytes a character, " << bytes << " DATA bytes; BS2: "
        << (left >= kBs2SmallestProgram
                ? QStringLiteral("fits, %1 bytes left for the program").arg(left)
            : left >= 0 ? QStringLiteral("leaves %1 bytes, too few for any program (END "
                                         "alone takes %2)")
                              .arg(left)
                              .arg(kBs2SmallestProgram)
                        : QStringLiteral("does not fit: %1 bytes too many").arg(-left))
        << "\n";
    // What each firmware format takes, to choose the cheapest that fits: as
    // the export without options writes it.
    QStringList sizes{QStringLiteral("image map %1").arg(bytes)};
    for (const ExportFormat& format : ExportFormats()) {
        if (!format.size) continue;
        ExportChoices choices;
        choices.format = format.name;
        // An image map's glyphs come of its store.
        const auto size = ExportSize(choices, {}, imageMap_.get());
        sizes << QString::fromStdString(format.name) + " " +
                     (size ? QString::number(*size) : QStringLiteral("-"));
    }
    out << "    bytes in firmware: " << sizes.join(QStringLiteral(", "));
    out.flush();
    return text;
}

bool Document::Diff(const Document& other, const TextSink& write) const {
    if (imageMap_ && other.imageMap_) {
        const std::string text = DiffFonts(*imageMap_, *other.imageMap_);
        if (!text.empty()) write(text);
        return !text.empty();
    }
    return DiffGlyphs(font, other.font, write);
}

}  // namespace dotsmith::cli
