#pragma once

// Draws the grid's cells, a bar at the left edge of every value cell not yet written, a corner at
// the top right of every value cell that differs from the reference shown, and a frame
// round the current cell, which stays visible while the focus is in a cell editor or an entry box.
// A cell is given no more of its text than it could show.

#include <QStyledItemDelegate>

namespace tarvel {

class CurrentCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace tarvel
