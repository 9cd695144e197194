/*
 * Splits a table's named values into records that point into the initializer's own storage, so the
 * table must outlive them.
 */
#include "LvglRecords.h"

namespace dotsmith {

std::vector<Record> Records(const CInitializer& table, std::string_view first) {
    std::vector<Record> records;
    const FieldValue* all = table.fields.data();
    const std::size_t count = table.fields.size();
    std::size_t start = 0;
    // From 1, so an empty table gives no record; fields a, b, a, b asked for a give two.
    for (std::size_t i = 1; i <= count; ++i)
        if (i == count || all[i].field == first) {
            records.emplace_back(all + start, all + i);
            start = i;
        }
    return records;
}

std::optional<FieldValue> Field(const CInitializer& initializer, const std::string& name) {
    const FieldValue* fields = initializer.fields.data();
    if (const FieldValue* last = Record(fields, fields + initializer.fields.size()).Find(name))
        return *last;
    return std::nullopt;
}

}  // namespace dotsmith
