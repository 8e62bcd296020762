#pragma once

// The texts of all grid cells, row by row, in one character buffer: a grid of a million
// records costs a few bytes a cell instead of one allocation each. Texts are UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

class CellTextStore
{
public:
    explicit CellTextStore(int columnCount, int rowCount = 0);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    // Adds empty rows at the bottom or removes rows from the bottom; the rest keep their texts.
    void setRowCount(int rowCount);

    std::string_view text(int row, int column) const;
    void setText(int row, int column, std::string_view text);

private:
    struct Span
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    Span& span(int row, int column);
    const Span& span(int row, int column) const;
    void reclaimUnusedSpace();

    int m_columnCount;
    int m_rowCount = 0;
    std::vector<Span> m_spans;
    std::string m_characters;
    std::size_t m_usedCharacters = 0;
};

} // namespace tarvel
