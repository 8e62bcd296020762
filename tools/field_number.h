#pragma once

// A number field of a values file, and the rule by which an import reads it: a field keeps the
// value it stands for exactly when it is that value rounded to the field's own number of
// decimals, as the export rounds it (whole metres as the grid shows them, floored; with
// decimals, to the nearest); any other field is stored by the store rule. "40", "40.0" and
// "40.02" keep a value of 40.0152 m; "40.1" makes it 40.1 m.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvel {

struct FieldNumber
{
    std::string_view text; // the whole field
    bool negative = false;
    std::string_view whole;    // digits, possibly none
    std::string_view fraction; // digits after the decimal point, possibly none
};

// Nothing unless the whole of `text` is a decimal number: an optional sign, digits with at most
// one decimal point among them, at least one digit. The point is "." and, with
// `decimalComma`, "," too.
std::optional<FieldNumber> readFieldNumber(std::string_view text, bool decimalComma);

// Reads the decimal number that starts at `at` as far as it goes, and leaves `at` after it, the
// number's text running from where `at` stood. False when it holds no digit.
bool scanFieldNumber(const char*& at, const char* end, bool decimalComma, FieldNumber& number);

// Whether the field stands for `fileUnits` as it is, by the rule above.
bool keepsValue(const FieldNumber& field, std::int32_t fileUnits);

// The field by the store rule; nothing outside the 32-bit range.
std::optional<std::int32_t> storedValue(const FieldNumber& field);

// The value a field gives a cell that holds `fileUnits`: the value itself when the field keeps
// it, else the field by the store rule.
std::optional<std::int32_t> importedValue(const FieldNumber& field, std::int32_t fileUnits);

} // namespace tarvel
