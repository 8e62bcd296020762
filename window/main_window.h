#pragma once

// Form1: the window both programs share. It builds the grid and the controls that stand alike
// in both, runs the common start-up, keeps the track state and the caption, and handles the
// track header, load, write-back and export commands. Every edit of the cells is a step of its
// undo stack, whose clean state is the last load or write-back: the caption's modified mark and
// the question before closing read it. Each program derives its window from it and adds its own
// controls; where the two place a shared control differently, they say where.

#include "core/cell_range.h"
#include "core/grid_cell.h"
#include "track_state.h"

#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

class QLabel;
class QPushButton;
class QSessionManager;
class QUndoStack;

namespace tarvel {

class FileChooser;
class FileDialog;
class MessagePresenter;
class QvDocument;
class QvDocumentModel;
class ValueGrid;
struct Failure;
struct QvBlockPlace;

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // Places in twips of the controls that the two programs put in different places.
    struct Placement
    {
        QRect writeButton;  // Command3
        QRect doneLabel;    // Label7
        QRect exportButton; // named below
        const char* exportButtonName;
    };

    MainWindow(const Placement& placement, FileChooser& chooser, MessagePresenter& messages,
               QWidget* parent = nullptr);

    const TrackState& trackState() const { return m_state; }
    FileDialog& fileDialog() const { return *m_fileDialog; }
    const QvDocument& document() const;

    // Every edit of the cells comes this way, whichever control made it: one step of undo.
    void editCells(std::span<const CellText> texts);
    void editCurrentCell(const QString& text);

    // What the track file commands do once they have a file: the buttons ask for it in a
    // dialog first. Each makes the file the current one, as a confirmed dialog does.
    void openTrackHeader(const QString& fileName);
    void openModelFile(const QString& fileName);
    // By the bytes of the name, whatever they are.
    void openTrackHeader(const std::filesystem::path& file);
    void openModelFile(const std::filesystem::path& file);
    void exportTo(const QString& fileName);
    // Once a track header file has been accepted.
    bool canReadQvValues() const;

protected:
    ValueGrid* grid() const { return m_grid; }
    QPushButton* readButton() const { return m_readButton; }
    QPushButton* trackLengthButton() const { return m_trackLengthButton; }
    QPushButton* writeButton() const { return m_writeButton; }
    QPushButton* exportButton() const { return m_exportButton; }

    // After a successful load, before the caption grows.
    virtual void qvValuesLoaded() {}

    void closeEvent(QCloseEvent* event) override;

    // Block text through the system clipboard: the cells of `block` onto it, and from it into
    // the grid from the current cell on, or the refusal with no cell changed.
    void copyCells(const CellRange& block);
    void pasteAtCurrentCell();

    void showFailure(const Failure& failure);
    // Runs a command. Memory that runs out on the way ends it with a message, not the program;
    // a command takes what it needs before it changes anything.
    void runCommand(const std::function<void()>& command);
    QPushButton* addButton(const char* name, const QString& caption, const QRect& twips,
                           QWidget* parent);
    QLabel* addLabel(const char* name, const QString& caption, const QRect& twips,
                     Qt::Alignment alignment, QWidget* parent);

private:
    void buildSharedControls(const Placement& placement);
    void startGrid();
    void centre();

    void buildUndo();
    // Keys that undo or redo a step while the stack has one to take.
    void addStepKeys(const QList<QKeySequence>& keys, void (QUndoStack::*available)(bool),
                     void (MainWindow::*take)());
    // The caption rule's text; the modified mark follows it.
    void setCaption(const QString& caption);

    void getTrackLength();
    void readTrackHeader(const std::filesystem::path& file);
    void readQvValues();
    void loadModelFile(const std::filesystem::path& file);
    // After a load whose bytes also hold a block nested inside the one read.
    void tellTwoReadings(const std::filesystem::path& path, const QvBlockPlace& read,
                         const QvBlockPlace& nested);
    // Whether the values were written.
    bool writeQvValues();
    bool mayWriteNotPlainNumbers();
    void exportQvValues();
    void exportToFile(const QString& fileName);
    // The export file's text, or nothing once the refusal of a cell has been shown.
    std::optional<std::string> exportText();
    void saveExport(const std::string& text);
    // Where a walk over the value cells of every data row would leave the current cell.
    void leaveCurrentCellAfterDataRows(int rows);

    void undoEdit();
    void redoEdit();
    // After an undo or redo: the step's first changed cell, current and in view.
    void showCell(GridCell cell);
    // Asks first when there are edits that are not written; whether the window may close.
    bool mayClose();
    void commitSession(QSessionManager& session);

    FileDialog* m_fileDialog;
    MessagePresenter& m_messages;
    TrackState m_state;
    QvDocumentModel* m_document;
    QUndoStack* m_undoStack;
    QString m_caption;

    ValueGrid* m_grid = nullptr;
    QPushButton* m_trackLengthButton = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QPushButton* m_readButton = nullptr;
    QLabel* m_recordsLabel = nullptr;
    QPushButton* m_writeButton = nullptr;
    QLabel* m_doneLabel = nullptr;
    QPushButton* m_exportButton = nullptr;
};

} // namespace tarvel
