/*
 * Fills a folder with named entries that are not regular files and limits how long a test may
 * spend on them. The entries come back in the order they were made, each with its label; a pipe or
 * socket that cannot be made throws, so a test does not quietly run without it. The watchdog is
 * separate from them and rests on the process's single alarm timer, so one at a time can be in
 * force.
 */
#include "non_regular_files.h"

#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvel::test {
namespace {

// A socket file stays behind when its socket is closed, which is all a test needs of it.
void makeSocketFile(const std::filesystem::path& path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto name = path.string();
    // The path must be shorter than sun_path, not equal to it, since the copy below takes the
    // terminating NUL too.
    if (descriptor < 0 || name.size() >= sizeof address.sun_path)
        throw std::runtime_error("cannot make a socket at " + name);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    // Binding is what creates the file. The result is kept so that the descriptor is closed before
    // a failure throws.
    const bool bound =
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);
    if (!bound)
        throw std::runtime_error("cannot bind a socket at " + name);
}

} // namespace

std::vector<NonRegularFile> makeNonRegularFiles(const std::filesystem::path& folder)
{
    std::vector<NonRegularFile> files;
    const auto pipe = folder / "pipe.3do";
    if (::mkfifo(pipe.c_str(), 0666) != 0)
        throw std::runtime_error("cannot make a named pipe at " + pipe.string());
    files.push_back({"a named pipe", pipe});

    const auto socket = folder / "socket.3do";
    makeSocketFile(socket);
    files.push_back({"a socket", socket});

    // The null device's numbers: reading and writing it harms nothing.
    const auto device = folder / "device.3do";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        files.push_back({"a device", device});

    const auto subfolder = folder / "folder.3do";
    std::filesystem::create_directory(subfolder);
    files.push_back({"a folder", subfolder});
    return files;
}

// SIGALRM ends the process unless something handles it; the destructor's alarm(0) calls off what
// is pending.
Watchdog::Watchdog(unsigned seconds)
{
    ::alarm(seconds);
}

Watchdog::~Watchdog()
{
    ::alarm(0);
}

} // namespace tarvel::test
