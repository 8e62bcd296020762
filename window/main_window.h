#pragma once

// Form1: the window both programs share. Its client area holds the grid and the controls that
// stand alike in both, with the menu bar above it and the status bar below it; the window runs
// the common start-up, centres itself, keeps the track state and the caption, and holds the
// close. The commands are actions, in groups by concern (track files, clipboard, edits,
// shaping, view, help),
// and the menus are built from the groups. Every edit of the cells is a step of the undo stack,
// whose clean state is the last load or write-back: the caption's modified mark, the status bar
// and the questions before closing and loading read it. Each program derives its window from it
// and adds its own controls; where the two place a shared control differently, they say where.

#include "core/grid_cell.h"
#include "track_state.h"
#include "window/commands/clipboard_commands.h"
#include "window/commands/help_commands.h"

#include <QMainWindow>
#include <QRect>
#include <filesystem>
#include <span>

class QLabel;
class QPushButton;
class QSessionManager;

namespace tarvel {

class CellEdits;
class EditCommands;
class FileChooser;
class FileDialog;
class MessagePresenter;
class QvDocument;
class QvDocumentModel;
class ShapingCommands;
class StatusBar;
class TrackFileCommands;
class ValueGrid;
class ViewCommands;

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

    // An edit of the cells as the programs' editors make it: one step of undo.
    void editCells(std::span<const CellText> texts);
    void editCurrentCell(const QString& text);

    // The track file commands once they have a file, as the command line and a drop open one.
    void openTrackHeader(const QString& fileName);
    void openModelFile(const QString& fileName);
    // By the bytes of the name, whatever they are.
    void openTrackHeader(const std::filesystem::path& file);
    void openModelFile(const std::filesystem::path& file);
    void exportTo(const QString& fileName);
    // Once a track header file has been accepted.
    bool canReadQvValues() const;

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
    void buildMenus(const Differences& differences);
    void startGrid();
    void centre();
    void showCurrentCell();
    void showUnwritten();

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
    TrackFileCommands* m_trackFiles = nullptr;
    ClipboardCommands* m_clipboard = nullptr;
    EditCommands* m_editCommands = nullptr;
    ShapingCommands* m_shaping = nullptr;
    ViewCommands* m_view = nullptr;
    HelpCommands* m_help = nullptr;
    QAction* m_quit = nullptr;
};

} // namespace tarvel
