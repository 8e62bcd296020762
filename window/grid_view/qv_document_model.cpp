/*
 * Presents a track document as a table whose rows are records, while grid cells also count a
 * header row above them. Value cells live in m_document; the header and the leading columns are
 * fixed cells with computed texts, over which m_fixedTexts lays the texts given to them. Writes
 * prepare the fixed changes, change the document, apply the fixed changes and then announce one
 * rectangle round all that changed. Switching the reference or the exact values changes no
 * contents and emits shownTextsChanged instead.
 */
#include "qv_document_model.h"

#include "cell_colours.h"
#include "core/number_text.h"
#include "core/shortest_metres.h"
#include "core/text_excerpt.h"
#include "core/value_reading.h"
#include "window/reference/reference_texts.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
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

// Both lists hold one alignment for each grid column, so that a column number indexes them
// directly.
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
        // The reset has to end before the exception leaves, or the views would stay in the middle
        // of it.
        throw;
    }
    // The map is ordered by row, so this drops the texts laid over the old records' cells and
    // keeps those of the header row. A failed load does not get here, and keeps them all.
    m_fixedTexts.erase(m_fixedTexts.lower_bound({gridRowOf(0), 0}), m_fixedTexts.end());
    endResetModel();
}

// The whole text, never cut: a value cell's comes from the document, a fixed cell's is the one
// laid over it, else the computed one.
std::string QvDocumentModel::text(GridCell cell) const
{
    if (const auto valueCell = valueCellOf(cell))
        return m_document.text(*valueCell);
    if (const auto text = edit(cell))
        return text->str();
    return fixedShownText(cell);
}

bool QvDocumentModel::shows(GridCell cell, std::string_view text) const
{
    if (const auto valueCell = valueCellOf(cell))
        return m_document.shows(*valueCell, text);
    return this->text(cell) == text;
}

// Nothing for a fixed cell means that it shows its computed text.
std::optional<EditText> QvDocumentModel::edit(GridCell cell) const
{
    if (const auto valueCell = valueCellOf(cell))
        return m_document.edit(*valueCell);
    const auto text = m_fixedTexts.find(cell);
    if (text == m_fixedTexts.end())
        return std::nullopt;
    return EditText(text->second);
}

// For fixed cells only: the text computed from the cell's place, whatever m_fixedTexts holds for
// it.
std::string QvDocumentModel::fixedShownText(GridCell cell) const
{
    if (cell.row == 0)
        return std::string(gridColumnHeaders[static_cast<std::size_t>(cell.column)]);
    const int record = recordOfGridRow(cell.row);
    if (cell.column == 0)
        return std::to_string(recordNumber(record));
    // Widened to 64 bits before the multiplication, so that a high record number does not overflow
    // 32 bits. Record 4 at a step of 25 starts at 100.
    return numberText(std::int64_t{record} * m_document.startStep());
}

// Only the cells of the argument count, not its texts. The result keeps their order and can be
// given to setContents or exchange later to put these texts back.
std::vector<CellText> QvDocumentModel::fixedTexts(std::span<const CellText> cells) const
{
    std::vector<CellText> held;
    held.reserve(cells.size());
    for (const auto& named : cells)
        held.push_back({named.cell, text(named.cell)});
    return held;
}

void QvDocumentModel::GridArea::take(GridCell cell)
{
    // Rows and columns are bounded separately: an area holding only (4, 1) that takes (2, 5) runs
    // from (2, 1) to (4, 5).
    topLeft = {std::min(topLeft.row, cell.row), std::min(topLeft.column, cell.column)};
    bottomRight = {std::max(bottomRight.row, cell.row), std::max(bottomRight.column, cell.column)};
}

void QvDocumentModel::GridArea::take(const ValueCellRange& cells)
{
    if (cells.isEmpty())
        return;
    take(gridCellOf({cells.firstRecord, cells.firstColumn}));
    take(gridCellOf({cells.lastRecord, cells.lastColumn}));
}

// Does the allocating part of a change ahead of time. Each cell gets a map node ready to insert,
// or nothing when the wanted text is the computed one, so that m_fixedTexts holds only texts that
// differ from it.
QvDocumentModel::FixedChanges QvDocumentModel::preparedFixed(std::span<const CellText> fixed) const
{
    FixedChanges changes;
    changes.reserve(fixed.size());
    for (const auto& [cell, text] : fixed) {
        auto& change = changes.emplace_back(cell, std::nullopt);
        if (text != fixedShownText(cell)) {
            FixedTexts one;
            one.emplace(cell, text);
            // The node leaves its one-element map with its memory, so inserting it into
            // m_fixedTexts allocates nothing.
            change.second = one.extract(one.begin());
        }
    }
    return changes;
}

// Only inserts ready nodes, erases and swaps, so it cannot run out of memory once the document has
// changed. A cell named twice ends with its last text, and a cell that already holds its text does
// not widen the area.
void QvDocumentModel::applyFixed(FixedChanges& changes, GridArea& changed)
{
    for (auto& [cell, text] : changes) {
        const auto held = m_fixedTexts.find(cell);
        if (held == m_fixedTexts.end()) {
            // The cell shows its computed text already, and that is what is wanted.
            if (!text)
                continue;
            m_fixedTexts.insert(std::move(*text));
        } else if (!text) {
            m_fixedTexts.erase(held);
        } else if (held->second != text->mapped()) {
            held->second.swap(text->mapped());
        } else {
            continue;
        }
        changed.take(cell);
    }
}

void QvDocumentModel::setContents(std::span<const ValueContent> values,
                                  std::span<const CellText> fixed)
{
    // Memory running out while the changes are made leaves every cell as it was.
    auto fixedChanges = preparedFixed(fixed);
    GridArea changed;
    // Stands between preparing and applying: if the document throws here, no fixed text has been
    // touched.
    changed.take(m_document.setContents(values));
    applyFixed(fixedChanges, changed);
    announce(changed.topLeft, changed.bottomRight);
}

void QvDocumentModel::exchange(HeldValueCells& held, std::span<const CellText> fixed)
{
    auto fixedChanges = preparedFixed(fixed);
    GridArea changed;
    // The same order as in setContents, for the same reason.
    changed.take(m_document.exchange(held));
    applyFixed(fixedChanges, changed);
    announce(changed.topLeft, changed.bottomRight);
}

void QvDocumentModel::announce(const ValueCellRange& changed)
{
    if (!changed.isEmpty())
        announce(gridCellOf({changed.firstRecord, changed.firstColumn}),
                 gridCellOf({changed.lastRecord, changed.lastColumn}));
}

void QvDocumentModel::announce(GridCell topLeft, GridCell bottomRight)
{
    // No grid row is negative, so a negative bottom row marks an area that took no cell.
    if (bottomRight.row < 0)
        return;
    if (topLeft.row == 0)
        emit headerDataChanged(Qt::Horizontal, topLeft.column, bottomRight.column);
    // An area can span the header and the records, and then both signals go out. The model's rows
    // are records, so the top is moved down to the first record's row before it is converted.
    if (bottomRight.row >= gridRowOf(0))
        emit dataChanged(
            index(recordOfGridRow(std::max(topLeft.row, gridRowOf(0))), topLeft.column),
            index(recordOfGridRow(bottomRight.row), bottomRight.column),
            {Qt::DisplayRole, Qt::ForegroundRole, Qt::FontRole, Qt::ToolTipRole, Qt::BackgroundRole,
             UnwrittenRole});
}

void QvDocumentModel::takeStoredValues(std::vector<std::int32_t> values)
{
    announce(m_document.takeStoredValues(std::move(values)));
}

void QvDocumentModel::showReference(const ReferenceDifferences* reference)
{
    // Kept as a plain pointer: the differences must stay alive until another call replaces them,
    // and null takes the marks away.
    m_reference = reference;
    // Not dataChanged: its listeners would take every record again, where the marks alone
    // changed.
    emit shownTextsChanged();
}

// The column must be a value column; data tests for fixed columns before it calls this.
bool QvDocumentModel::differsFromReference(const QModelIndex& index) const
{
    return m_reference && m_reference->differs({index.row(), valueColumnOf(index.column())});
}

QString QvDocumentModel::valueTip(ValueCell cell) const
{
    QString tip = QString::fromStdString(valueCellTip(m_document, cell));
    if (m_reference && m_reference->differs(cell))
        tip += QLatin1Char('\n') + referenceTip(m_document, *m_reference, cell);
    return tip;
}

void QvDocumentModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments[column] = alignment;
    // Without records the last row would be -1, which names no cell.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void QvDocumentModel::setFixedCellAlignment(int column, Qt::Alignment alignment)
{
    m_fixedAlignments[column] = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // This alignment serves the header of every column, but the records' cells only in the fixed
    // columns; value cells follow m_alignments.
    if (column < firstValueColumn && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

int QvDocumentModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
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
    if (const auto valueCell = valueCellOf(cell))
        return shownValueText(*valueCell);
    return text(cell);
}

std::string QvDocumentModel::shownValueText(ValueCell cell) const
{
    // Exact digits replace only a value without an edit; an edited cell goes on showing its own
    // text.
    if (m_exactValues && !m_document.edit(cell))
        return shortestMetres(m_document.value(cell));
    return m_document.text(cell);
}

// Only an edit is cut to shownCharacters; other texts go to the view whole.
QString QvDocumentModel::viewText(GridCell cell) const
{
    const auto edit = this->edit(cell);
    if (!edit)
        return QString::fromStdString(shownText(cell));
    const auto shown = leadingCharacters(*edit, shownCharacters);
    auto text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    // A piece shorter than the edit means that something was cut, and the ellipsis says so.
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
        // The index counts records, the grid cell counts the header too, hence the conversion.
        return viewText({gridRowOf(index.row()), column});
    case Qt::TextAlignmentRole:
        return int(fixed ? m_fixedAlignments[column] : m_alignments[column]);
    case Qt::BackgroundRole:
        if (fixed)
            return QGuiApplication::palette().button();
        // An empty variant leaves the ground to the view's own palette.
        return isUnwritten(index) ? QVariant(unwrittenBackground()) : QVariant();
    case UnwrittenRole:
        return isUnwritten(index);
    case DifferenceRole:
        return !fixed && differsFromReference(index);
    case Qt::ForegroundRole:
        if (fixed)
            return QGuiApplication::palette().buttonText();
        // Tested before the unwritten state, so a cell that is both has the stand-out text on the
        // unwritten ground.
        if (standsOut(index))
            return standOutColour();
        // The text on the ground of a cell not yet written comes from the same palette as it.
        return isUnwritten(index) ? QVariant(QGuiApplication::palette().text()) : QVariant();
    case Qt::FontRole:
        return standsOut(index) ? QVariant(italic()) : QVariant();
    case Qt::ToolTipRole:
        if (fixed)
            return {};
        return valueTip({index.row(), valueColumnOf(column)});
    default:
        return {};
    }
}

bool QvDocumentModel::isUnwritten(const QModelIndex& index) const
{
    // The document knows what each edit stands for: however long its text, it is not read here.
    return index.column() >= firstValueColumn &&
           m_document.isUnwritten({index.row(), valueColumnOf(index.column())});
}

bool QvDocumentModel::standsOut(const QModelIndex& index) const
{
    if (index.column() < firstValueColumn)
        return false;
    // A cell without an edit shows the digits of its value. A text longer than any cell shows
    // stands out whatever it holds: nobody can see it whole, and reading it through at every
    // paint would make the paint cost what the text's length costs.
    const auto edit = m_document.edit({index.row(), valueColumnOf(index.column())});
    // The length is tested first, so isPlainDecimal never reads more than shownCharacters.
    return edit && (edit->size() > shownCharacters || !isPlainDecimal(*edit));
}

QVariant QvDocumentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bounds also guard the index into m_fixedAlignments below.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return viewText({0, section});
    // Passed as an int, the form in which HeaderRow reads it back.
    if (role == Qt::TextAlignmentRole)
        return int(m_fixedAlignments[section]);
    return {};
}

Qt::ItemFlags QvDocumentModel::flags(const QModelIndex& index) const
{
    // Fixed cells are neither enabled nor selectable, so the user cannot select them in a view.
    if (!index.isValid() || index.column() < firstValueColumn)
        return Qt::ItemNeverHasChildren;
    // ItemIsEditable is left out, so a view's own edit triggers open no editor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace tarvel
