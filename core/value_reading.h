#pragma once

// How a write-back reads a value cell, in the words the user sees: the grid's tooltips, and the
// question before a write-back that meets texts the store rule reads as another number than they
// seem to show ("1,5" is written as 1 m). Reading is the store rule's; this only puts it in words.

#include "qv_record.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

class QvDocument;

// Blanks, an optional sign, digits with at most one "." among them, blanks: the store rule reads
// such a text as the number it shows. Any other text is read as the number it begins with.
bool isPlainDecimal(std::string_view text);

// A value exactly: its metres to two decimals and its file units, "12.70 m (250 000 file units)".
// Wider than a value, so that the difference of two values is told the same way.
std::string exactValueText(std::int64_t fileUnits);

// The tooltip of a value cell: the value the write-back stores, exactly; for a
// text that is no plain decimal number, what the store rule makes of it: "1,5" is written as 1 m
// (19 685 file units), "abc" is written as 0.
std::string valueCellTip(const QvDocument& document, ValueCell cell);

// The edited value cells whose texts are no plain decimal numbers, record by record: how many there
// are, and the first few as Record 1, Forward1: "12,5" is written as 12 m.
struct NotPlainNumbers
{
    std::vector<std::string> listed;
    std::size_t count = 0;
};
NotPlainNumbers notPlainNumbers(const QvDocument& document, std::size_t listed);

} // namespace tarvel
