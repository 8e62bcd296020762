#pragma once

// Names in a test's folder that lead to things other than regular files, as users meet them in
// a file dialog: a named pipe, a socket, a device and a folder. Opening a named pipe the plain
// way waits for its other end, for good; a watchdog ends a test that hangs on one.

#include <filesystem>
#include <string>
#include <vector>

namespace tarvel::test {

struct NonRegularFile
{
    std::string kind; // as the refusal names it: "a named pipe"
    std::filesystem::path path;
};

// Each kind that could be made here; a device needs root, and is left out without it.
std::vector<NonRegularFile> makeNonRegularFiles(const std::filesystem::path& folder);

// Ends the test process when it runs longer than `seconds`, which a test that waits on a named
// pipe would.
class Watchdog
{
public:
    explicit Watchdog(unsigned seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

} // namespace tarvel::test
