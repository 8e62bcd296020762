#pragma once

// What the window says of a reference shown: the status bar's count of the values that differ,
// and of the records one side holds beyond the other, and a differing cell's tooltip line.

#include "core/qv_record.h"

#include <QString>

namespace tarvel {

class QvDocument;
class ReferenceDifferences;

// "Reference oval-good.3do: 37 values in 12 records differ", and where the record counts differ
// "; 4 records lie beyond it" or "; 4 of its records lie beyond the grid".
QString referenceReport(const QString& name, const ReferenceDifferences& reference,
                        int gridRecords);

// "Reference: 12.19 m (240 000 file units), difference +0.51 m (10 000 file units)": the value
// the cell stands for less the reference's.
QString referenceTip(const QvDocument& document, const ReferenceDifferences& reference,
                     ValueCell cell);

} // namespace tarvel
