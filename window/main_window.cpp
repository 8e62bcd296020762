#include "main_window.h"

#include "control_names.h"
#include "core/number_text.h"
#include "core/qv_record.h"
#include "core/unwritten_cells.h"
#include "std_text.h"
#include "twips.h"
#include "window/commands/command_action.h"
#include "window/commands/command_table.h"
#include "window/commands/edit_commands.h"
#include "window/commands/plot_commands.h"
#include "window/commands/shaping_commands.h"
#include "window/commands/track_file_commands.h"
#include "window/commands/view_commands.h"
#include "window/dialogs/file_dialog.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/reference/reference_texts.h"
#include "window/reference/shown_reference.h"
#include "window/start/track_file_drops.h"
#include "window/start/window_placement.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/fitting_label.h"
#include "window/widgets/status_bar.h"
#include "window/widgets/wrapping_button.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QUndoStack>

namespace tarvel {
namespace {

// The sizes a window frame and task switcher show; launchers take the installed theme icon.
// Decoded once, however many windows the process makes.
const QIcon& programIcon()
{
    // Built on the first call, which comes from a window's constructor, so the application object
    // that pixmaps need already exists.
    static const QIcon icon = [] {
        QIcon sizes;
        for (const int size : {16, 24, 32, 48, 64})
            sizes.addFile(QStringLiteral(":/tarvel/icons/tarvel-%1.png").arg(size),
                          QSize(size, size));
        return sizes;
    }();
    return icon;
}

// The layout was drawn for a small sans-serif face; the grid uses the same one.
QFont programFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    // Chooses the kind of face to fall back on where no family of that name is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

MainWindow::MainWindow(const Differences& differences, FileChooser& chooser,
                       MessagePresenter& messages, QWidget* parent)
    : QMainWindow(parent), m_fileDialog(new FileDialog(chooser, this)), m_messages(messages),
      m_document(new QvDocumentModel(this))
{
    setObjectName(control::window);
    m_fileDialog->setObjectName(control::fileDialog);
    setCaption(QStringLiteral("Tarvel"));
    setWindowIcon(programIcon());
    setFont(programFont());

    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(control::clientArea);
    // The controls keep their places: a smaller area would hide some of them.
    m_clientArea->setMinimumSize(twipsToPixels(8505), twipsToPixels(6300));
    setCentralWidget(m_clientArea);
    m_status = new StatusBar(this);
    setStatusBar(m_status);
    menuBar()->setObjectName(control::menuBar);

    buildSharedControls(differences);
    buildCommands(differences);
    startGrid();
    m_doneLabel->hide();
    // The menu bar above the client area and the status bar below it add to its height, and so
    // does the plot while it is docked: the layout holds the window's least size.
    resize(minimumSizeHint());
    centre();

    new TrackFileDrops(*this, messages);
    // Ending the session asks about unwritten edits as closing the window does.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSession);
}

QPushButton* MainWindow::addButton(const char* name, const QString& caption, const QRect& twips,
                                   QWidget* parent)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    // The layout is given in twips and turned into pixels here, so callers pass no pixel values.
    button->setGeometry(pixelRect(twips));
    return button;
}

QLabel* MainWindow::addLabel(const char* name, const QString& caption, const QRect& twips,
                             Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new FittingLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(pixelRect(twips));
    // Callers choose the horizontal alignment only; the vertical centring is added for every
    // label.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void MainWindow::buildSharedControls(const Differences& differences)
{
    // Positions are twips from the corner of the client area. The grid reaches from 135 to 135 +
    // 6450 = 6585 across, the controls beside it from 6750 to 6750 + 1635 = 8385, which stays
    // within the area's least width of 8505. The first four controls stand 120 apart: the top
    // button ends at 135 + 555 = 690 and the label below it starts at 810.
    QWidget* area = m_clientArea;
    m_grid = new ValueGrid(*m_document, area);
    m_grid->setObjectName(control::grid);
    m_grid->setAccessibleName(QStringLiteral("QV values"));
    m_grid->setGeometry(pixelRect(135, 135, 6450, 6020));

    m_trackLengthButton =
        addButton(control::trackLengthButton, QStringLiteral("Get Track Length from .trk"),
                  {6750, 135, 1635, 555}, area);
    m_lengthLabel = addLabel(control::lengthLabel, QStringLiteral("???? Meters"),
                             {6750, 810, 1635, 285}, Qt::AlignHCenter, area);
    m_readButton = addButton(control::readButton, QStringLiteral("Read QV Values from 3DO"),
                             {6750, 1215, 1635, 555}, area);
    m_recordsLabel = addLabel(control::recordsLabel, QStringLiteral("???? QV records"),
                              {6750, 1890, 1635, 285}, Qt::AlignHCenter, area);
    // The places of this button, the label after it and the export button come from the
    // differences, so they can vary while the controls above stay fixed.
    m_writeButton = addButton(control::writeButton, QStringLiteral("Write QV Values to 3DO"),
                              differences.writeButton, area);
    m_doneLabel = addLabel(control::doneLabel, QStringLiteral("Done!"), differences.doneLabel,
                           Qt::AlignHCenter, area);
    m_exportButton = addButton(differences.exportButtonName,
                               QStringLiteral("Export QV Values to QV format file"),
                               differences.exportButton, area);

    // The keys in these tips are plain text: whoever changes a shortcut of a command must change
    // its tip as well.
    m_trackLengthButton->setToolTip(
        QStringLiteral("Reads the track length from a track header file (.trk) (Ctrl+T)."));
    m_readButton->setToolTip(QStringLiteral(
        "Reads the QV values from the end of a track model file (.3do) into the grid (Ctrl+O)."));
    m_writeButton->setToolTip(QStringLiteral(
        "Writes the grid's QV values back into the track model file they were read from, in "
        "place (Ctrl+S)."));
    m_exportButton->setToolTip(
        QStringLiteral("Saves the grid's QV values in a new QV text file (.qv) (Ctrl+E)."));
}

void MainWindow::buildCommands(const Differences& differences)
{
    // The table goes before the undo stack, which tells of its steps as it empties itself when
    // it goes: the rules would then read a grid that is gone.
    m_commands = new CommandTable(*this, m_messages, this);
    CommandTable& table = *m_commands;
    m_edits = new CellEdits(*m_document, *m_grid, this);
    m_reference = new ShownReference(*m_document);
    const WindowParts parts{*this,   m_messages, *m_fileDialog, *m_document, *m_edits,
                            *m_grid, *m_status,  m_state,       *m_reference};
    m_trackFiles = new TrackFileCommands(parts, table, differences.exportEnabled, this);
    m_clipboard = new ClipboardCommands(parts, table, differences.copyWithoutSelection, this);
    new EditCommands(parts, table, this);
    new ShapingCommands(parts, table, this);
    new ViewCommands(parts, *this, table, this);
    new PlotCommands(parts, table, this);
    new HelpCommands(*this, m_messages, table, differences.editingKeys, this);
    table.fillMenuBar(*menuBar());

    table.bindButton(*m_trackLengthButton, command::trackHeader);
    table.bindButton(*m_readButton, command::readValues);
    table.bindButton(*m_writeButton, command::writeValues);
    table.bindButton(*m_exportButton, command::exportValues);

    connect(m_trackFiles, &TrackFileCommands::trackHeaderAccepted, this,
            &MainWindow::trackHeaderAccepted);
    connect(m_trackFiles, &TrackFileCommands::qvValuesLoaded, this, &MainWindow::qvValuesLoaded);
    connect(m_trackFiles, &TrackFileCommands::qvValuesWritten, m_doneLabel, &QWidget::show);
    connect(m_trackFiles, &TrackFileCommands::qvValuesWritten, m_reference,
            &ShownReference::valuesWritten);

    // The rules read the track state, the undo stack and the selection: a file opened from the
    // command line or a drop, a step, a load and the user's selection each change them.
    const auto followRules = [&table] { table.followRules(); };
    connect(m_trackFiles, &TrackFileCommands::trackHeaderAccepted, &table, followRules);
    connect(m_trackFiles, &TrackFileCommands::qvValuesLoaded, &table, followRules);
    connect(&m_edits->stack(), &QUndoStack::indexChanged, &table, followRules);
    connect(&m_edits->stack(), &QUndoStack::cleanChanged, &table, followRules);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, &table, followRules);
    // A reset empties the selection without telling.
    connect(m_document, &QAbstractItemModel::modelReset, &table, followRules);
    connect(m_reference, &ShownReference::changed, &table, followRules);
    connect(m_reference, &ShownReference::changed, m_status, [this] { showReference(); });

    // The status bar goes before the stack, which empties itself when it goes: it then tells
    // nobody.
    QUndoStack& stack = m_edits->stack();
    connect(&stack, &QUndoStack::cleanChanged, m_status, [this](bool clean) {
        setWindowModified(!clean);
        // A step taken or undone has counted already; a write-back leaves none.
        if (clean)
            showUnwritten();
    });
    connect(&stack, &QUndoStack::indexChanged, m_status, [this] { showUnwritten(); });
    connect(m_grid, &ValueGrid::currentCellChanged, this, &MainWindow::showCurrentCell);
    connect(m_document, &QAbstractItemModel::dataChanged, this, &MainWindow::showCurrentCell);
    connect(m_document, &QAbstractItemModel::modelReset, this, &MainWindow::showCurrentCell);
}

void MainWindow::setCaption(const QString& caption)
{
    // Kept without the "[*]", so that qvValuesLoaded can add a file title to it; the window title
    // has the placeholder at its end.
    m_caption = caption;
    setWindowTitle(caption + QStringLiteral("[*]"));
}

void MainWindow::trackHeaderAccepted(std::int32_t trackLength, const QString& fileTitle)
{
    m_lengthLabel->setText(fromStd(numberText(std::int64_t{trackLength})) +
                           QStringLiteral(" Meters"));
    // Starts the caption afresh, dropping the titles added before. After "a.trk" it reads "Tarvel
    // a.trk", and loading "a.3do" then makes it "Tarvel a.trk a.3do".
    setCaption(QStringLiteral("Tarvel ") + fileTitle);
}

void MainWindow::qvValuesLoaded(double records, const QString& fileTitle)
{
    m_recordsLabel->setText(fromStd(numberText(records)) + QStringLiteral(" QV Records"));
    setCaption(m_caption + QLatin1Char(' ') + fileTitle);
}

void MainWindow::startGrid()
{
    for (int column = 0; column < gridColumnCount; ++column)
        m_grid->setColumnWidthTwips(column, 1000);
    // Columns before the first value column keep the grid's own alignment in their value cells,
    // while the fixed cells below are centred in all columns.
    for (int column = firstValueColumn; column < gridColumnCount; ++column)
        m_grid->setColumnAlignment(column, Qt::AlignCenter);
    for (int column = 0; column < gridColumnCount; ++column)
        m_grid->setFixedCellAlignment(column, Qt::AlignCenter);
    // The document shows the column headers in row 0; start-up leaves the last of them current.
    m_grid->setCurrentCell(0, gridColumnCount - 1);
    m_grid->setFocus();
}

void MainWindow::centre()
{
    const QRect area = screen()->geometry();
    // The centred position is relative to the screen, so the screen's own corner is added. On a
    // second screen that starts at x = 1920, the window would otherwise land on the first one.
    move(area.topLeft() + centredPosition(area.size(), frameGeometry().size()));
}

bool MainWindow::event(QEvent* event)
{
    // Before the window is shown its frame is unknown, and it is centred by its inside; once the
    // window manager has put a frame round it, it is centred again by the frame.
    const bool result = QMainWindow::event(event);
    const auto type = event->type();
    const bool mayTellTheFrame =
        type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
    // Equal sizes mean that no frame is known yet, so the window waits for a later event. The flag
    // limits this to one time: a window the user has moved is not pulled back.
    if (mayTellTheFrame && !m_centredByFrame && isVisible() && frameGeometry().size() != size()) {
        // Set before the call, because moving the window brings another Move event into this
        // function.
        m_centredByFrame = true;
        centre();
    }
    return result;
}

void MainWindow::showCurrentCell()
{
    m_status->showCell(document(), m_grid->currentCell());
}

void MainWindow::showReference()
{
    const auto* differences = m_reference->differences();
    m_status->showReference(
        differences ? referenceReport(m_reference->name(), *differences, document().recordCount())
                    : QString());
}

void MainWindow::showUnwritten()
{
    // A clean stack means nothing is unwritten, so the count over the document is made only when
    // there may be something to find.
    m_status->showUnwritten(m_edits->stack().isClean() ? 0 : unwrittenCellCount(document()));
}

const QvDocument& MainWindow::document() const
{
    return m_document->document();
}

bool MainWindow::showsExactValues() const
{
    return m_document->showsExactValues();
}

void MainWindow::editCells(std::span<const CellText> texts)
{
    runCommand(*this, m_messages, [&] {
        // The texts are copied, because the span only borrows them and the undo step keeps its
        // own.
        m_edits->apply({texts.begin(), texts.end()}, stepName(QStringLiteral("Edit"), texts));
    });
}

void MainWindow::editCurrentCell(const QString& text)
{
    // An editor opened with the exact metres a cell shows, and committed as it opened, leaves
    // the cell as it was: no edit, no step.
    const GridCell cell = m_grid->currentCell();
    if (!m_document->edit(cell) && text == m_grid->currentText())
        return;
    runCommand(*this, m_messages, [&] {
        std::vector<CellText> edit{{cell, text.toStdString()}};
        const QString name = stepName(QStringLiteral("Edit"), edit);
        m_edits->apply(std::move(edit), name);
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open with its edits as they are.
    if (m_trackFiles->mayDropUnwrittenEdits(QStringLiteral("closing")))
        event->accept();
    else
        event->ignore();
}

void MainWindow::commitSession(QSessionManager& session)
{
    // Without leave to ask, nothing is written and nothing is kept from ending.
    if (!session.allowsInteraction())
        return;
    // The same question as in closeEvent, asked only after the session manager has allowed
    // interaction.
    const bool mayEnd = m_trackFiles->mayDropUnwrittenEdits(QStringLiteral("closing"));
    // Ends the interaction granted above, so that the session manager can let other programs ask.
    // It is done whatever the answer was, and before the session's end is called off.
    session.release();
    if (!mayEnd)
        session.cancel();
}

} // namespace tarvel
