#include "paste_plan.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tarvel {
namespace {

constexpr char tab = '\t';
constexpr char cr = '\r';
constexpr char lf = '\n';

// One line as the paste reads it: its fields with TAB between them, and whether a line end
// closed it. The last field of a line without an end is never written.
struct Line
{
    std::string_view fields;
    bool ended;
};

// The length of the UTF-8 character that starts at `at`, never past the text's end; a byte that
// starts no character counts as one of its own.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t end = at + 1;
    while (end < text.size() && end - at < length &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

// Block text ends each line with a CR and skips the character after it unread, whatever it is
// (in block text the LF); text after the last CR is a line without an end. Text without any CR
// ends its lines with LF alone, and its last line counts even without one.
class LineReader
{
public:
    LineReader(std::string_view text, bool blockText) : m_text(text), m_blockText(blockText) {}

    std::optional<Line> next()
    {
        if (m_at >= m_text.size())
            return std::nullopt;
        const auto end = m_text.find(m_blockText ? cr : lf, m_at);
        if (end == std::string_view::npos) {
            const Line line{m_text.substr(m_at), !m_blockText};
            m_at = m_text.size();
            return line;
        }
        const Line line{m_text.substr(m_at, end - m_at), true};
        m_at = end + 1;
        if (m_blockText && m_at < m_text.size())
            m_at += characterLength(m_text, m_at);
        return line;
    }

private:
    std::string_view m_text;
    bool m_blockText;
    std::size_t m_at = 0;
};

std::int64_t occurrences(std::string_view text, char character)
{
    return std::ranges::count(text, character);
}

// Rows as the fit test counts them. In block text that is every CR, a skipped one too.
std::int64_t rowCount(std::string_view text, bool blockText)
{
    if (blockText)
        return occurrences(text, cr);
    const bool lastLineOpen = !text.empty() && text.back() != lf;
    return occurrences(text, lf) + (lastLineOpen ? 1 : 0);
}

// The nearest whole number to numerator / denominator, an exact half to the even neighbour.
std::int64_t nearestWhole(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    const bool up =
        twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0);
    return quotient + (up ? 1 : 0);
}

} // namespace

Failure pasteWouldTruncate()
{
    return {"Paste Error", "Data would be truncated"};
}

Outcome<PastePlan> planPaste(std::string_view text, GridCell current, GridSize grid)
{
    const bool blockText = text.find(cr) != std::string_view::npos;
    const std::int64_t rows = rowCount(text, blockText);
    PastePlan plan{{}, current};
    if (rows == 0)
        return plan;

    // Every line end closes a cell as a TAB does. The width is the average over all lines, so
    // lines of 3, 2 and 2 cells take 2 columns.
    const std::int64_t cells = occurrences(text, tab) + rows;
    const std::int64_t columns = nearestWhole(cells, rows);
    if (current.column + columns > grid.columns || current.row + rows > grid.rows)
        return pasteWouldTruncate();

    plan.writes.reserve(static_cast<std::size_t>(cells));
    const int startColumn = current.column;
    GridCell& at = plan.current;
    LineReader reader(text, blockText);
    while (const auto line = reader.next()) {
        // The average lets a line longer than the others through; it would reach past the grid.
        if (startColumn + occurrences(line->fields, tab) + 1 > grid.columns)
            return pasteWouldTruncate();
        std::size_t fieldStart = 0;
        for (auto end = line->fields.find(tab); end != std::string_view::npos;
             end = line->fields.find(tab, fieldStart)) {
            plan.writes.push_back(
                {at, std::string(line->fields.substr(fieldStart, end - fieldStart))});
            ++at.column;
            fieldStart = end + 1;
        }
        if (line->ended) {
            plan.writes.push_back({at, std::string(line->fields.substr(fieldStart))});
            // On the grid's last row the next line goes into the same row again.
            if (at.row + 1 < grid.rows)
                ++at.row;
            at.column = startColumn;
        }
    }
    return plan;
}

} // namespace tarvel
