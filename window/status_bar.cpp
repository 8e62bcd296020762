/*
 * Builds the labels of a status bar once, then overwrites their texts on request. The cell and the
 * last report share the stretching width, while the count of unwritten cells is a permanent
 * widget, which temporary messages do not cover. Nothing here follows the document, so a caller
 * must call again when the cell or the count changes.
 */
#include "status_bar.h"

#include "control_names.h"
#include "core/qv_document.h"
#include "core/qv_record.h"
#include "core/value_reading.h"

#include <QLabel>
#include <QTime>

namespace tarvel {
namespace {

QLabel* addLabel(QStatusBar& bar, const char* name, int stretch)
{
    auto* label = new QLabel(&bar);
    label->setObjectName(name);
    // A text may hold angle brackets, which Qt's automatic format could take for markup.
    label->setTextFormat(Qt::PlainText);
    bar.addWidget(label, stretch);
    return label;
}

} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), m_cell(addLabel(*this, control::statusCell, 1)),
      m_report(addLabel(*this, control::statusReport, 1)), m_unwritten(new QLabel(this))
{
    setObjectName(control::statusBar);
    setSizeGripEnabled(false);
    m_unwritten->setObjectName(control::statusUnwritten);
    addPermanentWidget(m_unwritten);
    m_unwritten->hide();
}

void StatusBar::showCell(const QvDocument& document, GridCell cell)
{
    // Row 0 is the header, so row 12 is Record 12 without any offset.
    if (cell.row == 0 || cell.row >= document.rowCount()) {
        m_cell->clear();
        return;
    }
    QString text = QStringLiteral("Record %1").arg(cell.row);
    // Both texts go into one arg() call, so a %1 inside a cell's text stays as it is.
    if (valueIndexOfColumn(cell.column))
        text += QStringLiteral(", %1: %2")
                    .arg(QString::fromUtf8(gridColumnHeaders[std::size_t(cell.column)]),
                         QString::fromStdString(valueCellTip(document, cell)));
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
