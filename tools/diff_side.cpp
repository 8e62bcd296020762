/*
 * Gives one side of a comparison record by record, from a model file's values or from a values
 * file's stream. Which optional member open() filled, m_file or m_values, decides the path of the
 * later calls. After next() returns false, refusal() tells a plain end from a failure.
 */
#include "diff_side.h"

#include "core/little_endian.h"
#include "core/mapped_reads.h"
#include "values_files/track_files.h"

namespace tarvel {

std::variant<DiffSide, Refusal> DiffSide::open(const std::filesystem::path& path)
{
    if (path != "-" && isModelFile(path)) {
        auto read = ModelValues::read(path);
        if (auto* refusal = std::get_if<Refusal>(&read))
            return std::move(*refusal);
        return DiffSide(std::move(std::get<ModelValues>(read)));
    }
    auto opened = ValuesFile::open(path);
    if (auto* refusal = std::get_if<Refusal>(&opened))
        return std::move(*refusal);
    return DiffSide(std::move(std::get<ValuesFile>(opened)));
}

bool DiffSide::next()
{
    if (m_file)
        return (m_step = m_file->next(m_fields)) == ValuesFile::Step::record;
    if (m_cutShort || m_records * valuesPerRecord >= m_values->size())
        return false;
    // m_records counts the records taken, so it is also the index of the next: after 2 records of
    // four 4-byte values, reading starts at byte 32.
    const auto* record = m_values->bytes().data() + 4 * m_records * valuesPerRecord;
    m_cutShort = !readMappedBytes([&] {
        for (std::size_t place = 0; place < valuesPerRecord; ++place)
            m_record[place] = readInt32(record + 4 * place);
    });
    // A failed read leaves m_records as it was, and m_cutShort makes later calls stop at once.
    if (m_cutShort)
        return false;
    ++m_records;
    return true;
}

Refusal DiffSide::outOfRange(std::size_t column) const
{
    return m_file->outOfRange(column, m_fields[column]);
}

void DiffSide::countToEnd()
{
    if (m_file)
        m_step = m_file->countToEnd();
    else
        m_records = m_values->size() / valuesPerRecord;
}

int DiffSide::records() const
{
    return m_file ? m_file->records() : static_cast<int>(m_records);
}

std::optional<Refusal> DiffSide::refusal() const
{
    if (m_file && m_step == ValuesFile::Step::refused)
        return m_file->refusal();
    if (m_cutShort)
        return m_values->cutShort();
    return std::nullopt;
}

} // namespace tarvel
