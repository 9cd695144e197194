/*
 * Carries out opening, saving, starting anew, importing and recovering on one document, with a
 * message box for what goes wrong. Open, SaveTo, Import and the recovery itself run inside
 * Guarded, which turns anything thrown into a warning and a refused result. The extension of a
 * name decides between the way for an image map and the way for a font as it is. What is read goes
 * into an object on the side and reaches the document as one edit or one replacement. A recovery
 * also settles the copy it found, by Keep or Forget, before it hands back the code to show.
 */
#include "FileHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <exception>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "fileio/ImageMapFile.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"
#include "ui/DocumentFiles.h"
#include "ui/ImportOptionsDialog.h"

namespace dotsmith::ui {

namespace {

// What the user can do in the editor about a font an image map cannot hold.
QString WayIntoAnImageMap(Misfit misfit) {
    // Opens the advice for NoCode and TooLarge alone; a grey font gets no such advice, since
    // importing it would not give it whole dots.
    const QString start = QStringLiteral(
        "To keep some of its characters as an image map, start one (Ctrl+N) and import this "
        "font into it (Ctrl+I), choosing there ");
    // NoGlyph and None leave the switch for the last return. With no default label, a compiler
    // that warns about unhandled enum values can point here when a Misfit is added.
    switch (misfit) {
        case Misfit::NoCode:
            return start + QStringLiteral("the characters and a code page that has them.");
        case Misfit::TooLarge:
            return start + QStringLiteral("fewer characters, or the current cell to clip them.");
        case Misfit::Grey:
            return QStringLiteral("Keep the font as it is: an image map holds one bit a dot.");
        case Misfit::NoGlyph:
        case Misfit::None:
            break;
    }
    return QStringLiteral("Draw a glyph first, or keep the font as it is.");
}

}  // namespace

FileHandler::FileHandler(FontDocument& document, Recovery& recovery, UserDialogs& dialogs,
                         QWidget& window)
    : document_(document), recovery_(recovery), dialogs_(dialogs), window_(window) {}

void FileHandler::Warn(const QString& text, const QString& caption) {
    dialogs_.MessageBox(&window_, text, caption, MB_OK | MB_ICONWARNING);
}

// Result is deduced from refused as well, so callers pass a value of the exact type, such as an
// empty std::optional<QStringList> rather than std::nullopt. The operation gives its own warnings
// for failures it returns; only what it throws is reported here, which keeps a failure from being
// said twice.
template <typename Result, typename Operation>
Result FileHandler::Guarded(const QString& failed, const QString& need, const QString& caption,
                            Result refused, Operation operation) {
    // std::bad_alloc derives from std::exception, so its handler has to stand first to be reached.
    // The last handler takes what is no std::exception and so has no text to show.
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        Warn(QStringLiteral("%1: there is not enough memory to %2.").arg(failed, need), caption);
    } catch (const std::exception& fault) {
        Warn(QStringLiteral("%1: %2.").arg(failed, QString::fromLocal8Bit(fault.what())), caption);
    } catch (...) {
        Warn(QStringLiteral("%1: an unknown fault stopped it.").arg(failed), caption);
    }
    // Reached only after one of the handlers has warned.
    return refused;
}

bool FileHandler::Open(const QString& name) {
    // Judged by the name, before anything is read, because the caption of a warning depends on it
    // too.
    const bool imageMap = KindOfFileName(name) == DocumentKind::ImageMap;
    return Guarded(QStringLiteral("Unable to open %1").arg(name), QStringLiteral("read it"),
                   imageMap ? kLoadTitle : kOpenTitle, false,
                   [&] { return imageMap ? OpenImageMap(name) : OpenFontAsIs(name); });
}

// Replaces the whole document rather than adding an edit step, so the error is tested before
// OpenGlyphs is called and the old document stays when the file is refused.
bool FileHandler::OpenFontAsIs(const QString& name) {
    OpenedFont opened = ReadFontAsIs(name);
    if (!opened.error.isEmpty()) {
        Warn(QStringLiteral("Unable to open %1: %2").arg(name, opened.error), kOpenTitle);
        return false;
    }
    document_.OpenGlyphs(std::move(opened.font), KindOfFileName(name), name);
    return true;
}

bool FileHandler::OpenImageMap(const QString& name) {
    // Read on the side, over the image map as it is (a header may leave its
    // settings as they were): a file refused, or too much to read, changes nothing.
    auto loaded = std::make_unique<FontMap>(document_.Font());
    const FileResult result = ReadImageMapFile(name, *loaded);
    if (result.status == FileStatus::CannotOpen)
        Warn(QStringLiteral("Unable to open %1!").arg(name), kLoadTitle);
    if (result.status == FileStatus::Refused)
        Warn(QStringLiteral("Unable to load %1: %2").arg(name, result.reason), kLoadTitle);
    // The two warnings above only report; this is the return that stops a failed read before the
    // document is touched.
    if (!result.ok()) return false;
    // From a font as it is, the image map's history starts anew: no step may
    // give back the image map as it was before that font, under that font's name.
    const bool fresh = document_.CloseGlyphs();
    FontMap& font = document_.Font();
    document_.EditFile(QStringLiteral("Load"), [&] {
        font = *loaded;
        // The copy began with the current code of the font it replaces, which may lie outside the
        // range just loaded, so the first code of the new range is made current.
        font.SetCurChar(font.FirstChar());
        return true;
    });
    // Cleared after the edit, so that the Load step goes too. A load over another image map keeps
    // its history and can be undone.
    if (fresh) document_.UndoStack().clear();
    document_.AdoptFile(name);
    // Read as the editor reads it, but a save would keep the loss: say so.
    if (!result.cutOff.isEmpty())
        Warn(QStringLiteral("%1: %2. Saving writes the font as it was read.")
                 .arg(name, result.cutOff),
             kLoadTitle);
    return true;
}

bool FileHandler::SaveTo(const QString& name) {
    const bool imageMap = KindOfFileName(name) == DocumentKind::ImageMap;
    return Guarded(QStringLiteral("Unable to save %1").arg(name), QStringLiteral("write it"),
                   imageMap ? kSaveTitle : kSaveFontTitle, false, [&] {
                       if (!imageMap) return Save(name);
                       // The answer may be another name: for a font that does not fit it is the
                       // .bdf beside it, which Save then writes as a font. No answer gives false
                       // without a message, since the user chose that.
                       const std::optional<QString> path = AskToSaveAsImageMap(name);
                       return path && Save(*path);
                   });
}

bool FileHandler::Save(const QString& name) {
    const FileResult result = document_.Save(name);
    if (result.ok()) return true;
    // An image map's write comes back with its reason cleared, so its failures are told by the
    // status in the branches below. A reason that is present comes from writing a font as it is,
    // or from a font refused as an image map.
    if (!result.reason.isEmpty())
        Warn(QStringLiteral("Unable to save %1: %2").arg(name, result.reason), kSaveFontTitle);
    else if (result.status == FileStatus::CannotOpen)
        Warn(QStringLiteral("Unable to open %1!").arg(name), kSaveTitle);
    else
        Warn(QStringLiteral("Unable to save %1!").arg(name), kSaveTitle);
    return false;
}

std::optional<QString> FileHandler::AskToSaveAsImageMap(const QString& name) {
    // A document that is an image map already gives an empty fit: no error and nothing lost. Both
    // questions are then passed over and the name comes back as it was.
    const ImageMapFit fit = document_.FitImageMap();
    if (!fit.fit.error.empty()) {
        // Only the last extension is replaced: /fonts/a.b.imp gives /fonts/a.b.bdf.
        const QString bdf = QFileInfo(name).path() + QLatin1Char('/') +
                            QFileInfo(name).completeBaseName() + QStringLiteral(".bdf");
        const QString text =
            QStringLiteral(
                "An image map holds codes 0 to 255 of 32 x 32 dots at most; this font "
                "does not fit: %1.\n\n%2\n\nSave it as %3 instead?")
                .arg(QString::fromStdString(fit.fit.what), WayIntoAnImageMap(fit.fit.misfit), bdf);
        if (!dialogs_.AskYesNo(&window_, text, kSaveTitle)) return std::nullopt;
        // The file dialog asked about the image map's name, not this one.
        if (QFileInfo::exists(bdf) && !dialogs_.AskToReplace(&window_, bdf, kSaveTitle))
            return std::nullopt;
        return bdf;
    }
    // What fits but the image map cannot hold is lost only when the user says so.
    if (!fit.lost.empty()) {
        const QString text = QStringLiteral(
                                 "An image map holds whole dots and no kerning, so %1 would be "
                                 "lost.\n\nSave it as an image map all the same?")
                                 .arg(QString::fromStdString(fit.lost));
        if (!dialogs_.AskYesNo(&window_, text, kSaveTitle)) return std::nullopt;
    }
    return name;
}

// Works as one step on an image map, which can be undone. Where a font as it is was open, the step
// is cleared with the rest of the history.
void FileHandler::New() {
    const bool fresh = document_.CloseGlyphs();  // as for a Load
    FontMap& font = document_.Font();
    document_.EditFile(QStringLiteral("New"), [&] {
        // As at start-up: every cell clear and the output type the first one.
        for (int code = kMinCode; code <= kMaxCode; ++code) font.ClearCode(code);
        font.SetOutType(0);
        font.SetDefaults();
        return true;
    });
    if (fresh) document_.UndoStack().clear();
    // Adopted with no name, so that a later save has to ask for one instead of writing over the
    // file of the font before.
    document_.AdoptFile(QString());
}

// An empty optional means refused or cancelled; a summary, even one without lines, means the
// document was changed.
std::optional<QStringList> FileHandler::Import(const QString& name) {
    return Guarded(QStringLiteral("Unable to import %1").arg(name), QStringLiteral("read it"),
                   kImportTitle, std::optional<QStringList>(), [&] { return ImportFont(name); });
}

std::optional<QStringList> FileHandler::ImportFont(const QString& name) {
    // The reader takes a std::string, so encodeName turns the name into the bytes the file system
    // expects.
    const FontBytes file = ReadFontFile(QFile::encodeName(name).toStdString());
    if (!file.error.empty()) {
        Warn(
            QStringLiteral("Unable to import %1: %2").arg(name, QString::fromStdString(file.error)),
            kImportTitle);
        return std::nullopt;
    }
    // The branch comes after the read, so one set of bytes and one warning for an unreadable file
    // serve both kinds of document.
    if (document_.HoldsGlyphs()) return ImportGlyphs(name, file.data);
    ImportOptionsDialog choices(file.data, name, document_.Font(), &window_);
    if (!dialogs_.ExecuteDialog(choices)) return std::nullopt;
    // Imported on the side: a font refused, or too much to read, changes nothing.
    auto imported = std::make_unique<FontMap>(document_.Font());
    // Apply works on the copy, so a report with an error can be dropped along with it. The
    // document is assigned only in the edit below.
    const ImportReport report = choices.Apply(*imported);
    if (!report.error.empty()) {
        Warn(QStringLiteral("Unable to import %1: %2")
                 .arg(name, QString::fromStdString(report.error)),
             kImportTitle);
        return std::nullopt;
    }
    document_.Edit(QStringLiteral("Import"), [&] { document_.Font() = *imported; });
    QStringList summary;
    for (const std::string& line : ImportSummary(report)) summary << QString::fromStdString(line);
    return summary;
}

std::optional<QStringList> FileHandler::ImportGlyphs(const QString& name, const std::string& data) {
    ImportOptionsDialog choices(data, name, document_.Font(), &window_, ImportTarget::FontAsIs);
    if (!dialogs_.ExecuteDialog(choices) || choices.Refused()) return std::nullopt;
    const UnicodeFont& glyphs = choices.Glyphs().font;
    // Glyphs of another depth are refused before the edit, because a font has one depth for all
    // its glyphs.
    if (const std::string why = DepthsDiffer(glyphs.depth, document_.Glyphs().depth);
        !why.empty()) {
        Warn(QStringLiteral("Unable to import %1: %2.").arg(name, QString::fromStdString(why)),
             kImportTitle);
        return std::nullopt;
    }
    // Refused whole rather than half done: the glyphs replaced count twice here.
    if (document_.Glyphs().Dots() + glyphs.Dots() > kLargestFontDots) {
        // The test above adds the dots of both fonts without looking for shared characters. With a
        // limit of 100, a font of 60 dots would refuse an import of 50, even if that import
        // replaced 20 of the 60.
        Warn(QStringLiteral("Unable to import %1: the font would hold more than %2 dots.")
                 .arg(name, QString::fromStdString(Thousands(kLargestFontDots))),
             kImportTitle);
        return std::nullopt;
    }
    // EditGlyphs is told beforehand which code points the edit sets, so this list has to cover the
    // same glyphs as the loop inside the edit.
    std::vector<int> codePoints;
    for (const auto& [codePoint, glyph] : glyphs.Glyphs()) codePoints.push_back(codePoint);
    document_.EditGlyphs(QStringLiteral("Import"), codePoints, [&](UnicodeFont& font) {
        for (const auto& [codePoint, glyph] : glyphs.Glyphs()) font.SetGlyph(glyph);
    });
    return QStringList{QStringLiteral("Imported %1, each at its own size.")
                           .arg(QString::fromStdString(CharacterCount(glyphs.Size())))};
}

// However it goes, the copy found is settled once: Later keeps it, Discard forgets it, and the two
// recovering methods do either themselves before they return. Only when one of them throws is that
// left to do here.
std::optional<int> FileHandler::OfferRecovery(const QString& startupFile) {
    const std::optional<Recovery::Left> left = recovery_.FindLeft(startupFile);
    if (!left) return std::nullopt;
    // A font that had no file is named in words; a file name is put in quotes.
    const QString what = left->fileName.isEmpty() ? QStringLiteral("an untitled font")
                                                  : QStringLiteral("\"%1\"").arg(left->fileName);
    const QString text =
        QStringLiteral(
            "Recover unsaved changes?\n\nDotsmith stopped before the changes to %1 "
            "were saved. They were last changed %2.\n\nEsc keeps them for the next start.")
            .arg(what, QLocale().toString(left->changed.toLocalTime(), QLocale::LongFormat));
    const RecoverAnswer answer = dialogs_.AskToRecover(&window_, text, QStringLiteral("Dotsmith"));
    if (answer == RecoverAnswer::Later) {
        recovery_.Keep(*left);
        return std::nullopt;
    }
    if (answer == RecoverAnswer::Discard) {
        recovery_.Forget(*left);
        return std::nullopt;
    }
    // Guarded gives an empty optional both for a throw and for a recovery that ended without a
    // font. The flag tells them apart: it falls only when the recovering method returned, and so
    // has already kept or forgotten the copy.
    bool threw = true;
    const std::optional<int> code =
        Guarded(QStringLiteral("Unable to recover the changes to %1").arg(what),
                QStringLiteral("read them"), QStringLiteral("Dotsmith"), std::optional<int>(), [&] {
                    const std::optional<int> recovered =
                        left->glyphs ? RecoverGlyphs(*left) : RecoverImageMap(*left);
                    threw = false;
                    return recovered;
                });
    if (threw) recovery_.Keep(*left);  // for another try, at the next start
    return code;
}

std::optional<int> FileHandler::RecoverImageMap(const Recovery::Left& left) {
    // Read into a new font with default settings, apart from the document, so a copy that cannot
    // be read leaves the document alone.
    auto recovered = std::make_unique<FontMap>();
    recovered->SetDefaults();
    if (!Recovery::ReadLeft(left, *recovered)) {
        recovery_.Forget(left);
        return std::nullopt;
    }
    // The file as it is on disk is one undo step back. A file that is there
    // but no image map is never the recovered font's: a save would replace it.
    QString belongsTo = left.fileName;
    if (!belongsTo.isEmpty() && QFileInfo::exists(belongsTo)) {
        FontMap onDisk;
        onDisk.SetDefaults();
        // The file is first tried on a spare font, so that one which is no image map gets the
        // single warning below and not OpenImageMap's as well. Only a file that passes is loaded
        // into the document.
        if (ReadImageMapFile(belongsTo, onDisk).ok() && OpenImageMap(belongsTo)) {
            // Takes away the Load step, so that undoing Recover stops at the font as it is on
            // disk.
            document_.UndoStack().clear();
        } else {
            Warn(QStringLiteral("%1 is not an image map Dotsmith reads, so the recovered font is "
                                "untitled: Save asks for a name.")
                     .arg(belongsTo),
                 QStringLiteral("Dotsmith"));
            // Without the name, the next save cannot go to that file unasked.
            belongsTo.clear();
        }
    }
    // A name whose file is gone is still given, as there is nothing there to replace.
    document_.BelongTo(belongsTo);
    // The code that was current is used only if the recovered font has it in its range; otherwise
    // the first code is. With a range of 32 to 126, a kept code of 200 gives 32.
    const int code =
        left.code && recovered->InRange(*left.code) ? *left.code : recovered->FirstChar();
    recovered->SetCurChar(code);
    document_.Edit(QStringLiteral("Recover"), [&] { document_.Font() = *recovered; });
    recovery_.WriteNow();  // the recovered font is kept again before the old file goes
    recovery_.Forget(left);
    return code;
}

std::optional<int> FileHandler::RecoverGlyphs(const Recovery::Left& left) {
    // Filled by ReadLeftGlyphs: the font with its changes put back, and the code points they
    // touched. The set is handed on so that the document still counts those glyphs as changed
    // since the file was saved.
    UnicodeFont font;
    std::set<int> changed;
    const QString error = Recovery::ReadLeftGlyphs(left, font, changed);
    if (!error.isEmpty()) {
        // Kept for another try: the file its changes go with may be back later.
        Warn(QStringLiteral("Unable to recover the changes to %1: %2. They are kept for the next "
                            "start.")
                 .arg(left.fileName, error),
             QStringLiteral("Dotsmith"));
        recovery_.Keep(left);
        return std::nullopt;
    }
    // A font with no file yet is saved as BDF first, as when it was made.
    const DocumentKind kind =
        left.fileName.isEmpty() ? DocumentKind::Bdf : KindOfFileName(left.fileName);
    // Without a kept code the font is shown at A, code 65.
    document_.OpenChangedGlyphs(std::move(font), kind, left.fileName, left.code.value_or('A'),
                                changed);
    recovery_.WriteNow();  // the recovered font is kept again before the old file goes
    recovery_.Forget(left);
    // Asked of the document, which has the last word on its current code once the font is open.
    return document_.CurrentCode();
}

}  // namespace dotsmith::ui
