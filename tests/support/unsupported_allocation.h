#pragma once

// A file system that cannot allocate blocks ahead of a write (some network and older file
// systems): while an UnsupportedAllocation lives, every fallocate of this program fails with
// EOPNOTSUPP, as it does there. A test program that links this file has its definition of
// fallocate stand before the C library's own.

namespace tarvel::test {

class UnsupportedAllocation
{
public:
    UnsupportedAllocation();
    ~UnsupportedAllocation();
    UnsupportedAllocation(const UnsupportedAllocation&) = delete;
    UnsupportedAllocation& operator=(const UnsupportedAllocation&) = delete;

    // How many allocations were refused.
    int refused() const;
};

} // namespace tarvel::test
