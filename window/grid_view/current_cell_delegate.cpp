#include "current_cell_delegate.h"

#include "cell_colours.h"
#include "cell_text_fit.h"
#include "qv_document_model.h"

#include <QAbstractItemView>
#include <QPainter>

namespace tarvel {
namespace {

// Wide enough to be seen at a glance beside the text, narrow enough to leave the text its room.
constexpr int unwrittenBarWidth = 4;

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
