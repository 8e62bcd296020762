/*
 * Replaces both forms of fallocate with ones that either pass the call on or refuse it, as a flag
 * says. The object holds no state of its own: its lifetime sets the flag, and its count is a
 * global, so two objects alive together would disturb each other.
 */
#include "unsupported_allocation.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>

namespace tarvel::test {
namespace {

bool unsupported = false;
int refusals = 0;

template <class Function> Function* next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

} // namespace

UnsupportedAllocation::UnsupportedAllocation()
{
    unsupported = true;
    // The count starts again with each object, so a test does not see the refusals of an earlier
    // one.
    refusals = 0;
}

UnsupportedAllocation::~UnsupportedAllocation()
{
    unsupported = false;
}

int UnsupportedAllocation::refused() const
{
    return refusals;
}

} // namespace tarvel::test

extern "C" {

int fallocate(int descriptor, int mode, off_t offset, off_t length)
{
    static const auto real = tarvel::test::next<decltype(::fallocate)>("fallocate");
    if (!tarvel::test::unsupported)
        return real(descriptor, mode, offset, length);
    ++tarvel::test::refusals;
    errno = EOPNOTSUPP;
    return -1;
}

// The form with 64-bit offsets is a symbol of its own, so it needs its own definition to be
// caught.
int fallocate64(int descriptor, int mode, off64_t offset, off64_t length)
{
    static const auto real = tarvel::test::next<decltype(::fallocate64)>("fallocate64");
    if (!tarvel::test::unsupported)
        return real(descriptor, mode, offset, length);
    ++tarvel::test::refusals;
    errno = EOPNOTSUPP;
    return -1;
}
}
