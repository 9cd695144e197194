#include <algorithm>

#include "cli/Arguments.h"
#include "cli/CommandRuns.h"
#include "cli/Documents.h"
#include "fontmap/UnicodeFontText.h"
#include "formats/Formats.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMapBudget.h"

namespace dotsmith::cli {

int Info(QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    if (parser.positionalArguments().isEmpty()) return UsageError(err, "info: no FILE given");
    int result = 0;
    for (const QString& path : parser.positionalArguments()) {
        QString error;
        QString cutOff;
        const auto document = LoadDocument(path, error, &cutOff);
        if (!document) {
            Fail(err, path, error);
            result = kUnreadable;
            continue;
        }
        if (!document->imageMap) {
            out << path << ": " << QString::fromStdString(DescribeFont(document->font)) << "\n";
            continue;
        }
        const FontMap* font = document->imageMap.get();
        if (RefuseCutOff(parser, err, path, cutOff, false)) result = std::max(result, kFailure);
        const int bytes = DataBytes(*font);
        const int left = kBs2Eeprom - bytes;
        out << path << ": " << font->CharWidth() << " x " << font->CharHeight() << " dots, codes "
            << RangeOf(*font) << " ("
            << QString::fromStdString(CharacterCount(font->LastChar() - font->FirstChar() + 1))
            << "), " << BytesPerCharacter(*font) << " bytes a character, " << bytes
            << " DATA bytes; BS2: "
            << (left >= kBs2SmallestProgram
                    ? QStringLiteral("fits, %1 bytes left for the program").arg(left)
                : left >= 0 ? QStringLiteral("leaves %1 bytes, too few for any program (END "
                                             "alone takes %2)")
                                  .arg(left)
                                  .arg(kBs2SmallestProgram)
                            : QStringLiteral("does not fit: %1 bytes too many").arg(-left))
            << "\n";
        // What each firmware format takes, to choose the cheapest that fits.
        ExportRequest request;
        request.gfx.baselineRow = DefaultBaselineRow(*font, request.gfx.baselineWhy);
        const UnicodeFont whole =
            ImageMapToWrite(*font, RangeCodes(*font), request, Latin1ToUnicode);
        QStringList sizes{QStringLiteral("image map %1").arg(bytes)};
        for (const ExportFormat& format : ExportFormats()) {
            if (!format.size) continue;
            const auto size =
                format.unasked
                    ? format.size(ImageMapToWrite(*font, format.unasked(whole, Latin1ToUnicode),
                                                  request, Latin1ToUnicode),
                                  request)
                    : format.size(whole, request);
            sizes << QString::fromStdString(format.name) + " " +
                         (size ? QString::number(*size) : QStringLiteral("-"));
        }
        out << "    bytes in firmware: " << sizes.join(QStringLiteral(", ")) << "\n";
    }
    return result;
}

}  // namespace dotsmith::cli
