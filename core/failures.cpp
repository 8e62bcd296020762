#include "failures.h"

namespace tarvel {
namespace {

std::string sentence(std::string text)
{
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

const char* const loadAgain = " Read its QV values again before writing them.";

} // namespace

std::string cellName(int record, std::string_view columnHeader, std::string_view cellText)
{
    return "Record " + std::to_string(record) + ", " + std::string(columnHeader) + ": " +
           inQuotes(cellText);
}

Failure notATrackHeaderFile()
{
    return {"Invalid File Format", "This is not a .trk file!"};
}

Failure notATrackModelFile()
{
    return {"Invalid File Format", "This is not a Track .3do file!"};
}

Failure cannotRead(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error",
            "Cannot read " + inQuotes(path.string()) + ": " + sentence(reason.message())};
}

Failure cannotWrite(const std::filesystem::path& path, std::error_code reason)
{
    return {"File Error",
            "Cannot write " + inQuotes(path.string()) + ": " + sentence(reason.message())};
}

Failure valueOutOfRange(int record, std::string_view columnHeader, std::string_view cellText)
{
    return {"Value Out of Range", cellName(record, columnHeader, cellText) +
                                      " is out of the range of a QV value. Nothing was written."};
}

Failure notANumber(int record, std::string_view columnHeader, std::string_view cellText)
{
    return {"Export Refused",
            cellName(record, columnHeader, cellText) + " is not a number. Nothing was exported."};
}

Failure notTheLoadedFile(const std::filesystem::path& path)
{
    return {"Write Refused",
            inQuotes(path.string()) + " is not the file whose QV values were read." + loadAgain};
}

Failure qvBlockMoved(const std::filesystem::path& path)
{
    return {"Write Refused", "The QV block of " + inQuotes(path.string()) +
                                 " is no longer where it was read." + loadAgain};
}

} // namespace tarvel
