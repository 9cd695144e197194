// What the commands of dotsmith-cli share: their exit codes and messages,
// reading image maps, parsing codes and numbers, and where output goes.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fontexport/ChosenCharacters.h"
#include "fontimport/FontImport.h"
#include "fontimport/TextCodes.h"
#include "fontmap/FontMap.h"

namespace dotsmith::cli {

constexpr int kFailure = 1;     // a command failed, or check found a problem
constexpr int kUnreadable = 2;  // a usage error, or an input that cannot be read

// "0 to 255" and "1 to 32", for messages.
QString CodeLimits();
QString SizeLimits();

// "dotsmith-cli: FILE: message"; returns code.
int Fail(QTextStream& err, const QString& file, const QString& message, int code = kFailure);
// "dotsmith-cli: message"; returns kUnreadable.
int UsageError(QTextStream& err, const QString& message);

// A --range or --code value as a list of codes; error names the bad part.
std::optional<std::vector<int>> ParseCodes(const QString& text, QString& error);
// The most --chars-from and --strings read, in Qt's sizes.
constexpr qint64 kLargestCharsFile = static_cast<qint64>(dotsmith::kLargestCharsFile);

// The text of --chars ("chars") or of the file --chars-from names
// ("chars-from"), as bytes: text that is no UTF-8 stays so, for the decoder
// to name. Nothing, with why, for a file that cannot be read or is too large.
std::optional<QByteArray> CharsText(QCommandLineParser& parser, const char* option, QString& error);
// --range, --encoding and the texts of --chars and --chars-from, as given;
// nothing, with why, for a --chars-from file that cannot be read.
std::optional<CharacterChoice> CharactersGiven(QCommandLineParser& parser, QString& error);
// The codes of --range, --chars and --chars-from together, the characters
// through --encoding; empty when none is given. Nothing, with why, for a bad
// value or a character with no code.
std::optional<std::vector<int>> ChosenCodes(QCommandLineParser& parser, QString& error);
// --map SOURCE=CODE,...: each character's number (decimal, 0x hexadecimal)
// and the code it takes; each code once. False, with why, otherwise.
bool ParseMap(const QString& text, std::vector<std::pair<std::uint32_t, int>>& map, QString& error);
// Those codes, all within the font's range; else the font's whole range.
std::optional<std::vector<int>> CodesToWrite(QCommandLineParser& parser, const FontMap& font,
                                             QString& error);
// A whole number from low to high, or nothing.
std::optional<int> ParseNumber(const QString& text, int low, int high);
// A C identifier that is no keyword of C or C++.
bool IsCName(const QString& name);

// The editor's own reader, onto the editor's start-up font; "-" reads standard input.
// A file that ends before its range does is read with what is missing in
// *cutOff; without cutOff, it is an error.
std::unique_ptr<FontMap> LoadImageMap(const QString& path, QString& error,
                                      QString* cutOff = nullptr);
// After a font read with cutOff: a warning naming what is missing, and
// kFailure, or 0 when nothing was cut off. A command that writes a file
// (writes) says it wrote nothing, and goes on under --force.
int RefuseCutOff(QCommandLineParser& parser, QTextStream& err, const QString& path,
                 const QString& cutOff, bool writes);

// The options that say how a font kept as source lies, for import, show and
// render: --layout (with --cell WxH, --first N and --bit-order) for C arrays
// and raw bytes, --name for the array or GFX font, --offset for raw bytes.
QList<QCommandLineOption> SourceOptions();
// "WxH", each side from 1 to 32.
std::optional<std::pair<int, int>> ParseCell(const QString& text);
// Their values into options; a usage error names the option. --cell is a
// glyph's cell whenever --layout is given.
// --layout and --bit-order into layout and order (what they hold stands where
// an option is not given); pages take no bit order. False, with why, on a bad value.
bool ParseLayoutOptions(QCommandLineParser& parser, Layout& layout, BitOrder& order,
                        QString& error);

bool ParseSourceOptions(QCommandLineParser& parser, const QString& command, ImportOptions& options,
                        QString& error);

QString RangeOf(const FontMap& font);

// Text output and raw bytes alike: to -o FILE, or standard output for none or "-".
int Emit(QCommandLineParser& parser, QTextStream& out, QTextStream& err, const QByteArray& bytes,
         bool binary);

}  // namespace dotsmith::cli
