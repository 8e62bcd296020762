#pragma once

// Shaping the selected value cells, one action each: Fill Linearly, and Add, Scale, Set and
// Smooth, which first ask for a number, read as a dialog reads one (edit/typed_number.h). Each
// works on the values the cells stand for, gives the cells that change exact values in file units
// as one step of undo named after it, and refuses whole, changing nothing, when a result lies
// beyond 32 bits.

#include "edit/shaping.h"
#include "window/window_parts.h"

#include <QObject>
#include <functional>

class QAction;

namespace tarvel {

class ShapingCommands final : public QObject
{
    Q_OBJECT

public:
    ShapingCommands(const WindowParts& parts, QObject* parent);

    QAction* fillLinearly() const { return m_fillLinearly; }
    QAction* add() const { return m_add; }
    QAction* scale() const { return m_scale; }
    QAction* set() const { return m_set; }
    QAction* smooth() const { return m_smooth; }

private:
    using Shaping = std::function<Shaped(std::span<const std::int32_t>, const CellRange&)>;

    // The selected value cells shaped by `shaping`, as the step `kind` ("Fill Linearly").
    void shapeSelection(const QString& kind, const Shaping& shaping);
    // Asks for the number of `kind` and, once it is taken, shapes the selection with it.
    // `shaping(values, selection, number)`.
    template <class Number, class NumberShaping>
    void shapeWithNumber(const QString& kind, const QString& label,
                         Outcome<Number> (*typed)(std::string_view), const NumberShaping& shaping);
    // Tells the user when no value cell is selected.
    bool hasSelection(const QString& kind);

    WindowParts m_parts;
    QAction* m_fillLinearly;
    QAction* m_add;
    QAction* m_scale;
    QAction* m_set;
    QAction* m_smooth;
};

} // namespace tarvel
