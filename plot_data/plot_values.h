#pragma once

// What the plot draws of a QV document, by record: the values the cells stand for (an edit by
// the store rule, one with no 32-bit value at the value behind it), four a record in file order;
// the marks of those not yet written; their envelope summary and the envelopes of the pixel
// columns last drawn. Told which records changed, it follows the document at the cost of those
// records. It copies the document's values only while an edit stands for another value than the
// one behind it, so that at a million records without such edits no value is copied.

#include "core/marked_records.h"
#include "core/qv_document.h"
#include "envelope_summary.h"
#include "shown_envelopes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvel {

class PlotValues
{
public:
    explicit PlotValues(const QvDocument& document);

    // After a load, when every value and the count of records may have changed.
    void takeAll();
    // After the cells of records `first` to `end` (not included) changed.
    void takeRecords(int first, int end);

    int recordCount() const { return m_summary.recordCount(); }
    // In file order, four a record.
    std::span<const std::int32_t> values() const;
    // The value at `index` of record `record`, in file order.
    std::int32_t value(int record, int index) const
    {
        return values()[static_cast<std::size_t>(record) * valuesPerRecord +
                        static_cast<std::size_t>(index)];
    }
    // The records whose value at `index`, in file order, is not yet written.
    const MarkedRecords& unwritten(int index) const
    {
        return m_unwritten[static_cast<std::size_t>(index)];
    }

    // Over records `first` to `end`, not included.
    Envelope over(int first, int end) const { return m_summary.over(values(), first, end); }
    // Of each of `pixels` pixel columns, kept from one call to the next (ShownEnvelopes): a call
    // with nothing changed reckons none again.
    const std::vector<Envelope>& envelopesOf(const PixelColumns& columns, int pixels) const;

private:
    // Whether an edit among those records stands for another value than the one behind it.
    bool editsStandForOthers(int first, int end) const;
    // The values over edits and the marks alone, the summary left as it is.
    void readValues(int first, int end);

    const QvDocument& m_document;
    // The document's values with the values edits stand for put over them; empty while no edit
    // stands for another value. Its room is kept.
    std::vector<std::int32_t> m_valuesOverEdits;
    std::array<MarkedRecords, valuesPerRecord> m_unwritten;
    EnvelopeSummary m_summary;
    // Kept by the paints, which change nothing else.
    mutable ShownEnvelopes m_shown;
};

} // namespace tarvel
