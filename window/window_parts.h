#pragma once

// What the window's commands work on: the parts of one window that the groups of command rows
// (track files, clipboard, edit, shaping, view) share. The window owns each of them and
// outlives every command.

class QWidget;

namespace tarvel {

class CellEdits;
class FileDialog;
class MessagePresenter;
class QvDocumentModel;
class ShownReference;
class StatusBar;
class ValueGrid;
struct TrackState;

struct WindowParts
{
    // The parent of the dialogs and message boxes the commands show.
    QWidget& window;
    MessagePresenter& messages;
    FileDialog& fileDialog;
    QvDocumentModel& document;
    CellEdits& edits;
    ValueGrid& grid;
    StatusBar& status;
    TrackState& state;
    ShownReference& reference;
};

} // namespace tarvel
