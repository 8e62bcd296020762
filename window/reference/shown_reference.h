#pragma once

// The reference the window compares its value cells with, while one is shown: another track's
// values, read from a file that is never written, or the values the model file holds. It follows
// every change of the cells the document announces at the cost of the records changed, and a
// load or a write-back whole, and says when what it tells may have changed.

#include "core/qv_values.h"
#include "plot_data/reference_differences.h"

#include <QObject>
#include <QString>
#include <memory>

class QModelIndex;

namespace tarvel {

class QvDocumentModel;

class ShownReference final : public QObject
{
    Q_OBJECT

public:
    // A child of the document's model, which it lets mark the cells by its reference: the model
    // never outlives it.
    explicit ShownReference(QvDocumentModel& document);

    // Each takes the place of the reference shown before. `name` is the file's, as the status
    // bar names it.
    void show(QvValues values, const QString& name);
    void showValuesInFile();
    void close();

    // Nothing while none is shown.
    const ReferenceDifferences* differences() const { return m_differences.get(); }
    const QString& name() const { return m_name; }

    // After a write-back, which may have changed the values the file holds, all at once.
    void valuesWritten();

signals:
    // A reference shown or closed, or its differences counted again.
    void changed();
    // A reference shown or closed, or its values taken anew (a load or a write-back under the
    // values as loaded): what draws them takes them again.
    void valuesChanged();

private:
    void take(std::unique_ptr<ReferenceDifferences> differences, const QString& name);
    void cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void compareAll();

    QvDocumentModel& m_document;
    std::unique_ptr<ReferenceDifferences> m_differences;
    QString m_name;
};

} // namespace tarvel
