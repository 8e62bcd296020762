/*
 * Answers what the plot asks of a reference from a summary that holds only for the values last
 * taken, so the caller passes those same values with each question.
 */
#include "reference_curves.h"

#include <algorithm>

namespace tarvel {

void ReferenceCurves::take(std::span<const std::int32_t> values)
{
    m_summary.rebuild(values);
    m_shown.clear();
}

Envelope ReferenceCurves::over(std::span<const std::int32_t> values, int first, int end) const
{
    // Asking for records -3 to 5 reads 0 to 4.
    return m_summary.over(values, std::max(first, 0), std::min(end, recordCount()));
}

const std::vector<Envelope>& ReferenceCurves::envelopesOf(std::span<const std::int32_t> values,
                                                          const PixelColumns& columns,
                                                          int pixels) const
{
    return m_shown.of(m_summary, values, columns, pixels);
}

} // namespace tarvel
