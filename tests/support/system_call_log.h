#pragma once

// The calls that bring a file's bytes to the disk, as the program makes them: each write, sync,
// rename and unlink, with the file it touched, in order; and, apart, the reads at a position. A
// test program that links this file has its definitions of these C library functions stand before
// the library's own; each notes the call while a recording is on and passes it on unchanged.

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

void PrintTo(const SystemCall& call, std::ostream* out);

} // namespace tarvel::test
