#pragma once

// Undo, Redo, Select All and Take from Reference, one row each. Undo and Redo are named after the
// step they take ("Undo Paste of 8 Cells") and enabled while there is one; while a text box has
// the focus their keys edit its text instead. Select All selects every value cell, never a fixed
// one. Take from Reference gives the selected value cells the reference's values exactly, as one
// step, and refuses a selection that reaches records the reference does not hold.

#include "window/window_parts.h"

#include <QObject>

namespace tarvel {

class CommandTable;

namespace command {
inline constexpr char undo[] = "undo";
inline constexpr char redo[] = "redo";
inline constexpr char selectAll[] = "selectAll";
inline constexpr char takeFromReference[] = "takeFromReference";
} // namespace command

class EditCommands final : public QObject
{
    Q_OBJECT

public:
    EditCommands(const WindowParts& parts, CommandTable& table, QObject* parent);

private:
    void undo();
    void redo();
    void selectAll();
    void takeFromReference();

    WindowParts m_parts;
};

} // namespace tarvel
