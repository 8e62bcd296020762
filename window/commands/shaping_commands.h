#pragma once

// Shaping the selected value cells, one row each: Fill Linearly, and Add, Scale, Set and
// Smooth, which first ask for a number, read as a dialog reads one (edit/typed_number.h). Each
// is enabled while a value cell is selected, works on the values the cells stand for, gives the
// cells that change exact values in file units as one step of undo named after it, and refuses
// whole, changing nothing, when a result lies beyond 32 bits.

#include "edit/shaping.h"
#include "shape_cells.h"
#include "window/window_parts.h"

#include <QObject>
#include <functional>

namespace tarvel {

class CommandTable;

namespace command {
inline constexpr char fillLinearly[] = "fillLinearly";
inline constexpr char add[] = "add";
inline constexpr char scale[] = "scale";
inline constexpr char set[] = "set";
inline constexpr char smooth[] = "smooth";
} // namespace command

class ShapingCommands final : public QObject
{
    Q_OBJECT

public:
    ShapingCommands(const WindowParts& parts, CommandTable& table, QObject* parent);

private:
    using Shaping = CellShaping;

    // The selected value cells shaped by `shaping`, as the step `kind` ("Fill Linearly").
    void shapeSelection(const QString& kind, const Shaping& shaping);
    // Asks for the number of `kind` and, once it is taken, shapes the selection with it.
    // `shaping(values, selection, number)`.
    template <class Number, class NumberShaping>
    void shapeWithNumber(const QString& kind, const QString& label,
                         Outcome<Number> (*typed)(std::string_view), const NumberShaping& shaping);
    bool hasSelection() const;

    WindowParts m_parts;
};

} // namespace tarvel
