#pragma once

// The track file commands, one action each: the track header, the load of the QV values, their
// write-back and their export. A command that needs a file asks the file dialog for it, then
// opens it by the method that the command line and a dropped file use too. The read action is
// enabled once a track header has been accepted, the write action once QV values are loaded.

#include "window/window_parts.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

class QAction;

namespace tarvel {

struct Failure;
struct QvBlockPlace;

class TrackFileCommands final : public QObject
{
    Q_OBJECT

public:
    TrackFileCommands(const WindowParts& parts, QObject* parent);

    QAction* trackHeader() const { return m_trackHeader; }
    QAction* readValues() const { return m_readValues; }
    QAction* writeValues() const { return m_writeValues; }
    QAction* exportValues() const { return m_exportValues; }

    // Each makes the file the current one, as a confirmed dialog does.
    void openTrackHeader(const QString& fileName);
    void openModelFile(const QString& fileName);
    // By the bytes of the name, whatever they are.
    void openTrackHeader(const std::filesystem::path& file);
    void openModelFile(const std::filesystem::path& file);
    void exportTo(const QString& fileName);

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
    // After a load the user starts at the first record's Forward1, with the first records in
    // view.
    void showFirstRecord();
    void showFailure(const Failure& failure);

    WindowParts m_parts;
    QAction* m_trackHeader;
    QAction* m_readValues;
    QAction* m_writeValues;
    QAction* m_exportValues;
};

} // namespace tarvel
