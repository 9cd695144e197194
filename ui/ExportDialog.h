// The choices of an export (Ctrl+Shift+E), as dotsmith-cli export takes
// them: the format (from the one table of formats), the options that
// format's row takes, the characters and their code page, and the file to
// write. As they change it shows what the export would write: the bytes its
// tables take in the firmware, the warnings, the first lines, and the
// command that writes the same file from a build script.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <map>
#include <string>

#include "fontexport/FontExport.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith::ui {

class UserDialogs;

// An export as the editor remembers it: the choices and the file written.
struct ExportSettings {
    ExportChoices choices;
    QString output;
};

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // The preview shows this many lines of the text at most.
    static constexpr int kPreviewLines = 40;

    // font and imageMap as ExportFont takes them, kept by the caller while
    // the dialog lives; start.choices.source is the document's file (empty
    // for none); modified says the font differs from it.
    ExportDialog(const UnicodeFont& font, const FontMap* imageMap, const ExportSettings& start,
                 bool modified, UserDialogs& dialogs, QWidget* parent = nullptr);

    ExportSettings Settings() const;
    // What the export of the choices as they stand writes, or why not.
    const ExportOutcome& Outcome() const { return outcome_; }

    QComboBox* Format;
    QLineEdit* Output;
    QPushButton* Browse;
    QLineEdit* Name;
    QLineEdit* Label;
    QComboBox* Layout;
    QComboBox* BitOrder;
    QLineEdit* Header;  // empty: no header
    QCheckBox* Progmem;
    QCheckBox* Widths;
    QSpinBox* Baseline;  // its lowest value: the row the font's capitals stand on
    QSpinBox* Advance;   // 0: each glyph its own
    QSpinBox* Space;     // 0: the median of the others
    QSpinBox* Scale;     // a sheet's pixels a dot
    QCheckBox* Plain;
    QSpinBox* Threshold;  // 0: none; shown for a grey font, any format
    QComboBox* Bpp;       // the first item: the font's own depth
    QCheckBox* NoKerning;
    QCheckBox* Compress;
    QLineEdit* Range;
    QLineEdit* Characters;
    QComboBox* CodePage;  // the first item: none
    QLabel* Size;
    QLabel* Messages;  // the warnings, or why nothing can be written
    QPlainTextEdit* Preview;
    QScrollArea* PicturePreview;  // shown instead, of a picture (a PNG sheet)
    QLabel* Picture;
    QLineEdit* CommandLine;
    QPushButton* CopyCommand;
    QDialogButtonBox* Buttons;

public slots:
    // Exports the choices as they stand and shows the outcome.
    void Update();
    // Asks for the file to write.
    void ChooseOutput();

private:
    // The command line and OK, from the choices as they stand and the last export.
    void ShowCommand();
    void Start(const ExportSettings& start);
    // Shows the rows of the options the format takes.
    void ShowFormatRows();
    // Whether the font has levels a threshold chooses among.
    bool ThresholdOffered() const;
    // The name proposed for the output of the format beside the document.
    QString ProposedOutput() const;

    const UnicodeFont& font_;
    const FontMap* imageMap_;
    const std::string source_;
    const bool modified_;
    UserDialogs& dialogs_;
    QFormLayout* options_;
    std::map<std::string, QWidget*> optionRows_;  // by the option's long name
    QString proposed_;                            // the output last proposed
    ExportOutcome outcome_;
};

}  // namespace dotsmith::ui
