/*
 * Defines the C library's file calls again inside the test program, so that calls bound to these
 * names arrive here first. Each wrapper notes the call on the lists of the live
 * SystemCallRecording, if there is one, and passes it on to the real function that `next` finds.
 * FailingUnlink sets a planned error that the unlink wrapper returns instead of deleting. The
 * recording and the planned failure are globals, because the C signatures leave no room to pass
 * them.
 */
#include "system_call_log.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace tarvel::test {
namespace {

namespace fs = std::filesystem;

// Both point into the live SystemCallRecording and are null otherwise. There is one slot for each,
// so recordings must not overlap.
std::vector<SystemCall>* recording = nullptr;
std::vector<FileRead>* readRecording = nullptr;

struct PlannedFailure
{
    fs::path file;
    int error = 0;
};
// Holds one planned failure at a time; a later FailingUnlink replaces it.
std::optional<PlannedFailure> failingUnlink;

fs::path fileOf(int descriptor)
{
    std::error_code error;
    // The link in /proc names the file open on the descriptor. The error code overload yields an
    // empty path on failure instead of throwing through a C function.
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
}

fs::path resolved(const char* path)
{
    std::error_code error;
    // Weakly canonical, because the target of a rename need not exist yet.
    return fs::weakly_canonical(fs::absolute(path), error);
}

// Only while a recording is on: the test's own output is written too.
void noteOnFile(const char* name, int descriptor)
{
    if (recording)
        recording->push_back({name, fileOf(descriptor), {}});
}

void noteRead(int descriptor, std::int64_t offset, ssize_t got)
{
    // Notes the bytes obtained, not those asked for: a request for 4096 that yields 100 is noted
    // as 100. Reads that fail or meet the end of the file are left out.
    if (readRecording && got > 0)
        readRecording->push_back({fileOf(descriptor), offset, got});
}

// The C library's own function of that name, the next definition after this program's.
template <class Function> Function* next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

} // namespace

SystemCallRecording::SystemCallRecording()
{
    recording = &m_calls;
    readRecording = &m_reads;
}

SystemCallRecording::~SystemCallRecording()
{
    recording = nullptr;
    readRecording = nullptr;
}

FailingUnlink::FailingUnlink(fs::path file, int error)
{
    // The path is compared with a resolved one, so `file` has to be absolute and free of symbolic
    // links.
    failingUnlink = PlannedFailure{std::move(file), error};
}

FailingUnlink::~FailingUnlink()
{
    failingUnlink.reset();
}

void PrintTo(const SystemCall& call, std::ostream* out)
{
    *out << call.name << ' ' << call.file;
    if (!call.to.empty())
        *out << " -> " << call.to;
}

} // namespace tarvel::test

using tarvel::test::noteOnFile;
using tarvel::test::noteRead;

extern "C" {

ssize_t pread(int descriptor, void* bytes, size_t count, off_t offset)
{
    // Looked up on the first call and kept. Calling pread by name here would enter this wrapper
    // again.
    static const auto real = tarvel::test::next<decltype(::pread)>("pread");
    const auto got = real(descriptor, bytes, count, offset);
    noteRead(descriptor, offset, got);
    return got;
}

ssize_t pread64(int descriptor, void* bytes, size_t count, off64_t offset)
{
    static const auto real = tarvel::test::next<decltype(::pread64)>("pread64");
    const auto got = real(descriptor, bytes, count, offset);
    noteRead(descriptor, offset, got);
    return got;
}

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static const auto real = tarvel::test::next<decltype(::write)>("write");
    // Noted before the real call, so failed writes are listed too and errno is left as the real
    // function set it.
    noteOnFile("write", descriptor);
    return real(descriptor, bytes, count);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset)
{
    static const auto real = tarvel::test::next<decltype(::pwrite)>("pwrite");
    // Listed under the same name as a plain write, so a test sees one kind of entry whichever call
    // was used.
    noteOnFile("write", descriptor);
    return real(descriptor, bytes, count, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    static const auto real = tarvel::test::next<decltype(::pwrite64)>("pwrite64");
    noteOnFile("write", descriptor);
    return real(descriptor, bytes, count, offset);
}

int fsync(int descriptor)
{
    static const auto real = tarvel::test::next<decltype(::fsync)>("fsync");
    noteOnFile("sync", descriptor);
    return real(descriptor);
}

int fdatasync(int descriptor)
{
    static const auto real = tarvel::test::next<decltype(::fdatasync)>("fdatasync");
    // Shares the name "sync" with fsync.
    noteOnFile("sync", descriptor);
    return real(descriptor);
}

int unlink(const char* path) noexcept
{
    static const auto real = tarvel::test::next<decltype(::unlink)>("unlink");
    if (tarvel::test::recording)
        tarvel::test::recording->push_back({"unlink", tarvel::test::resolved(path), {}});
    // Checked after the recording, so a refused attempt is still listed. The real function is not
    // reached and the file stays.
    if (tarvel::test::failingUnlink &&
        tarvel::test::resolved(path) == tarvel::test::failingUnlink->file) {
        // Set last, since resolving the path may itself change errno.
        errno = tarvel::test::failingUnlink->error;
        return -1;
    }
    return real(path);
}

int rename(const char* from, const char* to) noexcept
{
    static const auto real = tarvel::test::next<decltype(::rename)>("rename");
    // Resolved before the move, while `from` still exists under its old name.
    if (tarvel::test::recording)
        tarvel::test::recording->push_back(
            {"rename", tarvel::test::resolved(from), tarvel::test::resolved(to)});
    return real(from, to);
}
}
