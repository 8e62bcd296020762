#pragma once

// Parts of a cell text, for showing a text of any length where only a few characters fit. Texts
// are UTF-8; a part is cut between characters, never inside one.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel {

// U+2026, in UTF-8.
inline constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// The first `count` characters of `text`, or all of it when it has no more.
std::string_view leadingCharacters(std::string_view text, std::size_t count);

// The text itself when it has at most `count` characters; else its first and last `count` / 2
// characters with an ellipsis between them.
std::string elidedInTheMiddle(std::string_view text, std::size_t count);

// A cell text as every message and tooltip quotes it: in double quotes, elided in the middle
// when it has more than 40 characters, and with its control characters escaped ("\r", "\t",
// "\x1b"), so that a text from a file can neither hide in a message nor steer a terminal.
std::string quotedCellText(std::string_view text);

} // namespace tarvel
