#pragma once

// The File menu's commands, one row each: the track header, the load of the QV values, their
// write-back, their export, the reference the cells are compared with, and Quit. A command that
// needs a file asks the file dialog for it, then opens it by the method that the command line and a
// dropped file use too. Reading is enabled once a track header has been accepted, writing once QV
// values are loaded; nothing disables either again. A reference is only read, never written, and is
// no current file.

#include "window/window_parts.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvel {

class CommandTable;
struct QvBlockPlace;

namespace command {
inline constexpr char trackHeader[] = "getTrackLength";
inline constexpr char readValues[] = "readQvValues";
inline constexpr char writeValues[] = "writeQvValues";
inline constexpr char exportValues[] = "exportQvValues";
inline constexpr char openReference[] = "openReference";
inline constexpr char closeReference[] = "closeReference";
inline constexpr char quit[] = "quit";
} // namespace command

class TrackFileCommands final : public QObject
{
    Q_OBJECT

public:
    // When the export can act: once QV values are loaded, or from start-up on, when it says
    // itself that none are.
    enum class ExportEnabled { onceLoaded, always };

    TrackFileCommands(const WindowParts& parts, CommandTable& table, ExportEnabled exportEnabled,
                      QObject* parent);

    // Each makes the file the current one, as a confirmed dialog does.
    void openTrackHeader(const QString& fileName);
    void openModelFile(const QString& fileName);
    // By the bytes of the name, whatever they are.
    void openTrackHeader(const std::filesystem::path& file);
    void openModelFile(const std::filesystem::path& file);
    void exportTo(const QString& fileName);
    // A model file, a .qv file or a CSV file, its values compared with the cells from then on.
    void openReferenceFile(const std::filesystem::path& file);

    // With edits that are not written, asks whether to write them first, naming what would drop
    // them ("closing"): true once they are written or the user gave them up.
    bool mayDropUnwrittenEdits(const QString& before);

signals:
    void trackHeaderAccepted(std::int32_t trackLength, const QString& fileTitle);
    // `records` is the value count divided by 4, with its fraction.
    void qvValuesLoaded(double records, const QString& fileTitle);
    void qvValuesWritten();

private:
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
    // The export file's text, or nothing once the refusal has been shown.
    std::optional<std::string> exportText();
    void saveExport(const std::string& text);
    void openReference();
    // After a load the user starts at the first record's Forward1, with the first records in
    // view.
    void showFirstRecord();
    bool valuesLoaded() const;

    WindowParts m_parts;
    bool m_trackHeaderAccepted = false;
};

} // namespace tarvel
