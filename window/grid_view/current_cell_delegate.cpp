#include "current_cell_delegate.h"

#include "cell_colours.h"
#include "cell_text_fit.h"
#include "qv_document_model.h"
#include "window/twips.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>

namespace tarvel {
namespace {

// Wide enough to be seen at a glance beside the text, narrow enough to leave the text its room.
constexpr int unwrittenBarWidth = 4;
// The sides of the corner that marks a value unlike the reference's: seen at a glance, clear of
// the centred text.
constexpr int differenceCornerTwips = 105;

void drawDifferenceCorner(QPainter& painter, const QRect& cell)
{
    const int side = twipsToPixels(differenceCornerTwips);
    const QPoint corner = cell.topRight() + QPoint(1, 0);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(referenceMarkColour());
    painter.drawPolygon(QPolygon({corner, corner - QPoint(side, 0), corner + QPoint(0, side)}));
    painter.restore();
}

} // namespace

void CurrentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (index.data(QvDocumentModel::UnwrittenRole).toBool())
        painter->fillRect(
            QRect(option.rect.topLeft(), QSize(unwrittenBarWidth, option.rect.height())),
            unwrittenMarkColour());
    if (index.data(QvDocumentModel::DifferenceRole).toBool())
        drawDifferenceCorner(*painter, option.rect);

    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || view->currentIndex() != index)
        return;
    painter->save();
    QPen pen(option.palette.color(QPalette::Active, QPalette::Highlight).darker(160));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void CurrentCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = cellTextToFit(option->text, option->rect.width(), option->fontMetrics);
}

} // namespace tarvel
