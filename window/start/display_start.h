#pragma once

// The start of the application on its display. Qt explains at length, then aborts, when the
// display it was given cannot be opened; while a DisplayStart lives, that ends the program
// with one line naming the display and exit status 1 instead, as when no display is set.
// Qt's other messages meanwhile are held back and passed on once the application has started.

namespace tarvel {

class DisplayStart
{
public:
    explicit DisplayStart(const char* programName);
    ~DisplayStart();
    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;

    // The application has opened its display: Qt's messages go their own way again.
    void finish();
};

} // namespace tarvel
