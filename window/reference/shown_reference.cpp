/*
 * Keeps the comparison, the model's marks and the listeners in step. Showing and closing both go
 * through take(); after that a change of cells compares only the rows it names, while a model
 * reset compares everything again.
 */
#include "shown_reference.h"

#include "window/grid_view/qv_document_model.h"

namespace tarvel {

ShownReference::ShownReference(QvDocumentModel& document) : QObject(&document), m_document(document)
{
    connect(&document, &QAbstractItemModel::dataChanged, this, &ShownReference::cellsChanged);
    connect(&document, &QAbstractItemModel::modelReset, this, &ShownReference::compareAll);
}

void ShownReference::show(QvValues values, const QString& name)
{
    take(std::make_unique<ReferenceDifferences>(m_document.document(), std::move(values)), name);
}

void ShownReference::showValuesInFile()
{
    take(std::make_unique<ReferenceDifferences>(m_document.document()),
         QStringLiteral("values as loaded"));
}

void ShownReference::close()
{
    take(nullptr, {});
}

// The name and the differences are both in place before the signals go out, so a slot that asks
// for either gets the new reference.
void ShownReference::take(std::unique_ptr<ReferenceDifferences> differences, const QString& name)
{
    // The model lets go of the one it marks by before it goes.
    m_document.showReference(differences.get());
    m_differences = std::move(differences);
    m_name = name;
    emit valuesChanged();
    emit changed();
}

void ShownReference::valuesWritten()
{
    // A write-back can change only a reference taken from the model file itself; values read from
    // another file stay as they were.
    if (m_differences && m_differences->isValuesInFile())
        compareAll();
}

void ShownReference::compareAll()
{
    if (!m_differences)
        return;
    m_differences->compareAll();
    m_document.showReference(m_differences.get());
    emit valuesChanged();
    emit changed();
}

// The last row of dataChanged is included, while compareRecords is given the row after it as its
// end: rows 3 to 5 go in as 3 and 6. The reference's own values stay the same, so valuesChanged is
// not emitted.
void ShownReference::cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!m_differences)
        return;
    // The model's rows are records.
    m_differences->compareRecords(topLeft.row(), bottomRight.row() + 1);
    emit changed();
}

} // namespace tarvel
