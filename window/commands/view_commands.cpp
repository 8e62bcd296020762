/*
 * Puts the plot, exact-value and comparison commands into the command table and carries them out.
 * The checkable commands read the new state from their own action, then pass it to the dock, to
 * the document and status bar, or to the reference. The plot and its dock are made together on
 * first need by madePlot(), which wires them to the grid and the reference; plot() merely looks,
 * so null there means no plot yet. Moving between differences starts from the grid's current cell
 * and carries grid, plot and status bar along.
 */
#include "view_commands.h"

#include "command_table.h"
#include "plot_commands.h"
#include "window/dialogs/file_dialog.h"
#include "window/dialogs/message_presenter.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/plot_dock.h"
#include "window/plot/plot_gestures.h"
#include "window/plot/plot_link.h"
#include "window/plot/qv_plot.h"
#include "window/reference/shown_reference.h"
#include "window/std_text.h"
#include "window/track_state.h"
#include "window/widgets/status_bar.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>

namespace tarvel {
namespace {

// The plot's context menu, in its order: one command a line, a null between sections.
const char* const plotMenuCommands[] = {
    command::savePlotImage, nullptr,
    command::smoothFalloff, nullptr,
    command::nudgeUp,       command::nudgeDown,
    command::nudgeUpMetre,  command::nudgeDownMetre,
};

// The records in view move as little as they must for `record` to be among them.
void bringIntoView(QvPlot& plot, int record)
{
    const double first = plot.firstShown();
    const double count = plot.recordsShown();
    // A record spans one unit, so it must fit whole to count as in view. Otherwise the view is
    // centred on its middle: with 50 records shown from 100, record 160 gives 160.5 - 25, a view
    // from 135.5 to 185.5.
    if (record < first || record + 1 > first + count)
        plot.showRecords(record + 0.5 - count / 2, count);
}

} // namespace

ViewCommands::ViewCommands(const WindowParts& parts, QMainWindow& window, CommandTable& table,
                           QObject* parent)
    : QObject(parent), m_parts(parts), m_window(window), m_table(table)
{
    table.add({
        {.id = command::qvPlot,
         .text = QStringLiteral("QV &Plot"),
         .keys = {QKeySequence(Qt::Key_F9)},
         .menu = Menu::view,
         .checkable = true,
         .run = [this] { showOrHidePlot(); }},
        {.id = command::savePlotImage,
         .text = QStringLiteral("&Save QV Plot as PNG\u2026"),
         .menu = Menu::view,
         .run = [this] { saveImageOfPlot(); }},
        {.id = command::exactValues,
         .text = QStringLiteral("&Exact Values"),
         .menu = Menu::view,
         .section = 1,
         .checkable = true,
         .run = [this] { showExactValues(); }},
        {.id = command::valuesAsLoaded,
         .text = QStringLiteral("Values as &Loaded"),
         .menu = Menu::view,
         .section = 2,
         .checkable = true,
         .enabled = [this] { return !m_parts.state.loadedFileName.empty(); },
         .run = [this] { showValuesAsLoaded(); }},
        {.id = command::nextDifference,
         .text = QStringLiteral("Go to &Next Difference"),
         .keys = {QKeySequence(Qt::Key_F8)},
         .menu = Menu::view,
         .section = 2,
         .enabled = [this] { return differencesShown(); },
         .run = [this] { goToDifference(true); }},
        {.id = command::previousDifference,
         .text = QStringLiteral("Go to Pre&vious Difference"),
         .keys = {QKeySequence(Qt::SHIFT | Qt::Key_F8)},
         .menu = Menu::view,
         .section = 2,
         .enabled = [this] { return differencesShown(); },
         .run = [this] { goToDifference(false); }},
    });
    // Checked exactly while the values as loaded are the reference, however it was opened or
    // closed.
    connect(&parts.reference, &ShownReference::changed, this, [this] {
        // Null while nothing is compared, which leaves the entry unchecked, as does a reference
        // from another source than the loaded file.
        const auto* differences = m_parts.reference.differences();
        m_table.action(command::valuesAsLoaded)
            ->setChecked(differences && differences->isValuesInFile());
    });
}

QvPlot* ViewCommands::plot() const
{
    return m_dock ? &m_dock->plot() : nullptr;
}

// Makes plot and dock on the first call and returns the same dock afterwards, so the connections
// are made once. The menu entry is set from isHidden() and not from the signal's argument, because
// Qt also reports a dock as invisible when it is merely covered by another tab.
PlotDock& ViewCommands::madePlot()
{
    if (!m_dock) {
        auto* plot = new QvPlot(m_parts.document);
        m_dock = new PlotDock(plot, m_window);
        linkPlotToGrid(*plot, m_parts.grid);
        // A reference may have been opened before the plot existed; valuesChanged brings later
        // changes only, so the present one is handed over here.
        plot->showReference(m_parts.reference.differences());
        connect(&m_parts.reference, &ShownReference::valuesChanged, plot,
                [this, plot] { plot->showReference(m_parts.reference.differences()); });
        // The falloff is passed as a function, so that it can be read from the command table after
        // this point, whatever the menu has been set to since.
        plot->setGestures(new PlotGestures(
            *plot, m_parts, [this] { return PlotCommands::falloff(m_table); }, plot));
        // The entry follows the dock, whose own button closes it too.
        connect(m_dock, &QDockWidget::visibilityChanged, this,
                [this] { m_table.action(command::qvPlot)->setChecked(!m_dock->isHidden()); });
        plot->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(plot, &QWidget::customContextMenuRequested, this, [this, plot](QPoint at) {
            // The menu lasts for this one call. Adding an existing action does not give the menu
            // ownership, so the table's actions outlive it, with the same checked and enabled
            // state as in the menu bar.
            QMenu menu(plot);
            for (const char* id : plotMenuCommands) {
                if (id)
                    menu.addAction(m_table.action(id));
                else
                    menu.addSeparator();
            }
            menu.exec(plot->mapToGlobal(at));
        });
    }
    return *m_dock;
}

void ViewCommands::showOrHidePlot()
{
    PlotDock& dock = madePlot();
    if (m_table.action(command::qvPlot)->isChecked()) {
        dock.open();
        return;
    }
    // With the dock gone, the keyboard focus goes back to the grid so that keys act on the cells
    // again.
    dock.hide();
    m_parts.grid.setFocus();
}

void ViewCommands::showExactValues()
{
    const bool exact = m_table.action(command::exactValues)->isChecked();
    m_parts.document.showExactValues(exact);
    m_parts.status.showExactValues(exact);
}

void ViewCommands::showValuesAsLoaded()
{
    if (m_table.action(command::valuesAsLoaded)->isChecked())
        m_parts.reference.showValuesInFile();
    else
        m_parts.reference.close();
}

// A reference that agrees with the cells everywhere counts as none here, which disables both Go to
// commands.
bool ViewCommands::differencesShown() const
{
    const auto* differences = m_parts.reference.differences();
    return differences && differences->differingValues() > 0;
}

void ViewCommands::goToDifference(bool forward)
{
    const auto* differences = m_parts.reference.differences();
    if (!differences)
        return;
    // From a header or fixed cell, the next difference is the first of its record's or after
    // it, the previous the last before its record.
    const GridCell current = m_parts.grid.currentCell();
    const int record = recordOfGridRow(current.row);
    const int column = valueColumnOf(current.column);
    // The search excludes its starting place. Forward from a fixed cell of record 7 it starts at
    // {7, -1}, so column 0 of record 7 can be found; backward it starts at {7, 0}, so record 6 is
    // the nearest. Backward from a header with 120 compared records it starts at {120, 0}, one
    // past the end, and reaches the last difference without wrapping.
    const auto found =
        forward
            ? differences->nextDifference({record, std::max(column, -1)})
            : differences->previousDifference(
                  {record < 0 ? differences->comparedRecords() : record, column < 0 ? 0 : column});
    if (!found)
        return;
    const GridCell cell = gridCellOf(found->cell);
    m_parts.grid.setCurrentCell(cell.row, cell.column);
    m_parts.grid.selectCells(
        {found->cell.record, found->cell.record, found->cell.column, found->cell.column});
    m_parts.grid.scrollToCell(cell.row, cell.column);
    // Asks plot() and not madePlot(), so that a search does not create a plot nobody has opened.
    if (QvPlot* shown = plot())
        bringIntoView(*shown, found->cell.record);
    QString told = QStringLiteral("%1 difference: Record %2, %3")
                       .arg(forward ? QStringLiteral("Next") : QStringLiteral("Previous"))
                       .arg(recordNumber(found->cell.record))
                       .arg(fromStd(valueColumnName(found->cell.column)));
    if (found->wrapped)
        told += forward ? QStringLiteral(", wrapped round to the first")
                        : QStringLiteral(", wrapped round to the last");
    m_parts.status.tell(told);
}

void ViewCommands::saveImageOfPlot()
{
    // Makes the plot if need be, without opening the dock.
    QvPlot& plot = madePlot().plot();
    // The picture is the model file's, whatever file a dialog made current since.
    const QString track =
        QFile::decodeName(QByteArray::fromStdString(m_parts.state.loadedFileName.stem().string()));
    // A loaded "alps.bin" proposes "alps QV Plot.png"; with no file loaded it is plain "QV
    // Plot.png".
    const QString proposed =
        (track.isEmpty() ? QString() : track + QLatin1Char(' ')) + QStringLiteral("QV Plot.png");
    // This choice leaves the dialog's current file as it was, so a later write does not aim at the
    // picture.
    const auto chosen =
        m_parts.fileDialog.chooseOtherFileToSave(QStringLiteral("PNG|*.png|"), proposed);
    if (!chosen)
        return;
    // Whatever name was typed, the picture never takes the place of a file of another kind.
    QString path = *chosen;
    // "alps.bin" becomes "alps.bin.png", while "alps.PNG" stays as typed.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    if (!plot.saveImage(path)) {
        m_parts.messages.showMessage(
            &m_parts.window, QStringLiteral("Save QV Plot"),
            QStringLiteral("The QV plot could not be saved as \"%1\". Nothing was saved.")
                .arg(path));
        return;
    }
    m_parts.status.tell(QStringLiteral("Saved the QV plot as ") + QFileInfo(path).fileName());
}

} // namespace tarvel
