/*
 * Writes the shown metres of a plain number into the object's own buffer, without allocating.
 */
#include "edit_text.h"

#include "display_rule.h"

#include <charconv>

namespace tarvel {

EditText::EditText(std::int32_t fileUnits)
{
    // The longest result, "-109093" for the lowest 32-bit value, takes 7 of the 12 characters.
    const auto end = std::to_chars(m_digits.begin(), m_digits.end(), metresShown(fileUnits)).ptr;
    m_size = static_cast<std::uint8_t>(end - m_digits.data());
}

} // namespace tarvel
