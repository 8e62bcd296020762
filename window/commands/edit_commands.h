#pragma once

// Undo, Redo and Select All, one action each. Undo and Redo are named after the step they take
// ("Undo Paste of 8 Cells") and enabled while there is one; while a text box has the focus their
// keys edit its text instead. Select All selects every value cell, never a fixed one.

#include "window/window_parts.h"

#include <QObject>

class QAction;

namespace tarvel {

class EditCommands final : public QObject
{
    Q_OBJECT

public:
    EditCommands(const WindowParts& parts, QObject* parent);

    QAction* undo() const { return m_undo; }
    QAction* redo() const { return m_redo; }
    QAction* selectAll() const { return m_selectAll; }

private:
    WindowParts m_parts;
    QAction* m_undo;
    QAction* m_redo;
    QAction* m_selectAll;
};

} // namespace tarvel
