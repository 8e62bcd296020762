#pragma once

// Lowers the largest file size this process may write while it lives, so that a write at or
// beyond `bytes` fails with "File too large": a write failure that root cannot bypass.

#include <csignal>
#include <sys/resource.h>

namespace tarvel::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // The write is then refused with an error instead of ending the process.
        m_signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signalBefore);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signalBefore)(int) = nullptr;
};

} // namespace tarvel::test
