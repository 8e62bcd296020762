/*
 * Adds the falloff toggle and the four nudges to the command table. The toggle's state lives in
 * its action, from which falloff() reads it on demand. A nudge converts metres to file units,
 * picks its cells through nudged() and passes an addition to shapeCells, so it is recorded and
 * undone like the other shapings.
 */
#include "plot_commands.h"

#include "command_table.h"
#include "core/file_units.h"
#include "edit/pointer_value.h"
#include "shape_cells.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/qv_plot.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QApplication>

namespace tarvel {
PlotCommands::PlotCommands(const WindowParts& parts, CommandTable& table, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    // Builds the nudge rows, which differ in id, text, key and signed distance. Each distance must
    // be one for which pointerValue gives a result, since nudge() dereferences it unchecked.
    const auto nudging = [this](const char* id, const char* text, QKeyCombination key,
                                double metres) {
        return CommandRow{.id = id,
                          .text = QString::fromUtf8(text),
                          .keys = {QKeySequence(key)},
                          .section = 1,
                          .enabled = [this] { return !nudged().isEmpty(); },
                          .run = [this, metres] { nudge(metres); }};
    };
    table.add({
        {.id = command::smoothFalloff,
         .text = QStringLiteral("Smooth &Falloff"),
         .keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
         .checkable = true,
         .run =
             [this, &table] {
                 // The message is read off the action, so the toggle must already have flipped
                 // when this runs.
                 m_parts.status.tell(falloff(table) == Falloff::smooth
                                         ? QStringLiteral("Smooth Falloff on")
                                         : QStringLiteral("Smooth Falloff off"));
             }},
        nudging(command::nudgeUp, "Nudge &Up 0.01 m", Qt::ALT | Qt::Key_Up, 0.01),
        nudging(command::nudgeDown, "Nudge &Down 0.01 m", Qt::ALT | Qt::Key_Down, -0.01),
        nudging(command::nudgeUpMetre, "Nudge Up &1 m", Qt::SHIFT | Qt::ALT | Qt::Key_Up, 1),
        nudging(command::nudgeDownMetre, "Nudge Down 1 &m", Qt::SHIFT | Qt::ALT | Qt::Key_Down, -1),
    });
}

Falloff PlotCommands::falloff(const CommandTable& table)
{
    // The row has to be in the table before this is called, as the action is used unchecked.
    return table.action(command::smoothFalloff)->isChecked() ? Falloff::smooth : Falloff::none;
}

ValueCellRange PlotCommands::nudged() const
{
    // A selection takes precedence over the current cell. If neither yields a value cell, the
    // empty range also disables the nudge rows, whose rule asks this same method.
    const ValueCellRange selected = m_parts.grid.selectedRange();
    if (!selected.isEmpty())
        return selected;
    if (const auto current = valueCellOf(m_parts.grid.currentCell()))
        return {current->record, current->record, current->column, current->column};
    return {};
}

void PlotCommands::nudge(double metres)
{
    // An open editor closes, writing nothing, before the cells under it change; the plot, which
    // has none, keeps the focus for the next press.
    if (!qobject_cast<QvPlot*>(QApplication::focusWidget()))
        m_parts.grid.setFocus();
    // 0.01 m is 196.85 file units: 197, as a shaping takes a half.
    const std::int32_t units = *pointerValue(metres * fileUnitsPerMetre);
    // The distance is whole file units before any cell is touched, so the cells move by the same
    // amount: with 197 units, 1000 becomes 1197, and the opposite nudge brings it back to 1000.
    shapeCells(m_parts, nudged(), QStringLiteral("Nudge"),
               [units](std::span<const std::int32_t> values, const ValueCellRange& cells) {
                   return addToValues(values, cells, units);
               });
}

} // namespace tarvel
