#pragma once

// The export form: how the text of a value cell is written into a QV export file.

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The cell's number rounded to one decimal, halves away from zero, as number text without its
// leading blank: "12.25" gives "12.3", "-0.5" gives "-.5", "007" gives "7", "-0.04" gives "0".
// The rounding works on the text's own decimal digits, so a half is always an exact half.
// Nothing when the text, blanks around it aside, is not a decimal number with an optional sign:
// "", "abc", "1,000", "1e3".
std::optional<std::string> exportForm(std::string_view cellText);

} // namespace tarvel
