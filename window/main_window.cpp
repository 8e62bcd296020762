#include "main_window.h"

#include "control_names.h"
#include "core/failures.h"
#include "core/number_text.h"
#include "core/qv_block.h"
#include "core/qv_export.h"
#include "core/qv_record.h"
#include "core/qv_write_back.h"
#include "core/track_header.h"
#include "file_dialog.h"
#include "fitting_label.h"
#include "message_presenter.h"
#include "qv_document_model.h"
#include "twips.h"
#include "value_grid.h"
#include "window_placement.h"
#include "wrapping_button.h"

#include <QIcon>
#include <QLabel>
#include <QScreen>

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
      m_document(new QvDocumentModel(this))
{
    setObjectName(control::window);
    m_fileDialog->setObjectName(control::fileDialog);
    setWindowTitle(QStringLiteral("Tarvel"));
    setWindowIcon(programIcon());
    setFont(programFont());
    resize(twipsToPixels(8505), twipsToPixels(6300));

    buildSharedControls(placement);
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
}

void MainWindow::startGrid()
{
    for (int column = 0; column < gridColumnCount; ++column)
        m_grid->setColumnWidthTwips(column, 1000);
    for (int column = 2; column < gridColumnCount; ++column)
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
    runCommand([&] { m_document->setTexts(texts); });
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
    runCommand([&] { readTrackHeader(fileName); });
}

void MainWindow::readTrackHeader(const QString& fileName)
{
    m_fileDialog->setFileName(fileName);
    const auto length = readTrackLength(m_fileDialog->filePath());
    if (!length) {
        showFailure(length.failure());
        return;
    }
    m_state.trackLength = length.value();
    m_lengthLabel->setText(fromStd(numberText(std::int64_t{length.value()})) +
                           QStringLiteral(" Meters"));
    m_readButton->setEnabled(true);
    setWindowTitle(QStringLiteral("Tarvel ") + m_fileDialog->fileTitle());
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
    runCommand([&] { loadModelFile(fileName); });
}

void MainWindow::loadModelFile(const QString& fileName)
{
    m_fileDialog->setFileName(fileName);
    const auto path = m_fileDialog->filePath();
    auto block = [&] {
        const ProgressShown progress(
            m_messages, this, m_readButton->text(),
            QStringLiteral("Looking for the QV block of %1\u2026").arg(m_fileDialog->fileTitle()));
        return readQvBlock(path, std::cref(progress));
    }();
    if (!block) {
        // The user stopped the scan, and knows it.
        if (block.failure() != loadCancelled())
            showFailure(block.failure());
        return;
    }
    const std::int32_t valueCount = block.value().place.valueCount;
    const FileIdentity loadedFile = block.value().file;
    m_document->load(std::move(block).value(), m_state.trackLength);
    m_state.loadedFile = loadedFile;
    leaveCurrentCellAfterDataRows(document().recordCount());
    m_recordsLabel->setText(fromStd(numberText(valueCount / 4.0)) + QStringLiteral(" QV Records"));
    m_writeButton->setEnabled(true);
    qvValuesLoaded();
    setWindowTitle(windowTitle() + QLatin1Char(' ') + m_fileDialog->fileTitle());
}

void MainWindow::leaveCurrentCellAfterDataRows(int rows)
{
    if (rows > 0)
        m_grid->setCurrentCell(rows, gridColumnCount - 1);
    else
        m_grid->setCurrentRow(0);
}

void MainWindow::writeQvValues()
{
    auto written = writeBackQvValues(m_fileDialog->filePath(), m_state.loadedFile, document());
    if (!written) {
        showFailure(written.failure());
        return;
    }
    m_document->takeStoredValues(std::move(written).value());
    m_doneLabel->show();
    leaveCurrentCellAfterDataRows(document().recordCount());
}

void MainWindow::exportQvValues()
{
    // Every cell is checked before the user is asked for a file that could not be written.
    const auto text = qvExportText(document());
    if (!text) {
        showFailure(text.failure());
        return;
    }
    m_fileDialog->setFilter(QStringLiteral("QV|*.qv|"));
    const auto proposed = defaultExportName(m_fileDialog->fileTitle().toStdString());
    if (m_fileDialog->showSave(fromStd(proposed)))
        saveExport(text.value());
}

void MainWindow::exportTo(const QString& fileName)
{
    runCommand([&] { exportToFile(fileName); });
}

void MainWindow::exportToFile(const QString& fileName)
{
    const auto text = qvExportText(document());
    if (!text) {
        showFailure(text.failure());
        return;
    }
    m_fileDialog->setFileName(fileName);
    saveExport(text.value());
}

void MainWindow::saveExport(const std::string& text)
{
    const auto written = writeQvExport(m_fileDialog->filePath(), text);
    if (!written) {
        showFailure(written.failure());
        return;
    }
    if (const int rows = document().recordCount(); rows > 0)
        m_grid->setCurrentCell(rows, gridColumnCount - 1);
}

} // namespace tarvel
