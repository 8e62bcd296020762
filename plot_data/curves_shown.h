#pragma once

// Which of the four value columns' curves the plot draws, and the column chosen in its legend:
// the chosen curve is drawn on top of the others and is the one a drawing writes; with none
// chosen, the grid's current column stands for it. A hidden curve is neither drawn nor grabbed,
// so a column is shown as it is chosen, and a chosen column hidden is chosen no longer.

#include "core/qv_record.h"

#include <array>
#include <optional>

namespace tarvel {

class CurvesShown
{
public:
    bool isShown(int column) const { return m_shown[static_cast<std::size_t>(column)]; }
    void setShown(int column, bool shown)
    {
        m_shown[static_cast<std::size_t>(column)] = shown;
        if (!shown && m_chosen == column)
            m_chosen.reset();
    }

    // The column chosen in the legend, or `current` while none is.
    std::optional<int> chosen(std::optional<int> current) const
    {
        return m_chosen ? m_chosen : current;
    }
    void choose(std::optional<int> column)
    {
        m_chosen = column;
        if (column)
            m_shown[static_cast<std::size_t>(*column)] = true;
    }

private:
    std::array<bool, valueColumnCount> m_shown{true, true, true, true};
    std::optional<int> m_chosen;
};

} // namespace tarvel
