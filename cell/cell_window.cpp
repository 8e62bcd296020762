/*
 * Builds the window where a number is typed directly over its grid cell. The constructor adds a
 * hint panel and one cell editor, reused for whichever cell is current, and the rest runs through
 * signals. A click or an editing key opens the editor, its committed text goes to editCurrentCell,
 * and a block paste goes on to the paste command. Scrolling moves the editor along with its cell,
 * and a write-back closes it.
 */
#include "cell_window.h"

#include "cell_editor.h"
#include "window/commands/command_table.h"
#include "window/commands/track_file_commands.h"
#include "window/control_names.h"
#include "window/grid_view/value_grid.h"
#include "window/twips.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace tarvel {
namespace {

const MainWindow::Differences differences{
    .writeButton = {6750, 3780, 1635, 555},
    .doneLabel = {6750, 4590, 1635, 285},
    .exportButton = {6750, 4995, 1635, 555},
    .exportButtonName = control::cellExportButton,
    .exportEnabled = TrackFileCommands::ExportEnabled::onceLoaded,
    .copyWithoutSelection = ClipboardCommands::WithoutSelection::currentValueCell,
    .editingKeys =
        {
            {QStringLiteral("Arrow keys"), QStringLiteral("Move to another cell")},
            {QStringLiteral("Shift+arrow keys, Shift+click"),
             QStringLiteral("Select the cells from the current cell")},
            {QStringLiteral("F2, Enter"), QStringLiteral("Open the cell editor over the cell")},
            {QStringLiteral("A character"), QStringLiteral("Open the cell editor with it")},
            {QStringLiteral("Enter in the editor"),
             QStringLiteral("Write the cell and move one row down")},
            {QStringLiteral("Escape in the editor"), QStringLiteral("Close it, writing nothing")},
        },
};

} // namespace

CellWindow::CellWindow(FileChooser& chooser, MessagePresenter& messages, QWidget* parent)
    : MainWindow(differences, chooser, messages, parent)
{
    m_hintPanel = new QFrame(clientArea());
    m_hintPanel->setObjectName(control::hintPanel);
    m_hintPanel->setFrameShape(QFrame::StyledPanel);
    m_hintPanel->setGeometry(pixelRect(6750, 2295, 1635, 1230));
    m_clickHint = addLabel(control::clickHint, QStringLiteral("<--Click a Cell"),
                           {135, 270, 1365, 285}, Qt::AlignLeft, m_hintPanel);
    m_numberHint = addLabel(control::numberHint, QStringLiteral("Enter New Number"),
                            {135, 540, 1365, 285}, Qt::AlignHCenter, m_hintPanel);
    m_enterHint = addLabel(control::enterHint, QStringLiteral("Press Enter"), {135, 810, 1365, 285},
                           Qt::AlignHCenter, m_hintPanel);

    m_cellEditor = new CellEditor(*grid(), clientArea());
    m_cellEditor->setObjectName(control::cellEditor);
    m_cellEditor->setAccessibleName(QStringLiteral("New number"));
    // A starting place: openOverCurrentCell lays the editor over the current cell each time before
    // showing it.
    m_cellEditor->setGeometry(pixelRect(4185, 2025, 1095, 420));

    grid()->extendSelectionFromCurrentCell();
    m_cellEditor->hide();
    // The frame stays visible but empty until showHints runs after a load.
    m_clickHint->hide();
    m_numberHint->hide();
    m_enterHint->hide();
    m_cellEditor->clear();

    setTabOrder(grid(), readButton());
    setTabOrder(readButton(), trackLengthButton());
    setTabOrder(trackLengthButton(), writeButton());
    // Tab passes over the editor while it is hidden and goes from the write button to the export
    // button. From an open editor Tab also leads to the export button, and losing the focus closes
    // the editor.
    setTabOrder(writeButton(), m_cellEditor);
    setTabOrder(m_cellEditor, exportButton());

    // Leaves the text at its empty default, so the editor opens with the cell's own text selected.
    connect(grid(), &ValueGrid::cellClicked, m_cellEditor,
            [this] { m_cellEditor->openOverCurrentCell(); });
    connect(grid(), &ValueGrid::editKeyPressed, m_cellEditor, &CellEditor::openOverCurrentCell);
    // Must stay a direct connection: the editor emits this before it moves the current cell one
    // row down, and a queued call would write the number into the row below.
    connect(m_cellEditor, &CellEditor::committed, this, &CellWindow::editCurrentCell);
    // The editor has already closed and given the focus to the grid when it emits this, so the
    // paste does not run with the editor open.
    connect(m_cellEditor, &CellEditor::blockPasteRequested, commands().action(command::paste),
            &QAction::trigger);
    connect(grid(), &ValueGrid::scrolled, m_cellEditor, &CellEditor::followCurrentCell);
    connect(&trackFiles(), &TrackFileCommands::qvValuesLoaded, this, &CellWindow::showHints);
    // A write-back writes what the cells hold; what was typed into an open editor is no part of
    // it, and the editor closes without writing.
    connect(&trackFiles(), &TrackFileCommands::qvValuesWritten, m_cellEditor,
            &CellEditor::closeIfOpen);
    // Without this policy the grid would not emit customContextMenuRequested.
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, &CellWindow::showCellMenu);
}

// Runs after each load; showing labels that are already visible changes nothing.
void CellWindow::showHints()
{
    m_clickHint->show();
    m_numberHint->show();
    m_enterHint->show();
}

void CellWindow::showCellMenu(QPoint at)
{
    // The menu lives on the stack and is filled anew for each request. That works because exec
    // returns once the menu has closed.
    QMenu menu(grid());
    menu.setObjectName(control::cellMenu);
    commands().fillCellMenu(menu);
    // A request from the grid's cells tells where in them it came.
    menu.exec(grid()->viewport()->mapToGlobal(at));
}

} // namespace tarvel
