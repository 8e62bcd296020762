/*
 * Builds message text for refusals: the line for standard error, and a quoted excerpt of input
 * with control bytes made visible.
 */
#include "refusal.h"

#include <cstdio>

namespace tarvel {
namespace {

// Enough to recognise a field; a line without separators can be megabytes long.
constexpr std::size_t longestQuotedText = 40;

} // namespace

void writeRefusal(const Refusal& refusal, std::ostream& err)
{
    err << "tarvel-qv: " << refusal.file.string() << ": " << refusal.reason << '\n';
}

std::string quotedText(std::string_view text)
{
    std::string quoted = "\"";
    // The limit counts bytes before escaping: 40 carriage returns show as 80 characters.
    for (const char c : text.substr(0, longestQuotedText)) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    if (text.size() > longestQuotedText)
        quoted += "...";
    return quoted + "\"";
}

} // namespace tarvel
