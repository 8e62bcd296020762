#include "small_file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace tarvel::test {
namespace {

std::string systemError(const char* doing)
{
    return std::string(doing) + ": " + std::strerror(errno);
}

// Mounts made from now on stay in this process. The namespace is made once per process; the
// mounts of the system are copied into it and made private, so that none reaches back out.
std::string enterOwnMountNamespace()
{
    static const std::string failure = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return systemError("unshare(CLONE_NEWNS)");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("making the mounts private");
        return {};
    }();
    return failure;
}

} // namespace

SmallFileSystem::SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes)
    : m_folder(folder)
{
    std::filesystem::create_directories(folder);
    m_failure = enterOwnMountNamespace();
    if (!m_failure.empty())
        return;
    const auto options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tarvel-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        m_failure = systemError("mounting a tmpfs");
        return;
    }
    m_mounted = true;
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

void SmallFileSystem::fill() const
{
    const auto path = m_folder / "filler";
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::vector<char> block(4096, 'f');
    while (::write(descriptor, block.data(), block.size()) > 0) {
    }
    ::close(descriptor);
}

} // namespace tarvel::test
