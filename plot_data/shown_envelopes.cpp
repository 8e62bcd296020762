/*
 * Reckons all the envelopes when the columns or their number change or after clear, and otherwise
 * only those the gathered changes touch. recordsChanged widens one range, which the next call of
 * `of` uses up.
 */
#include "shown_envelopes.h"

#include <algorithm>

namespace tarvel {

const std::vector<Envelope>& ShownEnvelopes::of(const EnvelopeSummary& summary,
                                                std::span<const std::int32_t> values,
                                                const PixelColumns& columns, int pixels)
{
    if (!m_kept || !(columns == m_columns) ||
        m_envelopes.size() != static_cast<std::size_t>(std::max(pixels, 0))) {
        m_envelopes = pixelEnvelopes(summary, values, columns, pixels);
        m_columns = columns;
        m_kept = true;
    } else if (m_changedFirst < m_changedEnd) {
        for (int pixel = 0; pixel < pixels; ++pixel) {
            const int first = columns.firstRecord(pixel);
            const int end = columns.firstRecord(pixel + 1);
            // Both ends are exclusive: a change of records 10 to 20 leaves a column that starts at
            // 20 alone.
            if (first < m_changedEnd && end > m_changedFirst)
                m_envelopes[static_cast<std::size_t>(pixel)] = summary.over(values, first, end);
        }
    }
    // Back to the empty range, so that the next change sets both bounds.
    m_changedFirst = std::numeric_limits<int>::max();
    m_changedEnd = std::numeric_limits<int>::min();
    return m_envelopes;
}

void ShownEnvelopes::recordsChanged(int first, int end)
{
    m_changedFirst = std::min(m_changedFirst, first);
    m_changedEnd = std::max(m_changedEnd, end);
}

void ShownEnvelopes::clear()
{
    m_kept = false;
}

} // namespace tarvel
