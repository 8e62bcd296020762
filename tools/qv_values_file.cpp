/*
 * Cuts text into lines and lines into fields without copying: the views point into the caller's
 * text, which must outlive them. QvValueLines shortens its view of the rest with each line taken.
 */
#include "qv_values_file.h"

#include "core/decimal_text.h"

#include <algorithm>

namespace tarvel {
namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::size_t QvValueLines::count() const
{
    const auto ends = static_cast<std::size_t>(std::count(m_rest.begin(), m_rest.end(), '\n'));
    // An unended last line counts too: "a\nb" gives 2, "a\n" gives 1 and empty text 0.
    return ends + (m_rest.empty() || m_rest.ends_with('\n') ? 0 : 1);
}

std::string_view QvValueLines::next()
{
    const auto end = m_rest.find('\n');
    auto line = m_rest.substr(0, end);
    if (end != m_rest.npos && line.ends_with('\r'))
        line.remove_suffix(1);
    // With no LF left the whole rest was the line. On empty text this gives an empty line, so
    // atEnd() is to be asked first.
    m_rest.remove_prefix(end == m_rest.npos ? m_rest.size() : end + 1);
    return line;
}

QvValueLine splitQvValueLine(std::string_view line)
{
    QvValueLine split;
    std::size_t next = 0;
    while (true) {
        while (next < line.size() && isSeparator(line[next]))
            ++next;
        if (next == line.size())
            return split;
        const auto start = next;
        while (next < line.size() && !isSeparator(line[next]))
            ++next;
        if (split.fieldCount < split.fields.size())
            split.fields[split.fieldCount] = line.substr(start, next - start);
        // Counted past the four that are stored, so a line of five fields can be told from a right
        // one.
        ++split.fieldCount;
    }
}

bool isDecimalNumber(std::string_view field)
{
    const auto number = scanDecimal(field);
    // The length test alone would accept an empty field, where both lengths are 0.
    return number.length != 0 && number.length == field.size();
}

} // namespace tarvel
