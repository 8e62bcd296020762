/*
 * Reads a values file one record at a time, as blank-separated numbers or as CSV. The form is
 * settled once, on opening, from the first line and the file's name, and m_separator carries it
 * from then on. For each record `nextLine` fetches a line and deals with the byte order mark and
 * blank lines, `next` passes over the header and counts the record, and the reader for the form
 * fills the fields. What goes wrong on the way is kept in m_refusal and reported as Step::refused.
 */
#include "values_file.h"

#include "core/qv_block.h"
#include "core/text_excerpt.h"
#include "core/track_header.h"
#include "track_files.h"

#include <algorithm>
#include <cctype>

namespace tarvel {
namespace {

// Spreadsheets that write UTF-8 often begin the file with a byte order mark.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Record and Start come first, so value column n is CSV field 2 + n, counted from 0.
constexpr std::size_t csvFieldCount = 2 + valuesPerRecord;
constexpr std::array<std::string_view, csvFieldCount> csvNames{"Record", "Start",    "Forward1",
                                                               "Back1",  "Forward2", "Back2"};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A CSV field without the blanks around it and the quotes a spreadsheet may put around it.
std::string_view csvFieldText(std::string_view field)
{
    // Blanks go first, so that quotes with blanks outside them are still found at both ends.
    // Blanks inside the quotes stay.
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    // The size test keeps a single quote character from being taken for both the opening and the
    // closing one.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

// Splits a CSV line at `separator` into at most `fields.size()` fields; returns how many it holds.
template <std::size_t count>
std::size_t splitCsv(std::string_view line, char separator,
                     std::array<std::string_view, count>& fields)
{
    // Counts on past the array's size, so the caller can tell a line with too many fields. An
    // empty line holds one empty field, and "a,,b" holds three.
    std::size_t found = 0;
    while (true) {
        const auto end = line.find(separator);
        if (found < count)
            fields[found] = csvFieldText(line.substr(0, end));
        ++found;
        if (end == line.npos)
            return found;
        line.remove_prefix(end + 1);
    }
}

bool sameLetters(std::string_view one, std::string_view other)
{
    // Ranges of different lengths compare as unequal. The casts are needed because std::tolower is
    // undefined for a negative char.
    return std::equal(one.begin(), one.end(), other.begin(), other.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool isCsvHeader(std::string_view line, char separator)
{
    std::array<std::string_view, csvFieldCount> fields;
    // Split at the wrong separator, a header is a single field and fails here, so at most one
    // separator can match.
    if (splitCsv(line, separator, fields) != csvFieldCount)
        return false;
    for (std::size_t i = 0; i < csvFieldCount; ++i)
        if (!sameLetters(fields[i], csvNames[i]))
            return false;
    return true;
}

bool hasCsvName(const std::filesystem::path& path)
{
    return sameLetters(path.extension().native(), ".csv");
}

// The first line as far as the first read holds it, without a byte order mark and line end.
std::string_view firstLine(std::string_view start)
{
    if (start.starts_with(byteOrderMark))
        start.remove_prefix(byteOrderMark.size());
    auto line = start.substr(0, start.find('\n'));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::string plural(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace

std::variant<ValuesFile, Refusal> ValuesFile::open(const std::filesystem::path& path)
{
    return reading(LineStream::open(path));
}

std::variant<ValuesFile, Refusal> ValuesFile::ofBytes(std::span<const std::byte> bytes,
                                                      const std::filesystem::path& path)
{
    return reading(LineStream::ofBytes(bytes, path));
}

std::variant<ValuesFile, Refusal> ValuesFile::reading(std::variant<LineStream, Refusal> opened)
{
    if (auto* refusal = std::get_if<Refusal>(&opened))
        return std::move(*refusal);
    ValuesFile file(std::move(std::get<LineStream>(opened)));
    const auto& path = file.m_lines.path();
    const auto start = file.m_lines.start();
    const auto head = std::as_bytes(std::span(start));
    // Other kinds of track file are refused before a line is read, so the user learns what the
    // file is and not that some field is no number.
    if (hasModelTag(head.first(std::min<std::size_t>(head.size(), 4))) && start.size() >= 4)
        return Refusal{path,
                       "This is a model file (.3do); give " + std::string(theValuesFile) + "."};
    if (trackLengthFromHeader(head))
        return trackHeaderInPlaceOf(path, theValuesFile);

    const auto line = firstLine(start);
    for (const char separator : {',', ';'}) {
        if (isCsvHeader(line, separator)) {
            file.m_separator = separator;
            file.m_headerPending = true;
        }
    }
    // A CSV file without the header is known by its name alone. The semicolon is looked for first
    // because in "1;0;40,5;38,2" the commas are decimal commas.
    if (!file.isCsv() && hasCsvName(path))
        file.m_separator = line.find(';') != line.npos ? ';' : ',';
    return file;
}

// Returns the step as well, so that a reader can store its reason and leave in one statement.
ValuesFile::Step ValuesFile::refused(std::string reason)
{
    m_refusal = {m_lines.path(), std::move(reason)};
    return Step::refused;
}

std::string ValuesFile::fieldName(std::size_t field) const
{
    // `field` is a value column counted from 0, while the user counts from 1 across the whole
    // line: column 1 is field 2 of a .qv line and field 4 of a CSV line.
    const auto position = field + 1 + (isCsv() ? 2 : 0);
    return "line " + std::to_string(m_lines.lineNumber()) + ", field " + std::to_string(position) +
           " (" + std::string(valueColumnNames[field]) + ")";
}

// Names the line taken last, so it must be called before the next record is read. The refusal is
// only returned; m_refusal stays as it was.
Refusal ValuesFile::outOfRange(std::size_t field, const FieldNumber& number) const
{
    return {m_lines.path(), fieldName(field) + ": " + quotedCellText(number.text) +
                                " is out of the range of a QV value."};
}

ValuesFile::Step ValuesFile::nextLine(std::string_view& line)
{
    // 0 stands for no blank line so far, as lines count from 1.
    std::size_t firstBlank = 0;
    while (true) {
        switch (m_lines.next(line)) {
        case LineStream::Step::end:
            return Step::end;
        case LineStream::Step::failed:
            m_refusal = m_lines.refusal();
            return Step::refused;
        case LineStream::Step::line:
            break;
        }
        if (m_lines.lineNumber() == 1 && line.starts_with(byteOrderMark))
            line.remove_prefix(byteOrderMark.size());
        // Also true of an empty line.
        if (!std::all_of(line.begin(), line.end(), isBlank))
            break;
        if (firstBlank == 0)
            firstBlank = m_lines.lineNumber();
    }
    if (firstBlank != 0)
        return refused("line " + std::to_string(firstBlank) +
                       " is blank, with records after it; only the lines after the last record "
                       "may be blank.");
    return Step::record;
}

ValuesFile::Step ValuesFile::next(RecordFields& fields)
{
    std::string_view line;
    Step step;
    // The header costs one extra turn: its line clears the flag, and the line after it ends the
    // loop.
    while ((step = nextLine(line)) == Step::record && m_headerPending)
        m_headerPending = false;
    if (step != Step::record)
        return step;
    // Counted before the line is read, because readCsvLine checks the Record field against
    // m_records. A surplus line is counted too, but its fields are not read.
    if (++m_records > m_recordLimit)
        return Step::surplus;
    return isCsv() ? readCsvLine(line, fields) : readQvLine(line, fields);
}

// Adds the lines still to come to the records already counted. Their fields are not looked at, so
// a bad number passes here, while a blank line between records or a line that is too long is still
// refused.
ValuesFile::Step ValuesFile::countToEnd()
{
    std::string_view line;
    Step step;
    while ((step = nextLine(line)) == Step::record) {
        if (m_headerPending)
            m_headerPending = false;
        else
            ++m_records;
    }
    return step;
}

ValuesFile::Step ValuesFile::readNumber(std::string_view text, std::size_t field,
                                        FieldNumber& number)
{
    // A comma can be a decimal point only where semicolons separate the fields.
    const auto read = readFieldNumber(text, m_separator == ';');
    if (!read)
        return refused(fieldName(field) + ": " + quotedCellText(text) +
                       " is not a decimal number.");
    number = *read;
    return Step::record;
}

ValuesFile::Step ValuesFile::readQvLine(std::string_view line, RecordFields& fields)
{
    // Most lines are four numbers: read in one pass; any other line is read again to be named.
    const char* at = line.data();
    const char* const end = at + line.size();
    const auto skipBlanks = [&] {
        while (at != end && isBlank(*at))
            ++at;
    };
    for (auto& field : fields) {
        skipBlanks();
        // The scan stops at the first character that is not part of the number, so "12x" reads as
        // 12 and is caught by the test for a blank behind it. A line with too few numbers fails in
        // the scan, which finds no digit.
        if (!scanFieldNumber(at, end, false, field) || (at != end && !isBlank(*at)))
            return refuseQvLine(line, fields);
    }
    skipBlanks();
    return at == end ? Step::record : refuseQvLine(line, fields);
}

// Splits the line anew to find what to blame: first the number of fields, then the leftmost field
// that is no number. Should all four read as numbers after all, the line is returned as a record
// with its fields filled.
ValuesFile::Step ValuesFile::refuseQvLine(std::string_view line, RecordFields& fields)
{
    std::array<std::string_view, valuesPerRecord> texts;
    std::size_t count = 0;
    std::size_t next = 0;
    while (true) {
        while (next < line.size() && isBlank(line[next]))
            ++next;
        if (next == line.size())
            break;
        const auto start = next;
        while (next < line.size() && !isBlank(line[next]))
            ++next;
        if (count < texts.size())
            texts[count] = line.substr(start, next - start);
        ++count;
    }
    if (count != valuesPerRecord) {
        const auto line_number = std::to_string(m_lines.lineNumber());
        // Semicolons come first, since a line that has both most likely uses its commas as decimal
        // commas.
        for (const auto& [separator, name] : {std::pair{';', "semicolons"}, {',', "commas"}})
            if (line.find(separator) != line.npos)
                return refused("line " + line_number + " holds fields separated by " + name +
                               ", as a CSV file does; a .qv file separates them by blanks. A "
                               "CSV file is read as one when its name ends in .csv or its first "
                               "line is the header " +
                               std::string(csvHeader) + ", as tarvel-qv export --csv writes it.");
        return refused("line " + line_number + " holds " + plural(count, "field", "fields") +
                       "; a line holds four: Forward1, Back1, Forward2, Back2.");
    }
    for (std::size_t field = 0; field < valuesPerRecord; ++field)
        if (readNumber(texts[field], field, fields[field]) != Step::record)
            return Step::refused;
    return Step::record;
}

ValuesFile::Step ValuesFile::readCsvLine(std::string_view line, RecordFields& fields)
{
    std::array<std::string_view, csvFieldCount> texts;
    const auto count = splitCsv(line, m_separator, texts);
    const auto lineNumber = std::to_string(m_lines.lineNumber());
    if (count != csvFieldCount)
        return refused("line " + lineNumber + " holds " + plural(count, "field", "fields") +
                       "; a CSV line holds six: Record, Start, Forward1, Back1, Forward2, Back2.");
    const auto record = texts[0];
    const auto expected = std::to_string(m_records);
    // Leading zeros do not matter: "007" matches record 7. For a field of zeros alone or an empty
    // one the search gives npos, which substr would throw on, so the minimum turns it into an
    // empty text that matches no record.
    const auto digits = record.substr(std::min(record.find_first_not_of('0'), record.size()));
    if (record.empty() || record.find_first_not_of("0123456789") != record.npos ||
        digits != expected)
        return refused("line " + lineNumber + ", field 1 (Record): " + quotedCellText(record) +
                       " is not this line's record, " + expected +
                       "; the lines hold the records in order, one each.");
    // The Start field, texts[1], is not checked; whatever it holds is accepted.
    for (std::size_t field = 0; field < valuesPerRecord; ++field)
        if (readNumber(texts[2 + field], field, fields[field]) != Step::record)
            return Step::refused;
    return Step::record;
}

} // namespace tarvel
