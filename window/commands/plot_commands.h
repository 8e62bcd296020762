#pragma once

// The plot's commands, one row each, in the plot's context menu: Smooth Falloff, off at start,
// has a drag of a selected point lift the other selected values less the farther they lie from
// it; Nudge Up and Nudge Down move the selected values, or the current value, by 0.01 m, and by
// 1 m with Shift, each press one step of undo, as the keyboard's way to move a value drawn.

#include "edit/shaping.h"
#include "window/window_parts.h"

#include <QObject>

namespace tarvel {

class CommandTable;

namespace command {
inline constexpr char smoothFalloff[] = "smoothFalloff";
inline constexpr char nudgeUp[] = "nudgeUp";
inline constexpr char nudgeDown[] = "nudgeDown";
inline constexpr char nudgeUpMetre[] = "nudgeUpMetre";
inline constexpr char nudgeDownMetre[] = "nudgeDownMetre";
} // namespace command

class PlotCommands final : public QObject
{
    Q_OBJECT

public:
    PlotCommands(const WindowParts& parts, CommandTable& table, QObject* parent);

    // How a lift moves the selected values beside the grabbed one, as Smooth Falloff stands.
    static Falloff falloff(const CommandTable& table);

private:
    void nudge(double metres);
    // The selected value cells, or the current one when none is selected.
    ValueCellRange nudged() const;

    WindowParts m_parts;
};

} // namespace tarvel
