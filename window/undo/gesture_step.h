#pragma once

// One step of undo made by a gesture on the plot, which gives values of one value column while
// the gesture goes on: pushed applied at the gesture's first change, and given the newest values
// at each move after, in place, so that what the plot and the grid show during a drag is what
// the document holds. It holds what the records it touched held before the gesture, once each,
// as the rectangles they were first taken in (a few a mouse move, none a record), never a text
// per cell.

#include "core/qv_document.h"
#include "edit/stroke.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

namespace tarvel {

class QvDocumentModel;

class GestureStep final : public QUndoCommand
{
public:
    using ShowCell = std::function<void(ValueCell)>;

    // Over value column `column`; undone or redone, it shows `shown`.
    GestureStep(QvDocumentModel& document, int column, const QString& name, ValueCell shown,
                ShowCell showCell);

    // While the step stands applied: the records of `values` take them.
    void give(const RecordValues& values);
    // Whether the document's cells differ from what they held before the gesture.
    bool changesAnything() const;
    // The records touched so far.
    int firstTouched() const { return m_first; }
    int lastTouched() const { return m_last; }

    // The next undo drops the step: the stack lets it go once it is undone.
    void dropOnUndo() { m_dropped = true; }

    void undo() override;
    void redo() override;

private:
    void exchangeAll();
    // Records `first` to `last` of the column take values from `values`, whose first is record
    // `from`. Returns what they held.
    HeldValueCells given(int first, int last, const RecordValues& values);

    QvDocumentModel& m_document;
    int m_column;
    ValueCell m_shown;
    ShowCell m_showCell;
    // What the touched records held before the gesture, while the step stands applied; what the
    // gesture gave them, while it stands undone. Their records lie side by side, from m_first to
    // m_last.
    std::vector<HeldValueCells> m_other;
    int m_first = 0;
    int m_last = -1;
    bool m_made = false;
    bool m_dropped = false;
};

} // namespace tarvel
