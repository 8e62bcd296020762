#pragma once

// The edits of a QV document's value cells, by value position, in pages of records: a Paste or
// a shaping step over thousands of cells costs a few arrays, not a node and a string per cell,
// and a single edit costs one page. An edit whose text is the whole metres of the file units it
// stands for holds those file units alone; only other texts are held as strings. Every edit holds
// the file units it stands for, worked out once, so that asking costs no store rule.

#include "qv_record.h"
#include "value_cell_range.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

enum class EditKind : std::uint8_t {
    none,
    // The text is the whole metres its file units show.
    number,
    // A text held as it is, and the file units it stands for.
    text,
    // A text held as it is that stands for no 32-bit value.
    textOfNoValue,
};

// What an edit is to hold, worked out from its text alone: its kind and the file units it stands
// for. Never `none`.
struct EditReading
{
    EditKind kind = EditKind::text;
    std::int32_t stood = 0;
};
EditReading readEdit(std::string_view text);

inline bool holdsText(EditKind kind)
{
    return kind == EditKind::text || kind == EditKind::textOfNoValue;
}

class ValueCellEdits
{
public:
    using Texts = std::map<ValueCell, std::string>;

    // As many value positions as `records` hold, and no edit; no page is made before an edit
    // needs it.
    void reset(int records);

    std::size_t count() const { return m_count; }
    EditKind kind(std::size_t position) const
    {
        const auto& page = m_pages[position / pageCells];
        return page ? page->kinds[position % pageCells] : EditKind::none;
    }
    std::int32_t stood(std::size_t position) const
    {
        return m_pages[position / pageCells]->stood[position % pageCells];
    }
    const std::string& text(ValueCell cell) const { return m_texts.find(cell)->second; }
    const Texts& texts() const { return m_texts; }

    // Makes the pages of positions `first` to `end` (not included): the only step that
    // allocates, taken before any cell changes.
    void makePages(std::size_t first, std::size_t end);
    // Whether any cell of records `first` to `end` (not included) may hold an edit: false means
    // none does.
    bool mayHoldEdits(int first, int end) const;

    // The cell at `position` takes `reading` (a page for it made), with `text` as its text where
    // the kind holds one; it gives up the text it held, if any.
    void set(std::size_t position, EditReading reading, std::optional<Texts::node_type> text);
    void clear(std::size_t position);
    // The held texts of the cells of `range` handed over as nodes, which allocates nothing.
    Texts takeTexts(const ValueCellRange& range);
    void putTexts(Texts& texts);
    // The kind and file units of the edit at `position` swapped with `kind` and `stood`; texts
    // go by takeTexts and putTexts.
    void swapEntry(std::size_t position, EditKind& kind, std::int32_t& stood);

    // Calls f(cell, position) for each edited cell of records `first` to `end` (not included),
    // record by record, value column by value column.
    template <class F> void forEach(int first, int end, F&& f) const
    {
        for (int record = first; record < end;) {
            const auto pageIndex = static_cast<std::size_t>(record) / pageRecords;
            const int pageEnd = static_cast<int>((pageIndex + 1) * pageRecords);
            const auto& page = m_pages[pageIndex];
            if (!page || page->count == 0) {
                record = pageEnd;
                continue;
            }
            for (; record < end && record < pageEnd; ++record)
                for (int column = 0; column < valueColumnCount; ++column) {
                    const ValueCell cell{record, column};
                    const auto position = valuePosition(cell);
                    if (page->kinds[position % pageCells] != EditKind::none)
                        f(cell, position);
                }
        }
    }

private:
    static constexpr std::size_t pageRecords = 256;
    static constexpr std::size_t pageCells = pageRecords * valuesPerRecord;

    struct Page
    {
        std::array<EditKind, pageCells> kinds{};
        std::array<std::int32_t, pageCells> stood{};
        int count = 0;
    };

    void setKind(Page& page, std::size_t at, EditKind kind);

    std::vector<std::unique_ptr<Page>> m_pages;
    Texts m_texts;
    std::size_t m_count = 0;
};

} // namespace tarvel
