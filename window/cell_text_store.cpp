/*
 * Keeps each cell's text as an offset and a length into one shared buffer. A text that grows is
 * appended at the end and its old place becomes a gap; m_usedCharacters adds up the lengths in
 * use, so the difference to the buffer's size shows how much is gaps. Packing closes the gaps and
 * moves texts, so a view from text() holds only until the next change.
 */
#include "cell_text_store.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tarvel {

CellTextStore::CellTextStore(int columnCount, int rowCount) : m_columnCount(columnCount)
{
    setRowCount(rowCount);
}

void CellTextStore::setRowCount(int rowCount)
{
    assert(rowCount >= 0);
    const auto cells = static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(m_columnCount);
    // The removed cells' lengths must be subtracted before resize() drops their spans. When the
    // grid grows, the loop does not run, and the new spans start with length 0.
    for (auto i = cells; i < m_spans.size(); ++i)
        m_usedCharacters -= m_spans[i].length;
    m_spans.resize(cells);
    m_rowCount = rowCount;
    reclaimUnusedSpace();
}

CellTextStore::Span& CellTextStore::span(int row, int column)
{
    assert(row >= 0 && row < m_rowCount && column >= 0 && column < m_columnCount);
    return m_spans[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columnCount) +
                   static_cast<std::size_t>(column)];
}

const CellTextStore::Span& CellTextStore::span(int row, int column) const
{
    return const_cast<CellTextStore*>(this)->span(row, column);
}

std::string_view CellTextStore::text(int row, int column) const
{
    const auto& s = span(row, column);
    return {m_characters.data() + s.offset, s.length};
}

void CellTextStore::setText(int row, int column, std::string_view text)
{
    auto& s = span(row, column);
    m_usedCharacters -= s.length;
    // memmove, because the new text may be a view of this very buffer and overlap its target.
    if (text.size() <= s.length) {
        // An edit that does not grow the text stays where the old one was.
        std::memmove(m_characters.data() + s.offset, text.data(), text.size());
    } else {
        // Offsets are stored in 32 bits, so the buffer may not outgrow them; packing is tried
        // before giving up.
        constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
        if (m_characters.size() + text.size() > limit) {
            const std::string kept(text); // the text may lie in the buffer being packed
            reclaimUnusedSpace();
            if (m_characters.size() + kept.size() > limit)
                throw std::length_error("the grid's texts exceed 4 GiB");
            s.offset = static_cast<std::uint32_t>(m_characters.size());
            m_characters.append(kept);
        } else {
            s.offset = static_cast<std::uint32_t>(m_characters.size());
            m_characters.append(text);
        }
    }
    s.length = static_cast<std::uint32_t>(text.size());
    m_usedCharacters += text.size();
    // The fixed allowance spares small grids a repacking at every edit: with 10000 characters in
    // use, packing waits until the buffer exceeds 85536.
    if (m_characters.size() > 2 * m_usedCharacters + 65536)
        reclaimUnusedSpace();
}

void CellTextStore::reclaimUnusedSpace()
{
    if (m_characters.size() == m_usedCharacters)
        return;
    std::string packed;
    packed.reserve(m_usedCharacters);
    for (auto& s : m_spans) {
        const auto offset = static_cast<std::uint32_t>(packed.size());
        // The old offset is read here before the next line replaces it.
        packed.append(m_characters, s.offset, s.length);
        s.offset = offset;
    }
    m_characters = std::move(packed);
}

} // namespace tarvel
