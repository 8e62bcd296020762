#pragma once

// One side of tarvel-qv diff, record by record: a model file's values, exact, or a values
// file's fields, read as a stream. Told apart by the file's first bytes.

#include "core/qv_record.h"
#include "values_files/model_values.h"
#include "values_files/refusal.h"
#include "values_files/values_file.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>

namespace tarvel {

class DiffSide
{
public:
    static std::variant<DiffSide, Refusal> open(const std::filesystem::path& path);

    bool isModel() const { return !m_file; }
    // A model file's values.
    const ModelValues& model() const { return *m_values; }

    // Takes the next record; false at the end or on a refusal.
    bool next();
    // Of a model file, the record taken: its values in file order.
    std::span<const std::int32_t, valuesPerRecord> record() const { return m_record; }
    // Of a values file, the record taken: its fields by value column, and the form by which
    // they keep a model file's values.
    const RecordFields& fields() const { return m_fields; }
    ValuesForm form() const { return m_file->form(); }
    // A field of the record taken whose number lies beyond the range of a QV value.
    Refusal outOfRange(std::size_t column) const;

    // Counts the records left, unread.
    void countToEnd();
    int records() const;
    // Why a values file was refused, or a model file cut short, while it was read.
    std::optional<Refusal> refusal() const;

private:
    explicit DiffSide(ModelValues values) : m_values(std::move(values)) {}
    explicit DiffSide(ValuesFile file) : m_file(std::move(file)) {}

    std::optional<ModelValues> m_values;
    bool m_cutShort = false;
    std::size_t m_records = 0;
    std::array<std::int32_t, valuesPerRecord> m_record{};
    std::optional<ValuesFile> m_file;
    RecordFields m_fields;
    ValuesFile::Step m_step = ValuesFile::Step::record;
};

} // namespace tarvel
