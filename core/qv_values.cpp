#include "qv_values.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tarvel {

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
    QvValues fresh;
    fresh.m_read = std::make_unique_for_overwrite<std::int32_t[]>(words);
    fresh.m_readWords = words;
    return fresh;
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
