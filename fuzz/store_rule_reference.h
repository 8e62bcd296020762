#pragma once

// The store rule reckoned exactly, for the fuzz target to hold the real one against: the cell
// text read character by character as the rule describes it, the leading number kept as its
// decimal digits, multiplied by 19685 digit by digit and rounded to the nearest whole number,
// halves to even. Nothing here uses floating point for the result.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvel::reference {

// The file units the store rule may give `cellText`, nothing standing for a refusal (outside
// the signed 32-bit range). One result as a rule; two where the exact product lies so near a
// half between two whole numbers that the double precision the rule reckons in may round it
// either way (the product's rounding moves it by less than 2^-51 of its size).
std::vector<std::optional<std::int32_t>> storedFileUnits(std::string_view cellText);

} // namespace tarvel::reference
