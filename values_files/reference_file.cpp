#include "reference_file.h"

#include "core/failures.h"
#include "core/file.h"
#include "imported_record.h"
#include "track_files.h"
#include "values_file.h"

#include <vector>

namespace tarvel {
namespace {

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
    // Held for as long as the reference is shown: no more than a little room to spare.
    if (values.capacity() > values.size() + values.size() / 8)
        values.shrink_to_fit();
    return QvValues(std::move(values));
}

} // namespace

std::variant<QvValues, std::string> readReferenceFile(const std::filesystem::path& path,
                                                      std::span<const std::int32_t> ours)
{
    // A named pipe would hold the window until something writes to it, and a folder or a
    // device is no reference: only a regular file is read, and it is refused as a load refuses it.
    std::error_code error;
    if (!File::open(path, File::Access::read, error))
        return cannotRead(path, error).message;
    if (isModelFile(path)) {
        auto read = readModelFile(path);
        if (auto* refusal = std::get_if<Refusal>(&read))
            return std::move(refusal->reason);
        return std::move(std::get<QvBlock>(read).values);
    }
    if (isTrackHeaderFile(path))
        return trackHeaderInPlaceOf(path, "a model file (.3do) or a values file (.qv or .csv)")
            .reason;
    return valuesFileReference(path, ours);
}

} // namespace tarvel
