#pragma once

// Lets GoogleTest show Qt strings as text when a check fails, with TAB, CR and LF spelled out.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"';
    for (const char character : text.toStdString()) {
        switch (character) {
        case '\t':
            *out << "\\t";
            break;
        case '\r':
            *out << "\\r";
            break;
        case '\n':
            *out << "\\n";
            break;
        default:
            *out << character;
        }
    }
    *out << '"';
}
