// The fields of LVGL's tables as the C source reader gives them: one
// structure's named values, a table of structures as records, one field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/source/CSourceReader.h"

namespace dotsmith {

// The fields of one element of a table of structures: a run of the
// initializer's named values.
class Record {
public:
    Record(const FieldValue* begin, const FieldValue* end) : begin_(begin), end_(end) {}
    // A field given twice has its last value, as in C.
    const FieldValue* Find(std::string_view field) const {
        for (const FieldValue* value = end_; value != begin_;)
            if ((--value)->field == field) return value;
        return nullptr;
    }
    long long Number(std::string_view field) const {
        const FieldValue* value = Find(field);
        return value ? value->number : 0;
    }
    std::string Word(std::string_view field) const {
        const FieldValue* value = Find(field);
        return value ? std::string(value->word) : std::string();
    }
    // Where the field's value stands; a field left out, where the record starts.
    SourcePlace Place(std::string_view field) const {
        const FieldValue* value = Find(field);
        return value ? value->place : begin_ != end_ ? begin_->place : SourcePlace{};
    }

private:
    const FieldValue* begin_;
    const FieldValue* end_;
};

// The fields of an initializer as a list of records, a new one at each
// appearance of the first field.
std::vector<Record> Records(const CInitializer& table, std::string_view first);

// The field's last value in the initializer.
std::optional<FieldValue> Field(const CInitializer& initializer, const std::string& name);

}  // namespace dotsmith
