#pragma once

// Undo, Redo and Select All, one row each. Undo and Redo are named after the step they take
// ("Undo Paste of 8 Cells") and enabled while there is one; while a text box has the focus their
// keys edit its text instead. Select All selects every value cell, never a fixed one.

#include "window/window_parts.h"

#include <QObject>

namespace tarvel {

class CommandTable;

namespace command {
inline constexpr char undo[] = "undo";
inline constexpr char redo[] = "redo";
inline constexpr char selectAll[] = "selectAll";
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

    WindowParts m_parts;
};

} // namespace tarvel
