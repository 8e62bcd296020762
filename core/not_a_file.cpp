/*
 * Sorts a file mode by its type bits into an error code, whose category supplies the wording when
 * a message is asked for.
 */
#include "not_a_file.h"

#include <string>
#include <sys/stat.h>

namespace tarvel {
namespace {

class NotAFileCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "not a file"; }

    std::string message(int kind) const override
    {
        switch (static_cast<NotAFile>(kind)) {
        case NotAFile::folder:
            return "is a folder, not a file";
        case NotAFile::namedPipe:
            return "is a named pipe, not a file";
        case NotAFile::socket:
            return "is a socket, not a file";
        case NotAFile::device:
            return "is a device, not a file";
        case NotAFile::other:
            break;
        }
        return "is not a file";
    }
};

} // namespace

const std::error_category& notAFileCategory()
{
    // Error categories compare by address, so every code has to refer to this one object.
    static const NotAFileCategory category;
    return category;
}

std::error_code make_error_code(NotAFile kind)
{
    // Found by argument-dependent lookup when a NotAFile converts to std::error_code, as in the
    // returns of notAFileError.
    return {static_cast<int>(kind), notAFileCategory()};
}

std::error_code notAFileError(unsigned mode)
{
    // The empty code has the value 0, which no NotAFile takes, as they count from 1.
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return NotAFile::folder;
    if (S_ISFIFO(mode))
        return NotAFile::namedPipe;
    if (S_ISSOCK(mode))
        return NotAFile::socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return NotAFile::device;
    return NotAFile::other;
}

} // namespace tarvel
