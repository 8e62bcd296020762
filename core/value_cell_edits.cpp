/*
 * Keeps a document's cell edits in pages of kinds and file units, with a map beside them for texts
 * that must be kept as typed. A new edit is first classified by its text, its page is made, and
 * only then is the cell set. The counts per page and in total change along with the kinds, so that
 * searches can pass over pages without edits. Moving a block of edits out or back takes two steps,
 * one for the texts and one for the entries, and both must be done before a text is asked for.
 */
#include "value_cell_edits.h"

#include "edit_text.h"
#include "file_units.h"
#include "store_rule.h"

#include <charconv>
#include <limits>

namespace tarvel {
namespace {

// The file units of a text of whole metres in digits, with a sign if negative; none for any
// other text, or beyond 32 bits. The store rule gives the same for such a text.
std::optional<std::int32_t> fileUnitsOfWholeMetres(std::string_view text)
{
    std::int32_t metres = 0;
    const auto* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, metres);
    // Text left over after the digits rules the number out: "7.0" stops at the point.
    if (read.ec != std::errc{} || read.ptr != end)
        return std::nullopt;
    // Multiplied in 64 bits, since 109093 metres already give 2147495705, beyond the 32-bit range.
    const std::int64_t units = std::int64_t{metres} * fileUnitsPerMetre;
    if (units > std::numeric_limits<std::int32_t>::max() ||
        units < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(units);
}

} // namespace

EditReading readEdit(std::string_view text)
{
    // Held as a number only when its whole metres make the very text again: "7", not "07", "-0"
    // or "7.0". A Paste of values copied from a grid brings such texts by the thousand, and they
    // are read without the store rule's general reading.
    if (const auto units = fileUnitsOfWholeMetres(text); units && EditText(*units) == text)
        return {EditKind::number, *units};
    // A text without a number still stands for 0 here, so only a result out of range ends as
    // `textOfNoValue`.
    const auto stood = storedFileUnits(text);
    if (!stood)
        return {EditKind::textOfNoValue, 0};
    return {EditKind::text, *stood};
}

void ValueCellEdits::reset(int records)
{
    const auto positions = static_cast<std::size_t>(records) * valuesPerRecord;
    // Rounded up, so that 257 records get two pages. Built before anything is cleared: if the
    // allocation throws, the old edits remain.
    std::vector<std::unique_ptr<Page>> pages((positions + pageCells - 1) / pageCells);
    m_pages.swap(pages);
    m_texts.clear();
    m_count = 0;
}

void ValueCellEdits::makePages(std::size_t first, std::size_t end)
{
    if (first >= end)
        return;
    for (auto page = first / pageCells; page <= (end - 1) / pageCells; ++page)
        if (!m_pages[page])
            m_pages[page] = std::make_unique<Page>();
}

bool ValueCellEdits::mayHoldEdits(int first, int end) const
{
    // The answer is by whole page: an edit in record 200 also gives true for records 0 to 10.
    if (m_count == 0 || first >= end)
        return false;
    const auto last = static_cast<std::size_t>(end - 1) / pageRecords;
    for (auto page = static_cast<std::size_t>(first) / pageRecords; page <= last; ++page)
        if (m_pages[page] && m_pages[page]->count > 0)
            return true;
    return false;
}

void ValueCellEdits::setKind(Page& page, std::size_t at, EditKind kind)
{
    const bool was = page.kinds[at] != EditKind::none;
    const bool is = kind != EditKind::none;
    page.kinds[at] = kind;
    page.count += int(is) - int(was);
    m_count = m_count + std::size_t(is) - std::size_t(was);
}

void ValueCellEdits::set(std::size_t position, EditReading reading,
                         std::optional<Texts::node_type> text)
{
    auto& page = *m_pages[position / pageCells];
    const auto at = position % pageCells;
    const ValueCell cell = valueCellAt(position);
    // The old kind tells whether a text is held, so this comes before `setKind`. A text left in
    // the map would also keep the new node from going in.
    if (holdsText(page.kinds[at]))
        m_texts.erase(cell);
    setKind(page, at, reading.kind);
    page.stood[at] = reading.stood;
    if (text) {
        text->key() = cell;
        m_texts.insert(std::move(*text));
    }
}

void ValueCellEdits::clear(std::size_t position)
{
    if (kind(position) == EditKind::none)
        return;
    auto& page = *m_pages[position / pageCells];
    const auto at = position % pageCells;
    if (holdsText(page.kinds[at]))
        m_texts.erase(valueCellAt(position));
    setKind(page, at, EditKind::none);
}

ValueCellEdits::Texts ValueCellEdits::takeTexts(const ValueCellRange& range)
{
    Texts taken;
    const auto end = m_texts.upper_bound({range.lastRecord, range.lastColumn});
    for (auto text = m_texts.lower_bound({range.firstRecord, range.firstColumn}); text != end;) {
        // Taken before the extraction, after which `text` no longer leads on through `m_texts`.
        const auto next = std::next(text);
        if (text->first.column >= range.firstColumn && text->first.column <= range.lastColumn)
            taken.insert(taken.end(), m_texts.extract(text));
        text = next;
    }
    return taken;
}

void ValueCellEdits::putTexts(Texts& texts)
{
    while (!texts.empty())
        m_texts.insert(texts.extract(texts.begin()));
}

// Swapping twice with the same variables restores the entry. The page must exist already.
void ValueCellEdits::swapEntry(std::size_t position, EditKind& kind, std::int32_t& stood)
{
    auto& page = *m_pages[position / pageCells];
    const auto at = position % pageCells;
    const EditKind held = page.kinds[at];
    setKind(page, at, kind);
    kind = held;
    std::swap(page.stood[at], stood);
}

} // namespace tarvel
