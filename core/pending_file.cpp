#include "pending_file.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr int namingAttempts = 16;

fs::path folderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// A hidden name in the target's folder, where a rename can replace the target in one step. Only
// a file left by an earlier program with the same process id can stand in its way.
fs::path hiddenName(const fs::path& target, int attempt)
{
    auto name = target;
    name.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) +
                          "-" + std::to_string(attempt) + ".tmp");
    return name;
}

// Gives `name` a new hidden name beside the target, trying the next name while one is taken.
template <class MakeNamed> std::error_code nameBeside(const fs::path& target, MakeNamed makeNamed)
{
    std::error_code error;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        error = makeNamed(hiddenName(target, attempt));
        if (error != std::errc::file_exists)
            return error;
    }
    return error;
}

// What a kernel or file system without unnamed files says when asked for one.
bool cannotMakeUnnamed(const std::error_code& error)
{
    return error == std::errc::operation_not_supported || error == std::errc::is_a_directory ||
           error == std::errc::invalid_argument;
}

} // namespace

std::optional<PendingFile> PendingFile::create(const fs::path& target, std::error_code& error)
{
    if (auto file = File::createUnnamedIn(folderOf(target), error))
        return PendingFile(std::move(*file), {});
    if (!cannotMakeUnnamed(error))
        return std::nullopt;
    return createNamed(target, error);
}

std::optional<PendingFile> PendingFile::createNamed(const fs::path& target, std::error_code& error)
{
    std::optional<File> file;
    fs::path name;
    error = nameBeside(target, [&](const fs::path& candidate) {
        std::error_code created;
        file = File::createNew(candidate, created);
        name = candidate;
        return created;
    });
    if (error)
        return std::nullopt;
    return PendingFile(std::move(*file), std::move(name));
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_file(std::move(other.m_file)), m_name(std::exchange(other.m_name, {}))
{}

PendingFile::~PendingFile()
{
    if (!m_name.empty())
        ::unlink(m_name.c_str());
}

std::error_code PendingFile::linkNew(const fs::path& path)
{
    if (m_name.empty())
        return m_file.linkAs(path);
    // The hidden name goes with the object.
    if (::link(m_name.c_str(), path.c_str()) != 0)
        return {errno, std::system_category()};
    return {};
}

std::error_code PendingFile::replace(const fs::path& target)
{
    if (m_name.empty()) {
        // Linked in only now that it is complete.
        if (const auto error = nameBeside(target, [this](const fs::path& candidate) {
                const auto linked = m_file.linkAs(candidate);
                if (!linked)
                    m_name = candidate;
                return linked;
            }))
            return error;
    }
    std::error_code error;
    fs::rename(m_name, target, error);
    if (!error)
        m_name.clear();
    return error;
}

} // namespace tarvel
