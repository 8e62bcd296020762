#include "qv_document_model.h"

#include "cell_colours.h"
#include "core/qv_record.h"
#include "core/shortest_metres.h"
#include "core/text_excerpt.h"
#include "core/value_reading.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <new>

namespace tarvel {
namespace {

// Italic besides the colour: the cell stands out to every eye, and in every palette.
QFont italic()
{
    QFont font;
    font.setItalic(true);
    return font;
}

// More than a line of any screen holds. A view is given no more of a cell's text, which it would
// otherwise convert whole at every paint; the cell keeps the whole text.
constexpr std::size_t shownCharacters = 4096;

} // namespace

QvDocumentModel::QvDocumentModel(QObject* parent)
    : QAbstractTableModel(parent), m_alignments(gridColumnCount, Qt::AlignLeft | Qt::AlignVCenter),
      m_fixedAlignments(gridColumnCount, Qt::AlignLeft | Qt::AlignVCenter)
{}

void QvDocumentModel::load(QvBlock block, std::int32_t trackLength)
{
    beginResetModel();
    try {
        m_spareValues = m_document.load(std::move(block), trackLength);
    } catch (const std::bad_alloc&) {
        // The document is as it was; the views take it again.
        endResetModel();
        throw;
    }
    m_longEditsUnwritten.clear();
    endResetModel();
}

void QvDocumentModel::setContents(std::span<const CellContent> contents)
{
    announce(m_document.setContents(contents));
}

void QvDocumentModel::exchange(HeldValueCells& held)
{
    announce(m_document.exchange(held));
}

void QvDocumentModel::announce(const CellRange& changed)
{
    if (changed.isEmpty())
        return;
    std::erase_if(m_longEditsUnwritten, [&changed](const auto& known) {
        const auto& [cell, unwritten] = known;
        return cell.row >= changed.startRow && cell.row <= changed.endRow &&
               cell.column >= changed.startColumn && cell.column <= changed.endColumn;
    });
    if (changed.startRow == 0)
        emit headerDataChanged(Qt::Horizontal, changed.startColumn, changed.endColumn);
    if (changed.endRow > 0)
        emit dataChanged(index(std::max(changed.startRow, 1) - 1, changed.startColumn),
                         index(changed.endRow - 1, changed.endColumn),
                         {Qt::DisplayRole, Qt::ForegroundRole, Qt::FontRole, Qt::ToolTipRole,
                          Qt::BackgroundRole, UnwrittenRole});
}

void QvDocumentModel::takeStoredValues(std::vector<std::int32_t> values)
{
    announce(m_document.takeStoredValues(std::move(values)));
}

void QvDocumentModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments[column] = alignment;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void QvDocumentModel::setFixedCellAlignment(int column, Qt::Alignment alignment)
{
    m_fixedAlignments[column] = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (column < firstValueColumn && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

int QvDocumentModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_document.recordCount();
}

int QvDocumentModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridColumnCount;
}

void QvDocumentModel::showExactValues(bool exact)
{
    if (exact == m_exactValues)
        return;
    m_exactValues = exact;
    // Not dataChanged: its listeners would take every record again, where a repaint of the rows
    // in view is all that changes.
    emit shownTextsChanged();
}

std::string QvDocumentModel::shownText(GridCell cell) const
{
    if (const auto* edit = m_document.edit(cell))
        return *edit;
    if (m_exactValues && isValueCell(cell))
        return shortestMetres(m_document.value(cell));
    return m_document.text(cell);
}

QString QvDocumentModel::text(int gridRow, int column) const
{
    const GridCell cell{gridRow, column};
    const auto* edit = m_document.edit(cell);
    if (!edit)
        return QString::fromStdString(shownText(cell));
    const auto shown = leadingCharacters(*edit, shownCharacters);
    auto text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    if (shown.size() < edit->size())
        text += QChar(0x2026);
    return text;
}

QVariant QvDocumentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const bool fixed = column < firstValueColumn;
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row() + 1, column);
    case Qt::TextAlignmentRole:
        return int(fixed ? m_fixedAlignments[column] : m_alignments[column]);
    case Qt::BackgroundRole:
        if (fixed)
            return QGuiApplication::palette().button();
        return isUnwritten(index) ? QVariant(unwrittenBackground()) : QVariant();
    case UnwrittenRole:
        return isUnwritten(index);
    case Qt::ForegroundRole:
        if (fixed)
            return QGuiApplication::palette().buttonText();
        if (standsOut(index))
            return standOutColour();
        // The text on the ground of a cell not yet written comes from the same palette as it.
        return isUnwritten(index) ? QVariant(QGuiApplication::palette().text()) : QVariant();
    case Qt::FontRole:
        return standsOut(index) ? QVariant(italic()) : QVariant();
    case Qt::ToolTipRole:
        if (fixed)
            return {};
        return QString::fromStdString(valueCellTip(m_document, {index.row() + 1, column}));
    default:
        return {};
    }
}

bool QvDocumentModel::isUnwritten(const QModelIndex& index) const
{
    const GridCell cell{index.row() + 1, index.column()};
    const auto* edit = m_document.edit(cell);
    if (!edit || edit->size() <= shownCharacters)
        return m_document.isUnwritten(cell);
    // A text longer than any cell shows is read through once, not at every paint.
    const auto [known, isNew] = m_longEditsUnwritten.try_emplace(cell, false);
    if (isNew)
        known->second = m_document.isUnwritten(cell);
    return known->second;
}

bool QvDocumentModel::standsOut(const QModelIndex& index) const
{
    if (!isValueCell({index.row() + 1, index.column()}))
        return false;
    // A cell without an edit shows the digits of its value. A text longer than any cell shows
    // stands out whatever it holds: nobody can see it whole, and reading it through at every
    // paint would make the paint cost what the text's length costs.
    const auto* edit = m_document.edit({index.row() + 1, index.column()});
    return edit && (edit->size() > shownCharacters || !isPlainDecimal(*edit));
}

QVariant QvDocumentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return text(0, section);
    if (role == Qt::TextAlignmentRole)
        return int(m_fixedAlignments[section]);
    return {};
}

Qt::ItemFlags QvDocumentModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !isValueCell({index.row() + 1, index.column()}))
        return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace tarvel
