#include "plot_values.h"

#include "value_stood_for.h"

#include <algorithm>

namespace tarvel {

PlotValues::PlotValues(const QvDocument& document) : m_document(document)
{
    takeAll();
}

void PlotValues::takeAll()
{
    const int records = m_document.recordCount();
    const auto values = m_document.values();
    // Room for the copy is made here, where the plot opens or a load is taken, so that an edit
    // never waits for it, nor finds that memory has run out after the document has changed.
    m_valuesOverEdits.clear();
    m_valuesOverEdits.reserve(values.size());
    if (editsStandForOthers(0, records))
        m_valuesOverEdits.resize(values.size()); // filled by readValues
    for (auto& marks : m_unwritten)
        marks.reset(records);
    readValues(0, records);
    m_summary.rebuild(this->values());
    m_shown.clear();
}

void PlotValues::takeRecords(int first, int end)
{
    if (m_document.editCount() == 0)
        m_valuesOverEdits.clear();
    else if (m_valuesOverEdits.empty() && editsStandForOthers(first, end))
        m_valuesOverEdits.assign(m_document.values().begin(), m_document.values().end());
    readValues(first, end);
    m_summary.update(values(), first, end);
    m_shown.recordsChanged(first, end);
}

std::span<const std::int32_t> PlotValues::values() const
{
    if (m_valuesOverEdits.empty())
        return m_document.values();
    return m_valuesOverEdits;
}

const std::vector<Envelope>& PlotValues::envelopesOf(const PixelColumns& columns, int pixels) const
{
    return m_shown.of(m_summary, values(), columns, pixels);
}

bool PlotValues::editsStandForOthers(int first, int end) const
{
    bool found = false;
    m_document.forEachEdit(first, end, [&](ValueCell cell, const EditText&) {
        found = found || valueStoodForOrBehind(m_document, cell) != m_document.value(cell);
    });
    return found;
}

void PlotValues::readValues(int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, m_document.recordCount());
    if (first >= end)
        return;
    // A cell without an edit stands for its value, and is unwritten where the file holds another,
    // as the document marks it: only the few edits among the run are read one by one.
    if (!m_valuesOverEdits.empty()) {
        const auto values = m_document.values();
        const auto from = static_cast<std::size_t>(first) * valuesPerRecord;
        const auto to = static_cast<std::size_t>(end) * valuesPerRecord;
        std::copy(values.begin() + from, values.begin() + to, m_valuesOverEdits.begin() + from);
    }
    for (int k = 0; k < valuesPerRecord; ++k)
        m_unwritten[static_cast<std::size_t>(k)].copy(m_document.recordsUnlikeFile(k), first, end);
    m_document.forEachEdit(first, end, [&](ValueCell cell, const EditText&) {
        if (!m_valuesOverEdits.empty())
            m_valuesOverEdits[valuePosition(cell)] = valueStoodForOrBehind(m_document, cell);
        m_unwritten[static_cast<std::size_t>(placeOfValueColumn(cell.column))].set(
            cell.record, m_document.isUnwritten(cell));
    });
}

} // namespace tarvel
