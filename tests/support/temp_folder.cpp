/*
 * Makes a uniquely named folder for a test, fills it with whole or sparse files, and removes it
 * when the owning object is destroyed. The free functions read a file back, turn text into bytes
 * and tell which file a path leads to. A failure while building or reading throws, so the test
 * stops there; errors during the removal are dropped.
 */
#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::test {

TempFolder::TempFolder()
{
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer, and
    // the path can be taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a test folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // A test may have taken the owner's rights from the folder, and without them its entries
    // cannot be listed or removed. The error_code forms report failures without throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::write(std::string_view name,
                                        std::span<const std::byte> bytes) const
{
    const auto file = path(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::filesystem::path TempFolder::writeSparse(std::string_view name, std::int64_t length,
                                              const std::vector<Piece>& pieces) const
{
    // Starting from an emptied file leaves no older bytes to show between the pieces.
    const auto file = write(name, {});
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    bool written = descriptor >= 0;
    for (const auto& [offset, bytes] : pieces)
        written = written && ::pwrite(descriptor, bytes.data(), bytes.size(), offset) ==
                                 static_cast<ssize_t>(bytes.size());
    // Sets the exact length: a hole follows the last piece, and a piece reaching beyond `length`
    // is cut.
    written = written && ::ftruncate(descriptor, length) == 0;
    ::close(descriptor);
    if (!written)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::vector<std::byte> bytesOf(std::string_view text)
{
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

std::vector<std::byte> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    // In one read: the tests read files of megabytes, under the sanitizers too.
    std::vector<std::byte> bytes(std::filesystem::file_size(path));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

FileIdentity identityOf(const std::filesystem::path& path)
{
    struct stat status
    {
    };
    // stat follows symbolic links, so a link and its target give the same identity.
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot find " + path.string());
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace tarvel::test
