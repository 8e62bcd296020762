#include "qv_values.h"

#include <algorithm>
#include <cassert>
#include <sys/mman.h>
#include <utility>

namespace tarvel {
namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

} // namespace

QvValues::QvValues(std::vector<std::int32_t> values) : m_made(std::move(values)), m_values(m_made)
{}

QvValues::QvValues(const QvValues& other) : QvValues(std::vector(other.begin(), other.end())) {}

QvValues& QvValues::operator=(const QvValues& other)
{
    if (this != &other)
        *this = QvValues(other);
    return *this;
}

QvValues& QvValues::operator=(QvValues&& other) noexcept
{
    QvValues taken(std::move(other));
    swap(taken);
    return *this;
}

QvValues QvValues::readInto(QvValues spare, std::size_t words)
{
    spare.m_values = {};
    if (spare.memory().size() >= words)
        return spare;
    spare = QvValues();
    // A large block is read into huge pages where the system gives them: the kernel then faults
    // in and clears its memory 2 MiB at a time rather than 4 KiB at a time. The last 2 MiB, where
    // a small block at the end of a long file lies, stay in small pages: a huge one would clear
    // far more than the block needs.
    const std::size_t bytes = std::max<std::size_t>(1, words) * sizeof(std::int32_t);
    const auto huge = bytes > hugePage ? (bytes - hugePage) / hugePage * hugePage : 0;
    const auto alignment = std::align_val_t{huge > 0 ? hugePage : alignof(std::int32_t)};
    QvValues fresh;
    fresh.m_read = {static_cast<std::int32_t*>(::operator new[](bytes, alignment)),
                    ReadMemoryDeleter{alignment}};
    fresh.m_readWords = words;
    if (huge > 0)
        ::madvise(fresh.m_read.get(), huge, MADV_HUGEPAGE);
    return fresh;
}

void ReadMemoryDeleter::operator()(std::int32_t* words) const
{
    ::operator delete[](words, alignment);
}

void QvValues::growFront(std::size_t words, std::size_t kept)
{
    m_values = {};
    if (memory().size() >= words)
        return;
    auto grown = readInto({}, words);
    const auto from = memory().last(kept);
    std::copy(from.begin(), from.end(), grown.memory().end() - static_cast<std::ptrdiff_t>(kept));
    swap(grown);
}

std::span<std::int32_t> QvValues::memory()
{
    if (m_read)
        return {m_read.get(), m_readWords};
    return m_made;
}

void QvValues::take(std::size_t first, std::size_t count)
{
    assert(first <= memory().size() && count <= memory().size() - first);
    m_values = memory().subspan(first, count);
}

void QvValues::swap(QvValues& other) noexcept
{
    // Swapping vectors swaps their memory, so the spans still point into their owners'.
    std::swap(m_read, other.m_read);
    std::swap(m_readWords, other.m_readWords);
    m_made.swap(other.m_made);
    std::swap(m_values, other.m_values);
}

bool operator==(const QvValues& a, const QvValues& b)
{
    return std::ranges::equal(a.span(), b.span());
}

} // namespace tarvel
