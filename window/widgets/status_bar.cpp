#include "status_bar.h"

#include "core/qv_document.h"
#include "core/qv_record.h"
#include "core/value_reading.h"
#include "window/control_names.h"
#include "window/grid_view/qv_document_model.h"
#include "window/std_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QTime>

namespace tarvel {
namespace {

QLabel* addLabel(QGridLayout& lines, const char* name, int line, int column, int columns = 1)
{
    auto* label = new QLabel(lines.parentWidget());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    lines.addWidget(label, line, column, 1, columns);
    return label;
}

// Far more than the status bar shows. A longer text is not read by the store rule at every change
// of the current cell, which would cost as much as the edit itself; the cell's tooltip still says
// what it is written as.
constexpr std::size_t readBytes = 4096;

QString cellReading(const QvDocument& document, ValueCell cell)
{
    if (const auto edit = document.edit(cell); edit && edit->size() > readBytes)
        return QStringLiteral("a text too long to show here");
    return QString::fromStdString(valueCellTip(document, cell));
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(control::statusBar);
    setSizeGripEnabled(false);
    // Two lines: the window is too narrow for a cell's whole text beside a command's.
    auto* parts = new QWidget(this);
    auto* lines = new QGridLayout(parts);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setVerticalSpacing(0);
    m_cell = addLabel(*lines, control::statusCell, 0, 0, 2);
    m_report = addLabel(*lines, control::statusReport, 1, 0);
    m_unwritten = addLabel(*lines, control::statusUnwritten, 1, 1);
    m_exactValues = addLabel(*lines, control::statusExactValues, 1, 2);
    m_exactValues->setText(QStringLiteral("Exact values"));
    // A third line while a reference is shown. Hidden before the status bar takes the lines,
    // which it measures as they stand then.
    m_reference = addLabel(*lines, control::statusReference, 2, 0, 3);
    m_reference->hide();
    lines->setColumnStretch(0, 1);
    m_cell->setMinimumWidth(0);
    addWidget(parts, 1);
    m_unwritten->hide();
    m_exactValues->hide();
}

void StatusBar::showReference(const QString& report)
{
    m_reference->setText(report);
    m_reference->setVisible(!report.isEmpty());
}

void StatusBar::showCell(const QvDocument& document, GridCell cell)
{
    const int record = recordOfGridRow(cell.row);
    if (record < 0 || record >= document.recordCount()) {
        m_cell->clear();
        return;
    }
    QString text = QStringLiteral("Record %1").arg(recordNumber(record));
    if (const auto valueCell = valueCellOf(cell))
        text += QStringLiteral(", %1: %2")
                    .arg(fromStd(valueColumnName(valueCell->column)),
                         cellReading(document, *valueCell));
    m_cell->setText(text);
}

void StatusBar::tell(const QString& done)
{
    m_report->setText(QStringLiteral("%1 at %2")
                          .arg(done, QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

void StatusBar::showUnwritten(std::size_t cells)
{
    m_unwritten->setText(cellsText(cells) + QStringLiteral(" not written"));
    m_unwritten->setVisible(cells > 0);
}

void StatusBar::showExactValues(bool exact)
{
    m_exactValues->setVisible(exact);
}

QString recordsText(int records)
{
    return records == 1 ? QStringLiteral("1 QV record")
                        : QStringLiteral("%1 QV records").arg(records);
}

QString cellsText(std::size_t cells)
{
    return cells == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(cells);
}

} // namespace tarvel
