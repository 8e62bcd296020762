#pragma once

// Copy and Paste of block text through the system clipboard, one row each: Copy puts the
// selected cells on it and leaves the block's bottom-right cell current, so that a Paste right
// after starts there; Paste writes block text from it into the grid from the current cell on, as
// one step of undo, or refuses a block that does not fit with no cell changed.

#include "window/window_parts.h"

#include <QObject>

namespace tarvel {

class CommandTable;

namespace command {
inline constexpr char copy[] = "copy";
inline constexpr char paste[] = "paste";
} // namespace command

class ClipboardCommands final : public QObject
{
    Q_OBJECT

public:
    // What Copy takes when no cell is selected.
    enum class WithoutSelection { nothing, currentValueCell };

    ClipboardCommands(const WindowParts& parts, CommandTable& table,
                      WithoutSelection withoutSelection, QObject* parent);

signals:
    // Before a Copy or a Paste does anything, a refusal's message included.
    void started();

private:
    void copySelection();
    void pasteAtCurrentCell();

    WindowParts m_parts;
    WithoutSelection m_withoutSelection;
};

} // namespace tarvel
