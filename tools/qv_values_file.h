#pragma once

// A QV export file as import reads it: one line per record, each ended by LF or CR LF (the
// last may go without), holding four fields separated by blanks or tabs, in the order
// Forward1, Back1, Forward2, Back2. Each field must be a decimal number: an optional sign,
// digits and an optional "." with more digits, as the programs' export writes them.

#include "core/qv_record.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvel {

// The lines of `text` one by one, without their line ends.
class QvValueLines
{
public:
    explicit QvValueLines(std::string_view text) : m_rest(text) {}

    // All of them, counted without taking them.
    std::size_t count() const;
    bool atEnd() const { return m_rest.empty(); }
    std::string_view next();

private:
    std::string_view m_rest;
};

struct QvValueLine
{
    // The first four fields, in the order of the line.
    std::array<std::string_view, valuesPerRecord> fields;
    // All fields the line holds, however many.
    std::size_t fieldCount = 0;
};

QvValueLine splitQvValueLine(std::string_view line);

bool isDecimalNumber(std::string_view field);

} // namespace tarvel
