#pragma once

// The values of a QV block, in file order, and the memory that holds them. Read from a model
// file, they lie where the backward scan read the file's tail, each at its place from the file's
// end, in memory that was not zeroed first; made by the program, they are a vector's. Moves
// never copy a value, and neither kind is copied unless a copy is asked for.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace tarvel {

// Lets go of memory taken with the alignment it was taken with.
struct ReadMemoryDeleter
{
    std::align_val_t alignment{alignof(std::int32_t)};
    void operator()(std::int32_t* words) const;
};

class QvValues
{
public:
    QvValues() = default;
    QvValues(std::vector<std::int32_t> values);
    QvValues(std::initializer_list<std::int32_t> values) : QvValues(std::vector(values)) {}
    QvValues(const QvValues& other);
    QvValues& operator=(const QvValues& other);
    QvValues(QvValues&& other) noexcept { swap(other); }
    QvValues& operator=(QvValues&& other) noexcept;

    // No values yet, and memory of at least `words` words to read them into, not zeroed: the
    // memory of `spare` when it holds as many, else fresh memory, taken after `spare`'s is let
    // go.
    static QvValues readInto(QvValues spare, std::size_t words);
    // Memory of at least `words` words, fresh, whose last `kept` words are those memory() ends
    // with now; no values. Memory that holds as many already is kept as it is.
    void growFront(std::size_t words, std::size_t kept);
    // All the memory these values own; the values lie in it.
    std::span<std::int32_t> memory();
    // The values become the `count` words of memory() from `first` on.
    void take(std::size_t first, std::size_t count);

    std::span<std::int32_t> span() { return m_values; }
    std::span<const std::int32_t> span() const { return m_values; }
    operator std::span<const std::int32_t>() const { return m_values; }

    std::int32_t* data() { return m_values.data(); }
    const std::int32_t* data() const { return m_values.data(); }
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    std::int32_t& operator[](std::size_t i) { return m_values[i]; }
    const std::int32_t& operator[](std::size_t i) const { return m_values[i]; }
    auto begin() { return m_values.begin(); }
    auto end() { return m_values.end(); }
    auto begin() const { return span().begin(); }
    auto end() const { return span().end(); }

    void swap(QvValues& other) noexcept;

    friend bool operator==(const QvValues& a, const QvValues& b);

private:
    std::unique_ptr<std::int32_t[], ReadMemoryDeleter> m_read; // memory a file was read into
    std::size_t m_readWords = 0;
    std::vector<std::int32_t> m_made; // values the program made
    std::span<std::int32_t> m_values;
};

} // namespace tarvel
