#include "main_window.h"

#include "control_names.h"
#include "core/export_target.h"
#include "core/failures.h"
#include "core/nested_qv_block.h"
#include "core/number_text.h"
#include "core/qv_block.h"
#include "core/qv_export.h"
#include "core/qv_record.h"
#include "core/qv_write_back.h"
#include "core/track_header.h"
#include "core/value_reading.h"
#include "cut_short_write_back_question.h"
#include "edit_cells_command.h"
#include "file_dialog.h"
#include "fitting_label.h"
#include "grid/block_text.h"
#include "grid/paste_plan.h"
#include "message_presenter.h"
#include "questions.h"
#include "qv_document_model.h"
#include "track_file_drops.h"
#include "twips.h"
#include "undo_keys.h"
#include "value_grid.h"
#include "window_placement.h"
#include "wrapping_button.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QSessionManager>
#include <QUndoStack>
#include <algorithm>

namespace tarvel {
namespace {

// The sizes a window frame and task switcher show; launchers take the installed theme icon.
// Decoded once, however many windows the process makes.
const QIcon& programIcon()
{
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
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The question before a write-back lists this many of the cells it asks about.
constexpr std::size_t notPlainNumbersListed = 5;

// The progress of one command, shown for as long as this lives.
class ProgressShown
{
public:
    ProgressShown(MessagePresenter& messages, QWidget* parent, const QString& title,
                  const QString& label)
        : m_messages(messages)
    {
        m_messages.beginProgress(parent, title, label);
    }
    ~ProgressShown() { m_messages.endProgress(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    // False once the user has cancelled.
    bool operator()(std::int64_t done, std::int64_t total) const
    {
        return m_messages.showProgress(total > 0 ? double(done) / double(total) : 1.0);
    }

private:
    MessagePresenter& m_messages;
};

} // namespace

MainWindow::MainWindow(const Placement& placement, FileChooser& chooser, MessagePresenter& messages,
                       QWidget* parent)
    : QWidget(parent), m_fileDialog(new FileDialog(chooser, this)), m_messages(messages),
      m_document(new QvDocumentModel(this)), m_undoStack(new QUndoStack(this))
{
    setObjectName(control::window);
    m_fileDialog->setObjectName(control::fileDialog);
    setCaption(QStringLiteral("Tarvel"));
    setWindowIcon(programIcon());
    setFont(programFont());
    resize(twipsToPixels(8505), twipsToPixels(6300));
    // The controls keep their places: a smaller window would hide some of them.
    setMinimumSize(size());

    buildSharedControls(placement);
    buildUndo();
    startGrid();
    m_readButton->setEnabled(false);
    m_writeButton->setEnabled(false);
    m_doneLabel->hide();
    centre();

    connect(m_trackLengthButton, &QPushButton::clicked, this, &MainWindow::getTrackLength);
    connect(m_readButton, &QPushButton::clicked, this, &MainWindow::readQvValues);
    connect(m_writeButton, &QPushButton::clicked, this,
            [this] { runCommand([this] { writeQvValues(); }); });
    connect(m_exportButton, &QPushButton::clicked, this,
            [this] { runCommand([this] { exportQvValues(); }); });
    new TrackFileDrops(*this, messages);
    // Ending the session asks about unwritten edits as closing the window does.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSession);
}

QPushButton* MainWindow::addButton(const char* name, const QString& caption, const QRect& twips,
                                   QWidget* parent)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(pixelRect(twips));
    return button;
}

QLabel* MainWindow::addLabel(const char* name, const QString& caption, const QRect& twips,
                             Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new FittingLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(pixelRect(twips));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void MainWindow::buildSharedControls(const Placement& placement)
{
    m_grid = new ValueGrid(*m_document, this);
    m_grid->setObjectName(control::grid);
    m_grid->setAccessibleName(QStringLiteral("QV values"));
    m_grid->setGeometry(pixelRect(135, 135, 6450, 6020));

    m_trackLengthButton =
        addButton(control::trackLengthButton, QStringLiteral("Get Track Length from .trk"),
                  {6750, 135, 1635, 555}, this);
    m_lengthLabel = addLabel(control::lengthLabel, QStringLiteral("???? Meters"),
                             {6750, 810, 1635, 285}, Qt::AlignHCenter, this);
    m_readButton = addButton(control::readButton, QStringLiteral("Read QV Values from 3DO"),
                             {6750, 1215, 1635, 555}, this);
    m_recordsLabel = addLabel(control::recordsLabel, QStringLiteral("???? QV records"),
                              {6750, 1890, 1635, 285}, Qt::AlignHCenter, this);
    m_writeButton = addButton(control::writeButton, QStringLiteral("Write QV Values to 3DO"),
                              placement.writeButton, this);
    m_doneLabel = addLabel(control::doneLabel, QStringLiteral("Done!"), placement.doneLabel,
                           Qt::AlignHCenter, this);
    m_exportButton =
        addButton(placement.exportButtonName, QStringLiteral("Export QV Values to QV format file"),
                  placement.exportButton, this);

    m_trackLengthButton->setToolTip(
        QStringLiteral("Reads the track length from a track header file (.trk)."));
    m_readButton->setToolTip(QStringLiteral(
        "Reads the QV values from the end of a track model file (.3do) into the grid."));
    m_writeButton->setToolTip(QStringLiteral(
        "Writes the grid's QV values back into the track model file they were read from, in "
        "place."));
    m_exportButton->setToolTip(
        QStringLiteral("Saves the grid's QV values in a new QV text file (.qv)."));
}

void MainWindow::buildUndo()
{
    addStepKeys(undoKeys(), &QUndoStack::canUndoChanged, &MainWindow::undoEdit);
    addStepKeys(redoKeys(), &QUndoStack::canRedoChanged, &MainWindow::redoEdit);
    connect(m_undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
}

void MainWindow::addStepKeys(const QList<QKeySequence>& keys, void (QUndoStack::*available)(bool),
                             void (MainWindow::*take)())
{
    // Anywhere in the window but in a text box, which takes these keys for its own text.
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setEnabled(false);
    connect(m_undoStack, available, action, &QAction::setEnabled);
    connect(action, &QAction::triggered, this, take);
    addAction(action);
}

void MainWindow::setCaption(const QString& caption)
{
    m_caption = caption;
    setWindowTitle(caption + QStringLiteral("[*]"));
}

void MainWindow::startGrid()
{
    for (int column = 0; column < gridColumnCount; ++column)
        m_grid->setColumnWidthTwips(column, 1000);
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
    const QScreen* screen = this->screen();
    const QRect area = screen->geometry();
    move(area.topLeft() + centredPosition(area.size(), frameGeometry().size()));
}

const QvDocument& MainWindow::document() const
{
    return m_document->document();
}

void MainWindow::editCells(std::span<const CellText> texts)
{
    runCommand([&] {
        auto step = std::make_unique<EditCellsCommand>(*m_document, texts);
        // A step that changes no cell would mark the window modified and drop what redo could
        // bring.
        if (step->firstChangedCell())
            m_undoStack->push(step.release());
    });
}

void MainWindow::undoEdit()
{
    // Every step on the stack is an edit of cells.
    const auto& step =
        static_cast<const EditCellsCommand&>(*m_undoStack->command(m_undoStack->index() - 1));
    m_undoStack->undo();
    showCell(*step.firstChangedCell());
}

void MainWindow::redoEdit()
{
    const auto& step =
        static_cast<const EditCellsCommand&>(*m_undoStack->command(m_undoStack->index()));
    m_undoStack->redo();
    showCell(*step.firstChangedCell());
}

void MainWindow::showCell(GridCell cell)
{
    m_grid->setCurrentCell(cell.row, cell.column);
    // The header row is always in view.
    if (cell.row > 0)
        m_grid->scrollToCell(cell.row, cell.column);
}

void MainWindow::editCurrentCell(const QString& text)
{
    runCommand([&] {
        const CellText edit{m_grid->currentCell(), text.toStdString()};
        editCells({&edit, 1});
    });
}

void MainWindow::showFailure(const Failure& failure)
{
    m_messages.showMessage(this, fromStd(failure.title), fromStd(failure.message));
}

void MainWindow::runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        showFailure(outOfMemory());
    }
}

void MainWindow::getTrackLength()
{
    m_fileDialog->setFilter(QStringLiteral("TRK|*.trk|"));
    m_fileDialog->showOpen();
    if (!m_fileDialog->fileName().isEmpty())
        openTrackHeader(m_fileDialog->fileName());
}

void MainWindow::openTrackHeader(const QString& fileName)
{
    openTrackHeader(std::filesystem::path(QFile::encodeName(fileName).toStdString()));
}

void MainWindow::openTrackHeader(const std::filesystem::path& file)
{
    runCommand([&] { readTrackHeader(file); });
}

void MainWindow::readTrackHeader(const std::filesystem::path& file)
{
    m_fileDialog->setFilePath(file);
    const auto header = tarvel::readTrackHeader(m_fileDialog->filePath());
    if (!header) {
        showFailure(header.failure());
        return;
    }
    m_state.trackLength = header.value().trackLength;
    m_state.trackHeaderFile = header.value().file;
    m_lengthLabel->setText(fromStd(numberText(std::int64_t{m_state.trackLength})) +
                           QStringLiteral(" Meters"));
    m_readButton->setEnabled(true);
    setCaption(QStringLiteral("Tarvel ") + m_fileDialog->fileTitle());
}

void MainWindow::readQvValues()
{
    m_fileDialog->setFilter(QStringLiteral("3DO|*.3do|"));
    m_fileDialog->showOpen();
    if (!m_fileDialog->fileName().isEmpty())
        openModelFile(m_fileDialog->fileName());
}

void MainWindow::openModelFile(const QString& fileName)
{
    openModelFile(std::filesystem::path(QFile::encodeName(fileName).toStdString()));
}

void MainWindow::openModelFile(const std::filesystem::path& file)
{
    runCommand([&] { loadModelFile(file); });
}

void MainWindow::loadModelFile(const std::filesystem::path& file)
{
    m_fileDialog->setFilePath(file);
    const auto path = m_fileDialog->filePath();
    if (!settleCutShortWriteBack(this, m_messages, path))
        return;
    auto block = [&] {
        const ProgressShown progress(
            m_messages, this, m_readButton->text(),
            QStringLiteral("Looking for the QV block of %1\u2026").arg(m_fileDialog->fileTitle()));
        return readQvBlock(path, std::cref(progress), physicalMemory(), m_grid->mostRecordsShown());
    }();
    if (!block) {
        // The user stopped the scan, and knows it.
        if (block.failure() != loadCancelled())
            showFailure(block.failure());
        return;
    }
    const QvBlockPlace read = block.value().place;
    const auto nested = nestedQvBlock(block.value());
    const std::int32_t valueCount = read.valueCount;
    const FileIdentity loadedFile = block.value().file;
    m_document->load(std::move(block).value(), m_state.trackLength);
    m_undoStack->clear();
    m_state.loadedFile = loadedFile;
    m_state.loadedFileName = path;
    leaveCurrentCellAfterDataRows(document().recordCount());
    m_recordsLabel->setText(fromStd(numberText(valueCount / 4.0)) + QStringLiteral(" QV Records"));
    m_writeButton->setEnabled(true);
    qvValuesLoaded();
    setCaption(m_caption + QLatin1Char(' ') + m_fileDialog->fileTitle());
    if (nested)
        tellTwoReadings(path, read, *nested);
}

void MainWindow::tellTwoReadings(const std::filesystem::path& path, const QvBlockPlace& read,
                                 const QvBlockPlace& nested)
{
    // Where a block starts is the byte offset of its tag, as a hex editor shows the file.
    const auto reading = [](const QvBlockPlace& place) {
        const int records = place.valueCount / 4;
        return QStringLiteral("%1 QV %2 from byte %3")
            .arg(records)
            .arg(records == 1 ? QStringLiteral("record") : QStringLiteral("records"))
            .arg(place.tagOffset);
    };
    m_messages.showMessage(
        this, QStringLiteral("Two QV Blocks"),
        QStringLiteral("\"%1\" can be read two ways: as %2 to the end of the file, or as %3, "
                       "inside them. The %2 were read; check them before writing back.")
            .arg(fromStd(path.string()), reading(read), reading(nested)));
}

bool MainWindow::canReadQvValues() const
{
    return m_readButton->isEnabled();
}

void MainWindow::leaveCurrentCellAfterDataRows(int rows)
{
    if (rows > 0)
        m_grid->setCurrentCell(rows, gridColumnCount - 1);
    else
        m_grid->setCurrentRow(0);
}

bool MainWindow::writeQvValues()
{
    if (!mayWriteNotPlainNumbers())
        return false;
    auto written = writeBackQvValues(m_fileDialog->filePath(), m_state.loadedFile, document());
    if (!written) {
        showFailure(written.failure());
        return false;
    }
    m_document->takeStoredValues(std::move(written).value());
    m_undoStack->setClean();
    m_doneLabel->show();
    leaveCurrentCellAfterDataRows(document().recordCount());
    return true;
}

bool MainWindow::mayWriteNotPlainNumbers()
{
    const auto found = notPlainNumbers(document(), notPlainNumbersListed);
    // A cell that cannot be written at all is refused by the write-back, with no question first.
    if (found.count == 0 || !document().storedValues())
        return true;
    return m_messages.ask(this, notPlainNumbersQuestion(found)) == Answer::write;
}

void MainWindow::exportQvValues()
{
    // Every cell is checked before the user is asked for a file that could not be written.
    const auto text = exportText();
    if (!text)
        return;
    m_fileDialog->setFilter(QStringLiteral("QV|*.qv|"));
    const auto proposed = defaultExportName(m_fileDialog->fileTitle().toStdString());
    if (m_fileDialog->showSave(fromStd(proposed)))
        saveExport(*text);
}

void MainWindow::exportTo(const QString& fileName)
{
    runCommand([&] { exportToFile(fileName); });
}

void MainWindow::exportToFile(const QString& fileName)
{
    const auto text = exportText();
    if (!text)
        return;
    m_fileDialog->setFileName(fileName);
    saveExport(*text);
}

std::optional<std::string> MainWindow::exportText()
{
    auto text = qvExportText(document());
    if (!text) {
        showFailure(text.failure());
        return std::nullopt;
    }
    return std::move(text).value();
}

void MainWindow::saveExport(const std::string& text)
{
    const auto path = m_fileDialog->filePath();
    if (const auto refusal =
            exportReplacesTrackFile(path, m_state.loadedFile, m_state.trackHeaderFile)) {
        showFailure(*refusal);
        return;
    }
    const auto written = writeQvExport(path, text);
    if (!written) {
        showFailure(written.failure());
        return;
    }
    if (const int rows = document().recordCount(); rows > 0)
        m_grid->setCurrentCell(rows, gridColumnCount - 1);
}

void MainWindow::copyCells(const CellRange& block)
{
    const int rows = std::max(0, block.endRow - block.startRow + 1);
    const int columns = std::max(0, block.endColumn - block.startColumn + 1);
    const std::string text = blockText(rows, columns, [this, &block](int row, int column) {
        return document().text({block.startRow + row, block.startColumn + column});
    });
    // A new clipboard text replaces whatever the clipboard held, in every format.
    QGuiApplication::clipboard()->setText(fromStd(text));
}

void MainWindow::pasteAtCurrentCell()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const auto plan =
        planPaste(text, m_grid->currentCell(), {m_grid->rowCount(), m_grid->columnCount()});
    if (!plan) {
        showFailure(plan.failure());
        return;
    }
    editCells(plan.value().writes);
    m_grid->setCurrentCell(plan.value().current.row, plan.value().current.column);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::mayClose()
{
    // Before the first load there is nothing a write-back could write.
    if (m_undoStack->isClean() || m_state.loadedFileName.empty())
        return true;
    const auto fileName = QString::fromStdString(m_state.loadedFileName.filename().string());
    switch (m_messages.ask(this, unwrittenEditsQuestion(fileName))) {
    case Answer::write: {
        bool written = false;
        runCommand([&] { written = writeQvValues(); });
        return written;
    }
    case Answer::discard:
        return true;
    default:
        break;
    }
    return false;
}

void MainWindow::commitSession(QSessionManager& session)
{
    // Without leave to ask, nothing is written and nothing is kept from ending.
    if (!session.allowsInteraction())
        return;
    const bool mayEnd = mayClose();
    session.release();
    if (!mayEnd)
        session.cancel();
}

} // namespace tarvel
