#pragma once

// The refusal of a name that leads to something other than a regular file: a folder, a named
// pipe, a socket or a device. As an error code its message says what the name leads to.

#include <system_error>

namespace tarvel {

enum class NotAFile { folder = 1, namedPipe, socket, device, other };

const std::error_category& notAFileCategory();
std::error_code make_error_code(NotAFile kind);

// The refusal for what a file mode (`st_mode`) describes; no error for a regular file.
std::error_code notAFileError(unsigned mode);

} // namespace tarvel

template <> struct std::is_error_code_enum<tarvel::NotAFile> : std::true_type
{
};
