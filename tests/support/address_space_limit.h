#pragma once

// Lets this process map no more than `bytes` beyond what it maps now, while it lives, so that a
// large allocation fails as it would on a machine without the memory. Under AddressSanitizer an
// allocation that fails ends the process instead; tests that need one skip there.

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace tarvel::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool failedAllocationsThrow = false;
#else
inline constexpr bool failedAllocationsThrow = true;
#endif

class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_AS, &m_before);
        rlim_t mappedPages = 0;
        std::ifstream("/proc/self/statm") >> mappedPages;
        const rlimit lowered{mappedPages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + bytes,
                             m_before.rlim_max};
        setrlimit(RLIMIT_AS, &lowered);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_before); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit m_before{};
};

} // namespace tarvel::test
