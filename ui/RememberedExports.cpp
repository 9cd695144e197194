/*
 * Turns an export's settings into a map of named fields and back, and keeps one such map per
 * document file inside a single settings value. RememberExport replaces the document's entry and
 * writes the whole value back; RecalledExport looks the entry up and rebuilds the settings from
 * it. The two field tables drive both writing and reading, so an optional choice added to a table
 * is handled in both directions.
 */
#include "RememberedExports.h"

#include <QVariantMap>

#include "ui/UserSettings.h"

namespace dotsmith::ui {

namespace {

// Document paths are keys of the map within this one value, not settings keys, because QSettings
// takes a slash in a key as a group separator.
const QString kExports = QStringLiteral("exports/byDocument");

// Each choice of text a field of its own, named as the option it stands for.
template <typename Owner>
struct Field {
    const char* name;
    std::optional<std::string> Owner::*value;
};

// These names are what is stored: after a rename, entries saved earlier read as unset. Both tables
// share one map with the fixed fields of Written, so a name must differ from all of those too.
const Field<ExportChoices> kChoiceFields[] = {
    {"name", &ExportChoices::name},
    {"layout", &ExportChoices::layout},
    {"bit-order", &ExportChoices::bitOrder},
    {"header", &ExportChoices::header},
    {"baseline", &ExportChoices::baseline},
    {"advance", &ExportChoices::advance},
    {"space", &ExportChoices::space},
    {"label", &ExportChoices::label},
    {"scale", &ExportChoices::scale},
    {"threshold", &ExportChoices::threshold},
    {"bpp", &ExportChoices::bpp},
};

const Field<CharacterChoice> kCharacterFields[] = {
    {"range", &CharacterChoice::range},
    {"chars", &CharacterChoice::chars},
    {"encoding", &CharacterChoice::encoding},
};

template <typename Owner, std::size_t N>
void WriteFields(const Field<Owner> (&fields)[N], const Owner& owner, QVariantMap& into) {
    // An unset choice leaves no key and so comes back unset, while one set to an empty text keeps
    // its key and comes back set.
    for (const Field<Owner>& field : fields)
        if (const auto& value = owner.*field.value)
            into[field.name] = QString::fromStdString(*value);
}

template <typename Owner, std::size_t N>
void ReadFields(const Field<Owner> (&fields)[N], const QVariantMap& from, Owner& owner) {
    for (const Field<Owner>& field : fields)
        if (from.contains(field.name))
            owner.*field.value = from.value(field.name).toString().toStdString();
}

QVariantMap Written(const ExportSettings& settings) {
    const ExportChoices& choices = settings.choices;
    QVariantMap fields{
        {"output", settings.output},  {"format", QString::fromStdString(choices.format)},
        {"progmem", choices.progmem}, {"widths", choices.widths},
        {"plain", choices.plain},     {"compress", choices.compress}};
    WriteFields(kChoiceFields, choices, fields);
    WriteFields(kCharacterFields, choices.characters, fields);
    return fields;
}

ExportSettings Read(const QVariantMap& fields, const QString& documentFile) {
    ExportSettings settings;
    ExportChoices& choices = settings.choices;
    settings.output = fields.value("output").toString();
    // The source is not among the stored fields; it is the key the entry was found under.
    choices.source = documentFile.toStdString();
    choices.format = fields.value("format").toString().toStdString();
    choices.progmem = fields.value("progmem").toBool();
    choices.widths = fields.value("widths").toBool();
    choices.plain = fields.value("plain").toBool();
    choices.compress = fields.value("compress").toBool();
    ReadFields(kChoiceFields, fields, choices);
    ReadFields(kCharacterFields, fields, choices.characters);
    return settings;
}

}  // namespace

std::optional<ExportSettings> RecalledExport(const QString& documentFile) {
    if (documentFile.isEmpty()) return std::nullopt;
    const QVariantMap exports = UserSettings().value(kExports).toMap();
    const auto found = exports.find(documentFile);
    if (found == exports.end()) return std::nullopt;
    const QVariantMap fields = found->toMap();
    // An entry lacking its format or output counts as no export at all. Other missing fields read
    // as false or unset.
    if (fields.value("format").toString().isEmpty() || fields.value("output").toString().isEmpty())
        return std::nullopt;
    return Read(fields, documentFile);
}

void RememberExport(const QString& documentFile, const ExportSettings& settings) {
    if (documentFile.isEmpty()) return;
    QSettings stored = UserSettings();
    // The whole map is read first because setValue replaces it whole; the other documents' entries
    // would be lost otherwise.
    QVariantMap exports = stored.value(kExports).toMap();
    exports[documentFile] = Written(settings);
    stored.setValue(kExports, exports);
}

}  // namespace dotsmith::ui
