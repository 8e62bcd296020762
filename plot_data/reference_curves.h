#pragma once

// What the plot draws of a reference: its values' envelope summary and the envelopes of the pixel
// columns last drawn, so that drawing a reference costs the same at any record count. The
// reference is only read; given its values anew whenever they may have changed (another
// reference, a load or a write-back under the values as loaded), it keeps no copy of them.

#include "envelope_summary.h"
#include "shown_envelopes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvel {

class ReferenceCurves
{
public:
    // `values` in file order, four a record.
    void take(std::span<const std::int32_t> values);

    int recordCount() const { return m_summary.recordCount(); }
    // Over records `first` to `end` (not included) of those it holds.
    Envelope over(std::span<const std::int32_t> values, int first, int end) const;
    // Of each of `pixels` pixel columns over `values`, the ones last taken; kept from one call
    // to the next.
    const std::vector<Envelope>& envelopesOf(std::span<const std::int32_t> values,
                                             const PixelColumns& columns, int pixels) const;

private:
    EnvelopeSummary m_summary;
    mutable ShownEnvelopes m_shown;
};

} // namespace tarvel
