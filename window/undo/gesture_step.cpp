#include "gesture_step.h"

#include "window/grid_view/qv_document_model.h"

#include <algorithm>

namespace tarvel {

GestureStep::GestureStep(QvDocumentModel& document, int column, const QString& name,
                         ValueCell shown, ShowCell showCell)
    : QUndoCommand(name), m_document(document), m_column(column), m_shown(shown),
      m_showCell(std::move(showCell))
{}

HeldValueCells GestureStep::given(int first, int last, const RecordValues& values)
{
    const auto from = values.values.begin() + (first - values.first);
    HeldValueCells held = m_document.document().withValues(
        {first, last, m_column, m_column},
        std::vector<std::int32_t>(from, from + (last - first + 1)));
    m_document.exchange(held);
    return held;
}

void GestureStep::give(const RecordValues& values)
{
    const int first = values.first;
    const int last = values.first + static_cast<int>(values.values.size()) - 1;
    if (last < first)
        return;
    const bool untouched = m_last < m_first;
    // Records touched before: what they held before the gesture is kept already.
    const int insideFirst = untouched ? 0 : std::max(first, m_first);
    const int insideLast = untouched ? -1 : std::min(last, m_last);
    if (insideFirst <= insideLast)
        given(insideFirst, insideLast, values);
    // Records touched now for the first time: what they held is kept.
    const auto takeIn = [&](int from, int to) {
        if (from > to)
            return;
        m_other.push_back(given(from, to, values));
        m_first = untouched ? from : std::min(m_first, from);
        m_last = untouched ? to : std::max(m_last, to);
    };
    if (untouched) {
        takeIn(first, last);
        return;
    }
    takeIn(first, std::min(last, m_first - 1));
    takeIn(std::max(first, m_last + 1), last);
}

bool GestureStep::changesAnything() const
{
    // A gesture gives values, never texts: a cell differs by its value, or by an edit it held and
    // holds no more.
    const QvDocument& document = m_document.document();
    for (const auto& held : m_other)
        for (int record = held.cells.firstRecord; record <= held.cells.lastRecord; ++record) {
            const auto index = static_cast<std::size_t>(record - held.cells.firstRecord);
            const ValueCell cell{record, m_column};
            const bool heldEdit =
                !held.edits.kinds.empty() && held.edits.kinds[index] != EditKind::none;
            if (held.values[index] != document.value(cell) ||
                heldEdit != document.edit(cell).has_value())
                return true;
        }
    return false;
}

void GestureStep::exchangeAll()
{
    for (auto& held : m_other)
        m_document.exchange(held);
}

void GestureStep::undo()
{
    exchangeAll();
    // Undone to be dropped, it leaves the stack, and the current cell where it was.
    if (m_dropped)
        setObsolete(true);
    else
        m_showCell(m_shown);
}

void GestureStep::redo()
{
    // Pushed applied: the gesture gives its values itself.
    if (!std::exchange(m_made, true))
        return;
    exchangeAll();
    m_showCell(m_shown);
}

} // namespace tarvel
