/*
 * Puts edited texts and stored file units into words for the user, without changing a value.
 * valueCellTip asks the document about one cell and notPlainNumbers walks its edits; both sort
 * texts by isPlainDecimal and take phrases from writtenAs and outOfRange, so that a tooltip and
 * the list tell the same reading. The number stored comes from the document; leadingNumber gives
 * just the metres to show.
 */
#include "value_reading.h"

#include "failures.h"
#include "file_units.h"
#include "qv_document.h"
#include "qv_record.h"
#include "store_rule.h"
#include "text_excerpt.h"

#include <charconv>
#include <cstdlib>

namespace tarvel {
namespace {

// Groups of three digits, parted by a blank: 250 000.
std::string groupedDigits(std::int64_t number)
{
    const std::string digits = std::to_string(std::llabs(number));
    std::string grouped = number < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes where the digits still to come are a multiple of three: in 250000 that is
        // at i = 3. Without i > 0, six digits would begin with a blank.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string fileUnitsText(std::int64_t fileUnits)
{
    return groupedDigits(fileUnits) +
           (fileUnits == 1 || fileUnits == -1 ? " file unit" : " file units");
}

// The number the store rule took from a text, as few digits as give it back exactly.
std::string metresRead(double metres)
{
    char digits[400];
    const auto end =
        std::to_chars(std::begin(digits), std::end(digits), metres, std::chars_format::fixed).ptr;
    return std::string(digits, end);
}

// What follows the quoted text: "is written as 1 m", "is written as 0".
std::string writtenAs(std::string_view text, std::int32_t fileUnits)
{
    // The stored value decides, not the text, so that whatever is stored as no file units is told
    // as 0.
    if (fileUnits == 0)
        return "is written as 0";
    return "is written as " + metresRead(leadingNumber(text)) + " m";
}

const char* const outOfRange = "is out of the range of a QV value";

} // namespace

bool isPlainDecimal(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    std::string_view number = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (const char c : number) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone sign or point gets this far without a digit and is refused; "5." and ".5" pass.
    return digit;
}

std::string exactValueText(std::int64_t fileUnits)
{
    // Hundredths of a metre, to the nearest; 19685 being odd, no value lies halfway.
    const std::int64_t scaled = fileUnits * 100;
    // Division cuts towards zero, so half a divisor is added on the value's own side: 250 000 file
    // units give 25 009 842 / 19 685 = 1270 hundredths.
    const std::int64_t hundredths =
        (scaled + (scaled >= 0 ? fileUnitsPerMetre / 2 : -(fileUnitsPerMetre / 2))) /
        fileUnitsPerMetre;
    const std::int64_t magnitude = std::llabs(hundredths);
    // Adding 100 keeps the leading zero: 5 becomes 105, then "05".
    const std::string fraction = std::to_string(100 + magnitude % 100).substr(1);
    // The sign comes from the file units, as the hundredths may have rounded to 0: -1 gives "-0.00
    // m (-1 file unit)".
    return (fileUnits < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction + " m (" +
           fileUnitsText(fileUnits) + ")";
}

std::string valueCellTip(const QvDocument& document, ValueCell cell)
{
    const auto edit = document.edit(cell);
    if (!edit)
        return exactValueText(document.value(cell));
    const std::string_view text = *edit;
    const auto stored = document.valueStoodFor(cell);
    if (!stored)
        return quotedCellText(text) + " " + outOfRange;
    if (isPlainDecimal(text))
        return exactValueText(*stored);
    const std::string reading = quotedCellText(text) + " " + writtenAs(text, *stored);
    return *stored == 0 ? reading : reading + " (" + fileUnitsText(*stored) + ")";
}

NotPlainNumbers notPlainNumbers(const QvDocument& document, std::size_t listed)
{
    NotPlainNumbers found;
    document.forEachEdit([&](ValueCell cell, std::string_view text) {
        if (isPlainDecimal(text))
            return;
        // Past the limit a text is still counted but no longer worded, so count may exceed the
        // size of the list.
        if (found.listed.size() < listed) {
            const auto stored = document.valueStoodFor(cell);
            // The cell's name quotes a long text in part, as every message does.
            found.listed.push_back(cellName(cell, text) + " " +
                                   (stored ? writtenAs(text, *stored) : outOfRange));
        }
        ++found.count;
    });
    return found;
}

} // namespace tarvel
