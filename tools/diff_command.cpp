#include "diff_command.h"

#include "change_listing.h"
#include "core/file_units.h"
#include "core/qv_record.h"
#include "core/text_excerpt.h"
#include "info_output.h"
#include "track_files.h"
#include "utf8_text.h"
#include "values_file.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace tarvel {
namespace {

enum DiffStatus : int { same = 0, different = 1, trouble = 2 };

// One side of the comparison, record by record: a model file's values, or a values file's fields.
class DiffSide
{
public:
    static std::variant<DiffSide, Refusal> open(const std::filesystem::path& path)
    {
        if (path != "-" && isModelFile(path)) {
            auto read = readModelFile(path);
            if (auto* refusal = std::get_if<Refusal>(&read))
                return std::move(*refusal);
            return DiffSide(std::move(std::get<QvBlock>(read).values));
        }
        auto opened = ValuesFile::open(path);
        if (auto* refusal = std::get_if<Refusal>(&opened))
            return std::move(*refusal);
        return DiffSide(std::move(std::get<ValuesFile>(opened)));
    }

    bool isModel() const { return !m_file; }
    // A model file's values, in file order.
    std::span<const std::int32_t> values() const { return m_values; }
    const ValuesFile& file() const { return *m_file; }
    std::int32_t value(std::size_t field) const { return m_record[field]; }
    const FieldNumber& field(std::size_t field) const { return m_fields[field]; }

    // Takes the next record; false at the end or on a refusal.
    bool next()
    {
        if (m_file)
            return (m_step = m_file->next(m_fields)) == ValuesFile::Step::record;
        if (m_records * valuesPerRecord >= m_values.size())
            return false;
        const auto record =
            std::span(m_values).subspan(m_records * valuesPerRecord, valuesPerRecord);
        for (std::size_t field = 0; field < valuesPerRecord; ++field)
            m_record[field] = record[static_cast<std::size_t>(
                *valueIndexOfColumn(firstValueColumn + static_cast<int>(field)))];
        ++m_records;
        return true;
    }
    // Counts the records left, unread.
    void countToEnd()
    {
        if (m_file)
            m_step = m_file->countToEnd();
        else
            m_records = m_values.size() / valuesPerRecord;
    }
    int records() const { return m_file ? m_file->records() : static_cast<int>(m_records); }
    std::optional<Refusal> refusal() const
    {
        return m_file && m_step == ValuesFile::Step::refused ? std::optional(m_file->refusal())
                                                             : std::nullopt;
    }

private:
    explicit DiffSide(std::vector<std::int32_t> values) : m_values(std::move(values)) {}
    explicit DiffSide(ValuesFile file) : m_file(std::move(file)) {}

    std::vector<std::int32_t> m_values;
    std::size_t m_records = 0;
    std::array<std::int32_t, valuesPerRecord> m_record{}; // the grid's order
    std::optional<ValuesFile> m_file;
    RecordFields m_fields;
    ValuesFile::Step m_step = ValuesFile::Step::record;
};

// Prints the differences as they are found, in text or as one JSON object.
class DifferenceWriter
{
public:
    DifferenceWriter(const DiffRequest& request, std::ostream& out) : m_request(request), m_out(out)
    {
        if (request.json)
            m_out << "{\"a\":" << jsonString(shownName(request.first))
                  << ",\"b\":" << jsonString(shownName(request.second)) << ",\"differences\":[";
    }

    void add(const ValueChange& change)
    {
        if (m_request.json) {
            char metres[64];
            std::snprintf(metres, sizeof metres, ",\"aMetres\":%.3f,\"bMetres\":%.3f",
                          change.before / double(fileUnitsPerMetre),
                          change.after / double(fileUnitsPerMetre));
            m_out << (m_values == 0 ? "" : ",") << "{\"record\":" << change.record
                  << ",\"column\":\"" << gridColumnHeaders[static_cast<std::size_t>(change.column)]
                  << "\",\"a\":" << change.before << ",\"b\":" << change.after << metres << '}';
        } else {
            if (m_values == 0)
                m_out << "A: " << shownName(m_request.first)
                      << "\nB: " << shownName(m_request.second) << '\n';
            if (m_values == 0)
                writeValueHeading("A", "B", m_out);
            writeValueLine(change, m_out);
        }
        ++m_values;
        if (change.record != m_lastRecord)
            ++m_records;
        m_lastRecord = change.record;
    }

    int finish(int firstRecords, int secondRecords)
    {
        const bool counted = firstRecords != secondRecords;
        if (m_request.json) {
            m_out << "],\"recordsA\":" << firstRecords << ",\"recordsB\":" << secondRecords
                  << ",\"same\":" << (m_values == 0 && !counted ? "true" : "false") << "}\n";
        } else {
            if (m_values == 0 && !counted)
                m_out << "No value differs.\n";
            if (m_values > 0)
                m_out << valuesAndRecords(m_values, m_records) << " differ.\n";
            if (counted)
                m_out << "A holds " << firstRecords << (firstRecords == 1 ? " record" : " records")
                      << ", B holds " << secondRecords
                      << (secondRecords == 1 ? " record" : " records") << ".\n";
        }
        return m_values == 0 && !counted ? same : different;
    }

private:
    const DiffRequest& m_request;
    std::ostream& m_out;
    std::size_t m_values = 0;
    std::size_t m_records = 0;
    int m_lastRecord = 0;
};

// Two model files: most records are the same, and are passed over 16 bytes at a time.
int compareModels(const DiffSide& a, const DiffSide& b, DifferenceWriter& writer)
{
    const auto first = a.values();
    const auto second = b.values();
    const auto common = std::min(first.size(), second.size()) / valuesPerRecord * valuesPerRecord;
    for (std::size_t start = 0; start < common; start += valuesPerRecord) {
        if (std::memcmp(&first[start], &second[start], valuesPerRecord * sizeof first[0]) == 0)
            continue;
        for (int column = firstValueColumn; column < gridColumnCount; ++column) {
            const auto i = start + static_cast<std::size_t>(*valueIndexOfColumn(column));
            if (first[i] != second[i])
                writer.add(
                    {static_cast<int>(start / valuesPerRecord) + 1, column, first[i], second[i]});
        }
    }
    return writer.finish(static_cast<int>(first.size() / valuesPerRecord),
                         static_cast<int>(second.size() / valuesPerRecord));
}

CommandResult runDiffLine(const CommandLine& line, std::ostream& out)
{
    return runDiff({line.operands[0], line.operands[1], line.has("--json")}, out);
}

} // namespace

ToolCommand diffCommand()
{
    return {"diff",
            {{"A", "B"}, {{"--json", ""}}},
            "the values in which A and B differ, each a model file or a values\n"
            "           file, with both in metres and file units, and different record\n"
            "           counts; a values file compares by the import's rule\n",
            runDiffLine,
            trouble};
}

CommandResult runDiff(const DiffRequest& request, std::ostream& out)
{
    std::optional<DiffSide> sides[2];
    const std::filesystem::path* paths[2] = {&request.first, &request.second};
    for (int i = 0; i < 2; ++i) {
        auto opened = DiffSide::open(*paths[i]);
        if (auto* refusal = std::get_if<Refusal>(&opened))
            return std::move(*refusal);
        sides[i].emplace(std::move(std::get<DiffSide>(opened)));
    }
    auto& a = *sides[0];
    auto& b = *sides[1];

    DifferenceWriter writer(request, out);
    if (a.isModel() && b.isModel())
        return compareModels(a, b, writer);
    while (true) {
        // The side that ends first leaves the other's records to be counted.
        if (!a.next()) {
            if (!a.refusal())
                b.countToEnd();
            break;
        }
        if (!b.next()) {
            if (!b.refusal())
                a.countToEnd();
            break;
        }
        const int record = a.records();
        for (std::size_t field = 0; field < valuesPerRecord; ++field) {
            const int column = firstValueColumn + static_cast<int>(field);
            if (a.isModel() && keepsValue(b.field(field), a.value(field)))
                continue;
            if (b.isModel() && keepsValue(a.field(field), b.value(field)))
                continue;
            std::int32_t units[2];
            for (int i = 0; i < 2; ++i) {
                const auto& side = *sides[i];
                if (side.isModel()) {
                    units[i] = side.value(field);
                    continue;
                }
                const auto stored = storedValue(side.field(field));
                if (!stored)
                    return Refusal{*paths[i], side.file().fieldName(field) + ": " +
                                                  quotedCellText(side.field(field).text) +
                                                  " is out of the range of a QV value."};
                units[i] = *stored;
            }
            if (units[0] != units[1])
                writer.add({record, column, units[0], units[1]});
        }
    }
    for (const auto* side : {&a, &b})
        if (const auto refusal = side->refusal())
            return *refusal;
    return writer.finish(a.records(), b.records());
}

} // namespace tarvel
