#include "reference_file.h"

#include "core/failures.h"
#include "core/file.h"
#include "core/qv_block.h"
#include "core/track_header.h"
#include "imported_record.h"
#include "track_files.h"
#include "values_file.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvel {
namespace {

// A reference is held for as long as it is shown, so it keeps no more than a little room to
// spare beside its values. The scan reads a model file's tail in large pieces, and the memory of
// the last piece may reach far into the model data before the block.
constexpr bool holdsTooMuch(std::size_t memory, std::size_t values)
{
    return memory > values + values / 8;
}

QvValues heldAlone(QvValues values)
{
    if (holdsTooMuch(values.memory().size(), values.size()))
        return QvValues(std::vector<std::int32_t>(values.begin(), values.end()));
    return values;
}

std::variant<QvValues, std::string> valuesFileReference(const std::filesystem::path& path,
                                                        std::span<const std::int32_t> ours)
{
    auto opened = ValuesFile::open(path);
    if (auto* refusal = std::get_if<Refusal>(&opened))
        return std::move(refusal->reason);
    auto& file = std::get<ValuesFile>(opened);
    std::vector<std::int32_t> values;
    // Most references hold as many records as ours; a longer one grows from there.
    values.reserve(ours.size() / valuesPerRecord * valuesPerRecord);
    RecordFields fields;
    ValuesFile::Step step;
    while ((step = file.next(fields)) == ValuesFile::Step::record) {
        const auto at = values.size();
        values.resize(at + valuesPerRecord);
        const auto standsFor = at + valuesPerRecord <= ours.size()
                                   ? ours.subspan(at, valuesPerRecord)
                                   : std::span<const std::int32_t>{};
        const auto record = std::span(values).subspan(at).first<valuesPerRecord>();
        if (const auto column = importRecord(fields, standsFor, file.form(), record))
            return file.outOfRange(*column, fields[*column]).reason;
    }
    if (step == ValuesFile::Step::refused)
        return file.refusal().reason;
    if (holdsTooMuch(values.capacity(), values.size()))
        values.shrink_to_fit();
    return QvValues(std::move(values));
}

} // namespace

std::variant<QvValues, std::string> readReferenceFile(const std::filesystem::path& name,
                                                      std::span<const std::int32_t> ours)
{
    // To the values file reader "-" is standard input; a reference of that name is a file.
    const auto path = name == "-" ? std::filesystem::path(".") / name : name;
    // A named pipe would hold the window until something writes to it, and a folder or a
    // device is no reference: only a regular file is read, and it is refused as a load refuses it.
    std::error_code error;
    const auto file = File::open(path, File::Access::read, error);
    if (!file)
        return cannotRead(path, error).message;
    // Told apart by their first bytes, whatever their names.
    std::array<std::byte, trackHeaderSize> start{};
    const auto head = std::span(start).first(
        static_cast<std::size_t>(std::min<std::int64_t>(file->size(), trackHeaderSize)));
    if (const auto failed = file->readAt(0, head))
        return cannotRead(path, failed).message;
    if (hasModelTag(head)) {
        auto read = readModelFile(path);
        if (auto* refusal = std::get_if<Refusal>(&read))
            return std::move(refusal->reason);
        return heldAlone(std::move(std::get<QvBlock>(read).values));
    }
    if (trackLengthFromHeader(head))
        return trackHeaderInPlaceOf(path, "a model file (.3do) or a values file (.qv or .csv)")
            .reason;
    return valuesFileReference(path, ours);
}

} // namespace tarvel
