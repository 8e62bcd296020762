#include "text_excerpt.h"

#include <cstdio>

namespace tarvel {
namespace {

// Enough of a cell text to recognise it, however long it is.
constexpr std::size_t quotedCharacters = 40;

// The bytes 10xxxxxx continue a character; every other byte starts one.
bool startsACharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The last `count` characters of `text`, or all of it when it has no more.
std::string_view trailingCharacters(std::string_view text, std::size_t count)
{
    std::size_t start = text.size();
    for (std::size_t found = 0; start > 0 && found < count;)
        if (startsACharacter(text[--start]))
            ++found;
    return text.substr(start);
}

} // namespace

std::string_view leadingCharacters(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t found = 0; end < text.size(); ++end)
        if (startsACharacter(text[end]) && found++ == count)
            break;
    return text.substr(0, end);
}

std::string elidedInTheMiddle(std::string_view text, std::size_t count)
{
    const auto head = leadingCharacters(text, count);
    if (head.size() == text.size())
        return std::string(text);
    const auto half = count / 2;
    const auto first = leadingCharacters(text, half);
    const auto last = trailingCharacters(text.substr(first.size()), half);
    std::string elided;
    elided.reserve(first.size() + ellipsis.size() + last.size());
    elided.append(first).append(ellipsis).append(last);
    return elided;
}

std::string quotedCellText(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : elidedInTheMiddle(text, quotedCharacters)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

} // namespace tarvel
