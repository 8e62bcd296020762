/*
 * Sorts track files by extension and passes them to the window's track file commands. The files of
 * the command line and those of a drop end in the same loop over paths; a drop is first checked as
 * a whole and put in order. The order matters, since a model file is read only while the command
 * that reads values is enabled, which a header opened earlier in the loop can bring about.
 */
#include "track_file_opening.h"

#include "window/commands/command_table.h"
#include "window/commands/track_file_commands.h"
#include "window/dialogs/message_presenter.h"
#include "window/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvel {
namespace {

QString quoted(const QString& fileName)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(fileName) + QLatin1Char('"');
}

} // namespace

TrackFileKind trackFileKind(const QString& fileName)
{
    // The suffix is what follows the last dot: "oval.old.TRK" is a track header, and a name
    // without a dot is neither kind.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("trk"), Qt::CaseInsensitive) == 0)
        return TrackFileKind::trackHeader;
    if (suffix.compare(QLatin1String("3do"), Qt::CaseInsensitive) == 0)
        return TrackFileKind::modelFile;
    return TrackFileKind::other;
}

void openTrackFiles(MainWindow& window, MessagePresenter& messages,
                    const std::vector<std::filesystem::path>& files)
{
    for (const auto& file : files) {
        // As the user sees it: bytes that are no UTF-8 show as replacement characters.
        const QString fileName = QFile::decodeName(QByteArray::fromStdString(file.native()));
        // The decoded name serves only to find the kind and to word the messages; the file is
        // opened by the path as given.
        switch (trackFileKind(fileName)) {
        case TrackFileKind::trackHeader:
            window.trackFiles().openTrackHeader(file);
            break;
        case TrackFileKind::modelFile:
            // Asked for each model file in its turn, not once before the loop: a header opened
            // just before may have enabled reading. A model file listed ahead of its header gets
            // the message, and the header is then opened all the same.
            if (window.commands().action(command::readValues)->isEnabled())
                window.trackFiles().openModelFile(file);
            else
                messages.showMessage(&window, QStringLiteral("Track Header File First"),
                                     quoted(fileName) +
                                         QStringLiteral(" was not read: give the track header "
                                                        "file (.trk) first, for the track "
                                                        "length."));
            break;
        case TrackFileKind::other:
            messages.showMessage(&window, QStringLiteral("Unknown File Type"),
                                 quoted(fileName) +
                                     QStringLiteral(" is neither a track header file (.trk) nor "
                                                    "a track model file (.3do)."));
            break;
        }
    }
}

// Turns each name back into the bytes of the file system's encoding, then leaves the work to the
// overload for paths.
void openTrackFiles(MainWindow& window, MessagePresenter& messages, const QStringList& fileNames)
{
    std::vector<std::filesystem::path> files;
    for (const auto& fileName : fileNames)
        files.emplace_back(QFile::encodeName(fileName).toStdString());
    openTrackFiles(window, messages, files);
}

std::optional<QStringList> droppedTrackFiles(const QList<QUrl>& urls)
{
    QStringList files;
    for (const auto& url : urls) {
        // One address that is not a local file refuses the whole drop, so none of its other files
        // is opened.
        if (!url.isLocalFile())
            return std::nullopt;
        files.append(url.toLocalFile());
    }
    // A single file passes whatever its kind; openTrackFiles tells the user if it is of no use.
    if (files.size() == 1)
        return files;
    // An empty drop is refused here too, along with three files or more.
    if (files.size() != 2)
        return std::nullopt;
    // The two files may come in either order, but the header has to be opened first: oval.3do with
    // oval.trk is returned as oval.trk, oval.3do.
    const auto first = trackFileKind(files[0]);
    const auto second = trackFileKind(files[1]);
    if (first == TrackFileKind::trackHeader && second == TrackFileKind::modelFile)
        return files;
    if (first == TrackFileKind::modelFile && second == TrackFileKind::trackHeader)
        return QStringList{files[1], files[0]};
    // Two files of the same kind, or a pair with a file of another type.
    return std::nullopt;
}

void openDroppedFiles(MainWindow& window, MessagePresenter& messages, const QList<QUrl>& urls)
{
    // The whole drop is judged before its first file is opened, so a refusal leaves nothing half
    // done.
    const auto files = droppedTrackFiles(urls);
    if (!files) {
        messages.showMessage(&window, QStringLiteral("Drop Refused"),
                             QStringLiteral("Drop one track file, or a track header file (.trk) "
                                            "and a track model file (.3do) together."));
        return;
    }
    openTrackFiles(window, messages, *files);
}

} // namespace tarvel
