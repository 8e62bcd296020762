/*
 * Runs the file commands: takes the track length from a .trk file, loads QV values from a model
 * file, writes them back, exports them and opens a reference. Reading is enabled once a track
 * header has been accepted; writing and opening a reference need loaded values. The shared track
 * state keeps the path and identity of the loaded file, which the write-back and the export check
 * are given later. Unwritten edits are settled before a load replaces them, and a failed step
 * leaves that state as it was.
 */
#include "track_file_commands.h"

#include "command_action.h"
#include "command_table.h"
#include "core/export_target.h"
#include "core/failures.h"
#include "core/nested_qv_block.h"
#include "core/qv_block.h"
#include "core/qv_export.h"
#include "core/qv_record.h"
#include "core/qv_write_back.h"
#include "core/track_header.h"
#include "core/value_reading.h"
#include "cut_short_write_back_question.h"
#include "plot_data/value_stood_for.h"
#include "questions.h"
#include "values_files/reference_file.h"
#include "window/dialogs/file_dialog.h"
#include "window/dialogs/message_presenter.h"
#include "window/dialogs/show_failure.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/reference/shown_reference.h"
#include "window/std_text.h"
#include "window/track_state.h"
#include "window/undo/cell_edits.h"
#include "window/widgets/status_bar.h"

#include <QFile>
#include <QUndoStack>
#include <QWidget>
#include <variant>

namespace tarvel {
namespace {

// Goes through encodeName, so the path holds the bytes Qt itself would use for the file name.
std::filesystem::path pathOf(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

QString titleOf(const std::filesystem::path& path)
{
    return fromStd(path.filename().string());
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
    // Ending the progress in the destructor covers each way out of the scope, a failed or
    // cancelled read included.
    ~ProgressShown() { m_messages.endProgress(); }
    // Copying is ruled out because each copy would end the same progress once more.
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    // False once the user has cancelled.
    bool operator()(std::int64_t done, std::int64_t total) const
    {
        // A total of zero counts as finished, which also avoids dividing by it: 50 of 200 shows
        // 0.25, 0 of 0 shows 1.0.
        return m_messages.showProgress(total > 0 ? double(done) / double(total) : 1.0);
    }

private:
    MessagePresenter& m_messages;
};

} // namespace

TrackFileCommands::TrackFileCommands(const WindowParts& parts, CommandTable& table,
                                     ExportEnabled exportEnabled, QObject* parent)
    : QObject(parent), m_parts(parts)
{
    const auto ctrl = [](Qt::Key key) { return QList{QKeySequence(Qt::CTRL | key)}; };
    // An empty function leaves the export row without a rule. Export can then be chosen with
    // nothing loaded, and exportText() answers with a message.
    const auto exportRule = exportEnabled == ExportEnabled::always
                                ? std::function<bool()>()
                                : [this] { return valuesLoaded(); };
    table.add({
        {.id = command::trackHeader,
         .text = QStringLiteral("Get &Track Length from .trk\u2026"),
         .keys = ctrl(Qt::Key_T),
         .menu = Menu::file,
         .run = [this] { getTrackLength(); }},
        {.id = command::readValues,
         .text = QStringLiteral("&Read QV Values from 3DO\u2026"),
         .keys = ctrl(Qt::Key_O),
         .menu = Menu::file,
         .enabled = [this] { return m_trackHeaderAccepted; },
         .run = [this] { readQvValues(); }},
        {.id = command::writeValues,
         .text = QStringLiteral("&Write QV Values to 3DO"),
         .keys = ctrl(Qt::Key_S),
         .menu = Menu::file,
         .enabled = [this] { return valuesLoaded(); },
         .run = [this] { writeQvValues(); }},
        {.id = command::exportValues,
         .text = QStringLiteral("&Export QV Values to QV format file\u2026"),
         .keys = ctrl(Qt::Key_E),
         .menu = Menu::file,
         .enabled = exportRule,
         .run = [this] { exportQvValues(); }},
        {.id = command::openReference,
         .text = QStringLiteral("Open Re&ference\u2026"),
         .keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
         .menu = Menu::file,
         .section = 1,
         .enabled = [this] { return valuesLoaded(); },
         .run = [this] { openReference(); }},
        {.id = command::closeReference,
         .text = QStringLiteral("C&lose Reference"),
         .keys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
         .menu = Menu::file,
         .section = 1,
         .enabled = [this] { return m_parts.reference.differences() != nullptr; },
         .run = [this] { m_parts.reference.close(); }},
        {.id = command::quit,
         .text = QStringLiteral("&Quit"),
         .keys = ctrl(Qt::Key_Q),
         .menu = Menu::file,
         .section = 2,
         .run = [this] { m_parts.window.close(); }},
    });
}

void TrackFileCommands::openReference()
{
    // The filter is a run of label and pattern pairs parted by bars; the first pair covers the
    // three kinds together.
    const auto chosen = m_parts.fileDialog.chooseOtherFileToOpen(
        QStringLiteral("3DO, QV or CSV|*.3do;*.qv;*.csv|3DO|*.3do|QV|*.qv|CSV|*.csv|"));
    if (chosen)
        openReferenceFile(pathOf(*chosen));
}

void TrackFileCommands::openReferenceFile(const std::filesystem::path& file)
{
    runCommand(m_parts.window, m_parts.messages, [&] {
        const QvDocument& document = m_parts.document.document();
        // A values file's fields are read as an import would store them over these values.
        const auto ours =
            document.editCount() == 0 ? std::vector<std::int32_t>{} : valuesOverEdits(document);
        // The vector is empty when there are no edits, and the document's own values then serve
        // without a copy. Whichever the span points into outlives the read.
        const std::span<const std::int32_t> oursOrValues =
            ours.empty() ? document.values() : std::span<const std::int32_t>(ours);
        auto read = readReferenceFile(file, oursOrValues);
        // A string in the result is the reason for a refusal. Returning here leaves a reference
        // that is already shown in place.
        if (auto* reason = std::get_if<std::string>(&read)) {
            m_parts.messages.showMessage(&m_parts.window, QStringLiteral("Open Reference"),
                                         fromStd(*reason));
            return;
        }
        m_parts.reference.show(std::get<QvValues>(std::move(read)), titleOf(file));
        m_parts.status.tell(QStringLiteral("Opened ") + titleOf(file) +
                            QStringLiteral(" as the reference"));
    });
}

bool TrackFileCommands::valuesLoaded() const
{
    // The path doubles as the loaded flag. It is set at the end of a successful load, so a later
    // read that fails or is cancelled leaves the earlier values counted as loaded.
    return !m_parts.state.loadedFileName.empty();
}

void TrackFileCommands::getTrackLength()
{
    FileDialog& dialog = m_parts.fileDialog;
    dialog.setFilter(QStringLiteral("TRK|*.trk|"));
    // The outcome is judged by the file name the dialog holds afterwards, not by a result of this
    // call.
    dialog.showOpen();
    if (!dialog.fileName().isEmpty())
        readTrackHeader(pathOf(dialog.fileName()));
}

void TrackFileCommands::openTrackHeader(const QString& fileName)
{
    openTrackHeader(pathOf(fileName));
}

void TrackFileCommands::openTrackHeader(const std::filesystem::path& file)
{
    runCommand(m_parts.window, m_parts.messages, [&] { readTrackHeader(file); });
}

void TrackFileCommands::readTrackHeader(const std::filesystem::path& file)
{
    FileDialog& dialog = m_parts.fileDialog;
    // The dialog is given the path first, so the path and title taken from it below name this file
    // even when it was not chosen there.
    dialog.setFilePath(file);
    // The qualification is needed: inside the class the plain name would find the member function.
    const auto header = tarvel::readTrackHeader(dialog.filePath());
    if (!header) {
        showFailure(m_parts.messages, &m_parts.window, header.failure());
        return;
    }
    // State is touched only after a successful read; a failure above keeps the former length and
    // header file.
    m_parts.state.trackLength = header.value().trackLength;
    // Kept so that saveExport() can refuse to write over the header file.
    m_parts.state.trackHeaderFile = header.value().file;
    // Set before the signal, so a listener that asks whether reading is enabled already gets a
    // yes.
    m_trackHeaderAccepted = true;
    emit trackHeaderAccepted(m_parts.state.trackLength, dialog.fileTitle());
    m_parts.status.tell(QStringLiteral("Read the track length, %1 m, from %2")
                            .arg(m_parts.state.trackLength)
                            .arg(dialog.fileTitle()));
}

void TrackFileCommands::readQvValues()
{
    // The question comes before the dialog: a cancel there would load the current file again.
    if (!mayDropUnwrittenEdits(QStringLiteral("reading QV values")))
        return;
    FileDialog& dialog = m_parts.fileDialog;
    dialog.setFilter(QStringLiteral("3DO|*.3do|"));
    dialog.showOpen();
    if (!dialog.fileName().isEmpty())
        loadModelFile(pathOf(dialog.fileName()));
}

void TrackFileCommands::openModelFile(const QString& fileName)
{
    openModelFile(pathOf(fileName));
}

void TrackFileCommands::openModelFile(const std::filesystem::path& file)
{
    runCommand(m_parts.window, m_parts.messages, [&] {
        if (mayDropUnwrittenEdits(QStringLiteral("reading QV values")))
            loadModelFile(file);
    });
}

void TrackFileCommands::loadModelFile(const std::filesystem::path& file)
{
    FileDialog& dialog = m_parts.fileDialog;
    dialog.setFilePath(file);
    const auto path = dialog.filePath();
    // Has to come before the read: putting the old values back changes the file, and values read
    // earlier would not show it.
    if (!settleCutShortWriteBack(&m_parts.window, m_parts.messages, path))
        return;
    // The lambda limits the life of the progress: it ends when the read returns, before a failure
    // or any other message is shown.
    auto block = [&] {
        const ProgressShown progress(
            m_parts.messages, &m_parts.window, QStringLiteral("Read QV Values from 3DO"),
            QStringLiteral("Looking for the QV block of %1\u2026").arg(dialog.fileTitle()));
        // The progress object cannot be copied, so it goes in by reference; it lives until this
        // call returns.
        return readQvBlock(path, std::cref(progress), physicalMemory(),
                           m_parts.grid.mostRecordsShown(), m_parts.document.takeSpareValues());
    }();
    if (!block) {
        // The user stopped the scan, and knows it.
        if (block.failure() != loadCancelled())
            showFailure(m_parts.messages, &m_parts.window, block.failure());
        return;
    }
    // The place, the nested block and the file identity are taken out now because the block is
    // moved into the document below.
    const QvBlockPlace read = block.value().place;
    const auto nested = nestedQvBlock(block.value());
    const FileIdentity loadedFile = block.value().file;
    m_parts.document.load(std::move(block).value(), m_parts.state.trackLength);
    // The old steps belong to the values just replaced and would not fit the new ones. Clearing
    // also returns the stack to its clean state, so the fresh values count as having no unwritten
    // edits.
    m_parts.edits.stack().clear();
    // Identity and path change together: writeBackQvValues() is given both and must get them from
    // the same load.
    m_parts.state.loadedFile = loadedFile;
    m_parts.state.loadedFileName = path;
    showFirstRecord();
    // Four values make a record. Dividing by 4.0 keeps a remainder visible to the listener: 10
    // values are sent as 2.5 records.
    emit qvValuesLoaded(read.valueCount / 4.0, dialog.fileTitle());
    m_parts.status.tell(
        QStringLiteral("Read %1 from %2")
            .arg(recordsText(m_parts.document.document().recordCount()), titleOf(path)));
    // Told last, when the values are already loaded and shown; the message does not undo the load.
    if (nested)
        tellTwoReadings(path, read, *nested);
}

void TrackFileCommands::tellTwoReadings(const std::filesystem::path& path, const QvBlockPlace& read,
                                        const QvBlockPlace& nested)
{
    // Where a block starts is the byte offset of its tag, as a hex editor shows the file.
    const auto reading = [](const QvBlockPlace& place) {
        // Whole division, unlike the count in the signal: 4 values read as "1 QV record", 10 as "2
        // QV records".
        const int records = place.valueCount / 4;
        return QStringLiteral("%1 QV %2 from byte %3")
            .arg(records)
            .arg(records == 1 ? QStringLiteral("record") : QStringLiteral("records"))
            .arg(place.tagOffset);
    };
    // The reading that was loaded fills %2 in both places, as the first possibility and as the one
    // taken. One arg() call for the three texts leaves a percent sign in the path alone.
    m_parts.messages.showMessage(
        &m_parts.window, QStringLiteral("Two QV Blocks"),
        QStringLiteral("\"%1\" can be read two ways: as %2 to the end of the file, or as %3, "
                       "inside them. The %2 were read; check them before writing back.")
            .arg(fromStd(path.string()), reading(read), reading(nested)));
}

void TrackFileCommands::showFirstRecord()
{
    ValueGrid& grid = m_parts.grid;
    grid.scrollToTop();
    // Without records there is no value cell to make current, so row 0, the header, is taken
    // instead.
    if (m_parts.document.document().recordCount() == 0) {
        grid.setCurrentRow(0);
        return;
    }
    const ValueCell first{0, 0};
    // Two ways of counting meet here: setCurrentCell() takes the grid's own row and column,
    // selectCells() takes records and value columns.
    const GridCell shown = gridCellOf(first);
    grid.setCurrentCell(shown.row, shown.column);
    grid.selectCells({first.record, first.record, first.column, first.column});
}

// True means the values are in the file; mayDropUnwrittenEdits() relies on this before it lets
// edits go. A declined question and a failed write both give false.
bool TrackFileCommands::writeQvValues()
{
    if (!mayWriteNotPlainNumbers())
        return false;
    const QvDocument& document = m_parts.document.document();
    // The file the values were read from, whatever file a later dialog made current: the
    // write-back still proves it is that file, unchanged since the load.
    const auto path = m_parts.state.loadedFileName;
    auto written = writeBackQvValues(path, m_parts.state.loadedFile, document);
    if (!written) {
        showFailure(m_parts.messages, &m_parts.window, written.failure());
        return false;
    }
    // A successful write-back returns values for the document to take over, which must happen
    // before the stack is marked clean.
    m_parts.document.takeStoredValues(std::move(written).value());
    // Marked clean, not cleared: the earlier steps can still be undone, and undoing one makes the
    // edits count as unwritten again.
    m_parts.edits.stack().setClean();
    emit qvValuesWritten();
    m_parts.status.tell(
        QStringLiteral("Wrote %1 into %2").arg(recordsText(document.recordCount()), titleOf(path)));
    return true;
}

bool TrackFileCommands::mayWriteNotPlainNumbers()
{
    const QvDocument& document = m_parts.document.document();
    // The limit applies to the lines listed, while the count goes beyond it; the question takes
    // the number of further cells from the difference.
    const auto found = notPlainNumbers(document, notPlainNumbersListed);
    // A cell that cannot be written at all is refused by the write-back, with no question first.
    if (found.count == 0 || !document.storedValues())
        return true;
    // Any answer other than Write holds the write-back off.
    return m_parts.messages.ask(&m_parts.window, notPlainNumbersQuestion(found)) == Answer::write;
}

void TrackFileCommands::exportQvValues()
{
    // Every cell is checked before the user is asked for a file that could not be written.
    const auto text = exportText();
    // An empty result needs no message here, since exportText() has already shown the reason.
    if (!text)
        return;
    FileDialog& dialog = m_parts.fileDialog;
    dialog.setFilter(QStringLiteral("QV|*.qv|"));
    const auto proposed = defaultExportName(dialog.fileTitle().toStdString());
    if (dialog.showSave(fromStd(proposed)))
        saveExport(*text);
}

void TrackFileCommands::exportTo(const QString& fileName)
{
    runCommand(m_parts.window, m_parts.messages, [&] {
        const auto text = exportText();
        if (!text)
            return;
        // saveExport() takes its target from the dialog, so the name has to be set there first. It
        // is set after the text is made, so a refused export leaves the dialog's file as it was.
        m_parts.fileDialog.setFileName(fileName);
        saveExport(*text);
    });
}

std::optional<std::string> TrackFileCommands::exportText()
{
    // Before any load the grid holds the header row alone: there is nothing to export.
    if (m_parts.state.loadedFileName.empty()) {
        m_parts.messages.showMessage(&m_parts.window, QStringLiteral("No QV Values"),
                                     QStringLiteral("No QV values are loaded, so nothing was "
                                                    "exported. Read them from a track model "
                                                    "file (.3do) first."));
        return std::nullopt;
    }
    auto text = qvExportText(m_parts.document.document());
    if (!text) {
        showFailure(m_parts.messages, &m_parts.window, text.failure());
        return std::nullopt;
    }
    // Moves the text out of the outcome instead of copying what may be a long string.
    return std::move(text).value();
}

void TrackFileCommands::saveExport(const std::string& text)
{
    const auto path = m_parts.fileDialog.filePath();
    // Must come before the write, while the target is still untouched. The path is checked against
    // the files remembered when the model and the header were read. Here a value means a refusal,
    // the reverse of the outcomes tested elsewhere.
    if (const auto refusal = exportReplacesTrackFile(path, m_parts.state.loadedFile,
                                                     m_parts.state.trackHeaderFile)) {
        showFailure(m_parts.messages, &m_parts.window, *refusal);
        return;
    }
    const auto written = writeQvExport(path, text);
    if (!written) {
        showFailure(m_parts.messages, &m_parts.window, written.failure());
        return;
    }
    const int records = m_parts.document.document().recordCount();
    m_parts.status.tell(
        QStringLiteral("Exported %1 to %2").arg(recordsText(records), titleOf(path)));
}

bool TrackFileCommands::mayDropUnwrittenEdits(const QString& before)
{
    // Before the first load there is nothing a write-back could write.
    if (m_parts.edits.stack().isClean() || m_parts.state.loadedFileName.empty())
        return true;
    switch (m_parts.messages.ask(
        &m_parts.window, unwrittenEditsQuestion(titleOf(m_parts.state.loadedFileName), before))) {
    case Answer::write: {
        // Starts as false and is set inside the command, so a write that ends early counts as not
        // written and the caller does not go on to drop the edits.
        bool written = false;
        runCommand(m_parts.window, m_parts.messages, [&] { written = writeQvValues(); });
        return written;
    }
    // Nothing is thrown away here. The steps go when loadModelFile() clears the stack, so a read
    // that fails after this answer leaves them in place.
    case Answer::discard:
        return true;
    default:
        break;
    }
    return false;
}

} // namespace tarvel
