/*
 * Draws the header sections from the model's header data alone. The constructor turns off resizing
 * by the user, clicks and highlighting, and the style option is filled here field by field.
 */
#include "header_row.h"

#include "cell_text_fit.h"

#include <QStyleOptionHeaderV2>

namespace tarvel {

HeaderRow::HeaderRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionResizeMode(Fixed);
    setMinimumSectionSize(1);
    setSectionsClickable(false);
    setHighlightSections(false);
}

// The base method is not called, so whatever the style needs beyond what the caller has set must
// be set here.
void HeaderRow::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    if (window()->isActiveWindow())
        option->state |= QStyle::State_Active;
    option->section = logicalIndex;
    option->orientation = orientation();
    option->text =
        cellTextToFit(model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                      sectionSize(logicalIndex), option->fontMetrics);
    option->textAlignment = Qt::Alignment(
        model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt());
    option->iconAlignment = Qt::AlignVCenter;

    // The grid's columns are never hidden or moved: the visual order is the logical one.
    const bool first = logicalIndex == 0;
    // Of five sections, 0 is the Beginning, 4 the End and the rest Middle; a right-to-left layout
    // swaps the two ends.
    const bool last = logicalIndex == count() - 1;
    if (first && last)
        option->position = QStyleOptionHeader::OnlyOneSection;
    else if (first)
        option->position =
            isRightToLeft() ? QStyleOptionHeader::End : QStyleOptionHeader::Beginning;
    else if (last)
        option->position =
            isRightToLeft() ? QStyleOptionHeader::Beginning : QStyleOptionHeader::End;
    else
        option->position = QStyleOptionHeader::Middle;
    option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    // The elide mode exists only in the V2 option; the cast gives null for an older one.
    if (auto* elidable = qstyleoption_cast<QStyleOptionHeaderV2*>(option))
        elidable->textElideMode = textElideMode();
}

} // namespace tarvel
