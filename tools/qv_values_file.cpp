#include "qv_values_file.h"

#include "core/decimal_text.h"

namespace tarvel {
namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string_view> qvValueLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (end != text.npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    return lines;
}

QvValueLine splitQvValueLine(std::string_view line)
{
    QvValueLine split;
    std::size_t next = 0;
    while (true) {
        while (next < line.size() && isSeparator(line[next]))
            ++next;
        if (next == line.size())
            return split;
        const auto start = next;
        while (next < line.size() && !isSeparator(line[next]))
            ++next;
        if (split.fieldCount < split.fields.size())
            split.fields[split.fieldCount] = line.substr(start, next - start);
        ++split.fieldCount;
    }
}

bool isDecimalNumber(std::string_view field)
{
    const auto number = scanDecimal(field);
    return number.length != 0 && number.length == field.size();
}

} // namespace tarvel
