#pragma once

// A command's result as a value: what it produced, or a failure the window can show as it stands.

#include <string>
#include <utility>
#include <variant>

namespace tarvel {

// A refusal told to the user: the message box title and its text.
struct Failure
{
    std::string title;
    std::string message;

    bool operator==(const Failure&) const = default;
};

template <class T> class [[nodiscard]] Outcome
{
public:
    Outcome(T value) : m_state(std::move(value)) {}
    Outcome(Failure failure) : m_state(std::move(failure)) {}

    explicit operator bool() const { return std::holds_alternative<T>(m_state); }

    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const Failure& failure() const { return std::get<Failure>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

// For commands that produce nothing but success.
struct Done
{
};

} // namespace tarvel
