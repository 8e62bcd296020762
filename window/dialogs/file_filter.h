#pragma once

// The filter of the file dialog, given as description and pattern pairs each ended by "|":
// "TRK|*.trk|". Patterns match file names in any letter case, since track files copied from
// other systems are often upper case.

#include <QList>
#include <QString>

namespace tarvel {

struct FileFilter
{
    QString description;
    QString pattern;

    bool operator==(const FileFilter&) const = default;
};

QList<FileFilter> parseFileFilter(const QString& filter);

// "*.trk" becomes "*.[tT][rR][kK]".
QString anyCasePattern(const QString& pattern);

// The name filter a Qt file dialog takes: "TRK (*.[tT][rR][kK])".
QString qtNameFilter(const FileFilter& filter);

} // namespace tarvel
