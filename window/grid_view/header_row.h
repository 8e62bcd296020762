#pragma once

// The grid's header row, drawn as fixed cells: never as selected, so that a paint never asks the
// selection model whether a column is selected. For a column of fixed cells that question walks
// every row, and a key press at a million rows would cost what a million rows cost.

#include <QHeaderView>

namespace tarvel {

class HeaderRow final : public QHeaderView
{
    Q_OBJECT

public:
    explicit HeaderRow(QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace tarvel
