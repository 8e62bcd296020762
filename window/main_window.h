#pragma once

// Form1: the window both programs share. Its client area holds the grid and the controls that
// stand alike in both, with the menu bar above it and the status bar below it; the window runs
// the common start-up, centres itself, keeps the track state and the caption, and holds the
// close. Its commands are the rows of one table, given by groups by concern (track files,
// clipboard, edits, shaping, view, help); the menu bar, the buttons and the list of shortcuts
// are made from the rows, and each action's enabled state follows its row's rule. Every edit of
// the cells is a step of the undo stack, whose clean state is the last load or write-back: the
// caption's modified mark, the status bar and the questions before closing and loading read it.
// Each program derives its window from it, adds its own controls and rows, and says where it
// places a shared control differently.

#include "edit/grid_cell.h"
#include "track_state.h"
#include "window/commands/clipboard_commands.h"
#include "window/commands/help_commands.h"
#include "window/commands/track_file_commands.h"

#include <QMainWindow>
#include <QRect>
#include <span>

class QLabel;
class QPushButton;
class QSessionManager;

namespace tarvel {

class CellEdits;
class CommandTable;
class FileChooser;
class FileDialog;
class MessagePresenter;
class QvDocument;
class QvDocumentModel;
class ShownReference;
class StatusBar;
class ValueGrid;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What the two programs do differently in the shared window.
    struct Differences
    {
        // Places in twips of the controls that the two programs put in different places.
        QRect writeButton;  // Command3
        QRect doneLabel;    // Label7
        QRect exportButton; // named below
        const char* exportButtonName;
        TrackFileCommands::ExportEnabled exportEnabled;
        ClipboardCommands::WithoutSelection copyWithoutSelection;
        // The keys of the program's own way of editing, for the list of shortcuts.
        QList<KeyUse> editingKeys;
    };

    MainWindow(const Differences& differences, FileChooser& chooser, MessagePresenter& messages,
               QWidget* parent = nullptr);

    const TrackState& trackState() const { return m_state; }
    FileDialog& fileDialog() const { return *m_fileDialog; }
    const QvDocument& document() const;
    TrackFileCommands& trackFiles() const { return *m_trackFiles; }
    // Every command of the window, by its id.
    CommandTable& commands() const { return *m_commands; }

    // An edit of the cells as the programs' editors make it: one step of undo.
    void editCells(std::span<const CellText> texts);
    void editCurrentCell(const QString& text);

protected:
    // Where the controls stand: the layout's coordinates are this area's.
    QWidget* clientArea() const { return m_clientArea; }
    ValueGrid* grid() const { return m_grid; }
    QPushButton* readButton() const { return m_readButton; }
    QPushButton* trackLengthButton() const { return m_trackLengthButton; }
    QPushButton* writeButton() const { return m_writeButton; }
    QPushButton* exportButton() const { return m_exportButton; }
    ClipboardCommands& clipboardCommands() const { return *m_clipboard; }
    bool showsExactValues() const;

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    QPushButton* addButton(const char* name, const QString& caption, const QRect& twips,
                           QWidget* parent);
    QLabel* addLabel(const char* name, const QString& caption, const QRect& twips,
                     Qt::Alignment alignment, QWidget* parent);

private:
    void buildSharedControls(const Differences& differences);
    void buildCommands(const Differences& differences);
    void startGrid();
    void centre();
    void showCurrentCell();
    void showUnwritten();
    void showReference();

    // The caption rule's text; the modified mark follows it.
    void setCaption(const QString& caption);
    void trackHeaderAccepted(std::int32_t trackLength, const QString& fileTitle);
    void qvValuesLoaded(double records, const QString& fileTitle);
    void commitSession(QSessionManager& session);

    FileDialog* m_fileDialog;
    MessagePresenter& m_messages;
    TrackState m_state;
    QvDocumentModel* m_document;
    QString m_caption;
    // Until the window manager has told the frame round the window, which centring counts in.
    bool m_centredByFrame = false;

    QWidget* m_clientArea = nullptr;
    ValueGrid* m_grid = nullptr;
    QPushButton* m_trackLengthButton = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QPushButton* m_readButton = nullptr;
    QLabel* m_recordsLabel = nullptr;
    QPushButton* m_writeButton = nullptr;
    QLabel* m_doneLabel = nullptr;
    QPushButton* m_exportButton = nullptr;
    StatusBar* m_status = nullptr;

    CellEdits* m_edits = nullptr;
    ShownReference* m_reference = nullptr;
    CommandTable* m_commands = nullptr;
    TrackFileCommands* m_trackFiles = nullptr;
    ClipboardCommands* m_clipboard = nullptr;
};

} // namespace tarvel
