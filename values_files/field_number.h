#pragma once

// A number field of a values file, and the rule by which an import reads it. A field keeps the
// value it stands for exactly when its number is that value rounded to the field's own number
// of decimals, or is what the export writes for the value (whole metres floored in a .qv file,
// the shortest exact decimal in a CSV file), as a number or rounded to the field's decimals,
// halves away from zero as a spreadsheet's number format rounds them. Any other field is
// stored by the store rule. "40.0" keeps 40.93 m in a .qv file (exported "40"); "44.08" keeps
// 44.07498 m in a CSV file (exported "44.075"), and so does "44.07"; "44.09" makes it 44.09 m.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvel {

// The form of the file a field stands in, which says what the export wrote for its value.
enum class ValuesForm { qv, csv };

struct FieldNumber
{
    // More digits than 64 bits hold as a whole number.
    static constexpr std::size_t mostExactDigits = 19;

    std::string_view text; // the whole field
    bool negative = false;
    std::string_view whole;    // digits, possibly none
    std::string_view fraction; // digits after the decimal point, possibly none
    // The whole and fraction digits as one whole number, read as the field is scanned: the
    // number times 10^(fraction digits). Exact while `significantDigits` (the digits from the
    // first that is not 0) are at most mostExactDigits.
    std::uint64_t digits = 0;
    std::size_t significantDigits = 0;
};

// Nothing unless the whole of `text` is a decimal number: an optional sign, digits with at most
// one decimal point among them, at least one digit. The point is "." and, with
// `decimalComma`, "," too.
std::optional<FieldNumber> readFieldNumber(std::string_view text, bool decimalComma);

// Reads the decimal number that starts at `at` as far as it goes, in one pass over its
// characters, and leaves `at` after it, the number's text running from where `at` stood. False
// when it holds no digit.
bool scanFieldNumber(const char*& at, const char* end, bool decimalComma, FieldNumber& number);

// Whether the field stands for `fileUnits` as it is, by the rule above.
bool keepsValue(const FieldNumber& field, std::int32_t fileUnits, ValuesForm form);

// The field by the store rule, the same file units the store rule gives its text; nothing
// outside the 32-bit range.
std::optional<std::int32_t> storedValue(const FieldNumber& field);

// The value a field gives a cell that holds `fileUnits`: the value itself when the field keeps
// it, else the field by the store rule. Here, so that a loop over a file's fields makes no call
// for the rule itself.
inline std::optional<std::int32_t> importedValue(const FieldNumber& field, std::int32_t fileUnits,
                                                 ValuesForm form)
{
    if (keepsValue(field, fileUnits, form))
        return fileUnits;
    return storedValue(field);
}

} // namespace tarvel
