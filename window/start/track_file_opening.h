#pragma once

// Track files named without a dialog, on the command line or dropped on the window. Each is
// opened as if the user had chosen it in the dialog of the command its extension names, in any
// letter case: ".trk" reads the track length, ".3do" the QV values, which needs a track header
// accepted first.

#include <QList>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <optional>
#include <vector>

namespace tarvel {

class MainWindow;
class MessagePresenter;

enum class TrackFileKind { trackHeader, modelFile, other };

TrackFileKind trackFileKind(const QString& fileName);

// In the order given. A file that is no track file, or a model file given before reading is
// enabled, is told in a message and left alone; the files after it are opened all the same.
void openTrackFiles(MainWindow& window, MessagePresenter& messages,
                    const std::vector<std::filesystem::path>& files);
void openTrackFiles(MainWindow& window, MessagePresenter& messages, const QStringList& fileNames);

// The files of a drop in the order they are opened: one file, or a track header file and a
// model file, the header first. Nothing for anything else.
std::optional<QStringList> droppedTrackFiles(const QList<QUrl>& urls);

// Opens the files of a drop, or refuses it with a message and changes nothing.
void openDroppedFiles(MainWindow& window, MessagePresenter& messages, const QList<QUrl>& urls);

} // namespace tarvel
