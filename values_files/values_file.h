#pragma once

// A values file, read record by record as a stream: a QV export file (".qv": four numbers a
// line, separated by blanks or tabs) or a CSV file (read as one when its name ends in ".csv"
// or its first line is the header Record,Start,Forward1,Back1,Forward2,Back2). A CSV file's
// fields are separated by commas, or by semicolons with a decimal comma or point; Record must
// be the line's record, and Start is not read. Lines end with LF or CR LF, the last may go
// without; blank lines after the last record are no records. Every refusal names the line, and
// the field where it applies.

#include "core/qv_record.h"
#include "field_number.h"
#include "line_stream.h"
#include "refusal.h"

#include <array>
#include <filesystem>
#include <limits>
#include <span>
#include <string_view>
#include <variant>

namespace tarvel {

inline constexpr std::string_view csvHeader = "Record,Start,Forward1,Back1,Forward2,Back2";

// Forward1, Back1, Forward2, Back2: the order of the value columns.
using RecordFields = std::array<FieldNumber, valuesPerRecord>;

class ValuesFile
{
public:
    // "-" reads standard input.
    static std::variant<ValuesFile, Refusal> open(const std::filesystem::path& path);
    // A values file held in memory, as if read from `path`.
    static std::variant<ValuesFile, Refusal> ofBytes(std::span<const std::byte> bytes,
                                                     const std::filesystem::path& path);

    bool isCsv() const { return m_separator != '\0'; }
    ValuesForm form() const { return isCsv() ? ValuesForm::csv : ValuesForm::qv; }

    // A line beyond the records the file is to hold is a surplus, counted but not read.
    void limitRecords(int records) { m_recordLimit = records; }

    enum class Step { record, surplus, end, refused };
    // The next record's fields; they hold until the next call.
    Step next(RecordFields& fields);
    // After a refusal: why. The reason is a sentence of its own.
    const Refusal& refusal() const { return m_refusal; }

    // The records read so far.
    int records() const { return m_records; }
    // Reads on to the end and counts the lines left as records, unread, for a message that
    // says how many there are.
    Step countToEnd();

    // The name of a record's field as messages give it: "line 2, field 4 (Back2)".
    std::string fieldName(std::size_t field) const;
    // A field of the record read whose number lies beyond the 32-bit range of a QV value.
    Refusal outOfRange(std::size_t field, const FieldNumber& number) const;

private:
    explicit ValuesFile(LineStream lines) : m_lines(std::move(lines)) {}
    static std::variant<ValuesFile, Refusal> reading(std::variant<LineStream, Refusal> opened);

    Step refused(std::string reason);
    // The next line that is not blank, as `record`; blank lines at the end are no records, and
    // a blank line with a record after it is refused.
    Step nextLine(std::string_view& line);
    Step readQvLine(std::string_view line, RecordFields& fields);
    // A line that is not four numbers, read field by field for the refusal that says what it
    // holds instead.
    Step refuseQvLine(std::string_view line, RecordFields& fields);
    Step readCsvLine(std::string_view line, RecordFields& fields);
    Step readNumber(std::string_view text, std::size_t field, FieldNumber& number);

    LineStream m_lines;
    char m_separator = '\0'; // '\0' for a .qv file
    bool m_headerPending = false;
    int m_records = 0;
    int m_recordLimit = std::numeric_limits<int>::max();
    Refusal m_refusal;
};

} // namespace tarvel
