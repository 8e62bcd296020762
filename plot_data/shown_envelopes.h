#pragma once

// The envelope of each pixel column as the plot last drew it, kept from one paint to the next: a
// paint with nothing changed reckons none of them again, a change of values only those of the
// pixel columns over its records, and a pan, a zoom or another width all of them. The current
// record's line moving across a million records then repaints at the cost of two thousand.

#include "envelope_summary.h"

#include <limits>
#include <span>
#include <vector>

namespace tarvel {

class ShownEnvelopes
{
public:
    // As pixelEnvelopes gives them, for the summary and values as they stand now.
    const std::vector<Envelope>& of(const EnvelopeSummary& summary,
                                    std::span<const std::int32_t> values,
                                    const PixelColumns& columns, int pixels);
    // After the values of records `first` to `end` (not included) changed.
    void recordsChanged(int first, int end);
    // After every value may have changed, as at a load.
    void clear();

private:
    std::vector<Envelope> m_envelopes;
    PixelColumns m_columns;
    bool m_kept = false;
    // The records changed since the envelopes were reckoned; none while first >= end.
    int m_changedFirst = std::numeric_limits<int>::max();
    int m_changedEnd = std::numeric_limits<int>::min();
};

} // namespace tarvel
