#pragma once

// The calls that bring a file's bytes to the disk, as the program makes them: each write, sync,
// rename and unlink, with the file it touched, in order; and, apart, the reads at a position. A
// test program that links this file has its definitions of these C library functions stand before
// the library's own; each notes the call while a recording is on and passes it on unchanged, but
// for a call a test makes fail.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvel::test {

struct SystemCall
{
    std::string name;           // "write", "sync", "rename" or "unlink"
    std::filesystem::path file; // the file written or synced, the file renamed
    std::filesystem::path to;   // where a rename put it

    bool operator==(const SystemCall&) const = default;
};

// A read at a byte position, and how many bytes it brought.
struct FileRead
{
    std::filesystem::path file;
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

// Notes the calls made while it lives. Paths are absolute, with every link resolved.
class SystemCallRecording
{
public:
    SystemCallRecording();
    ~SystemCallRecording();
    SystemCallRecording(const SystemCallRecording&) = delete;
    SystemCallRecording& operator=(const SystemCallRecording&) = delete;

    const std::vector<SystemCall>& calls() const { return m_calls; }
    // The reads at a byte position (pread), apart from the calls that bring bytes to the disk.
    const std::vector<FileRead>& reads() const { return m_reads; }

private:
    std::vector<SystemCall> m_calls;
    std::vector<FileRead> m_reads;
};

// While it lives, each unlink of `file` (absolute, links resolved) fails with `error` and
// removes nothing, as a file system that refuses it would.
class FailingUnlink
{
public:
    FailingUnlink(std::filesystem::path file, int error);
    ~FailingUnlink();
    FailingUnlink(const FailingUnlink&) = delete;
    FailingUnlink& operator=(const FailingUnlink&) = delete;
};

void PrintTo(const SystemCall& call, std::ostream* out);

} // namespace tarvel::test
