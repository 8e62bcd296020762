#pragma once

// A value cell's edit as the QV document gives it: a text held whole, however long, or the whole
// metres of the file units a plain number stands for, made when asked. A held text is read where
// it is held, so it stays valid only while that cell's edit is unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

class EditText
{
public:
    explicit EditText(const std::string& held) : m_held(&held) {}
    // The digits of the whole metres `fileUnits` show.
    explicit EditText(std::int32_t fileUnits);

    std::string_view view() const
    {
        return m_held ? std::string_view(*m_held) : std::string_view(m_digits.data(), m_size);
    }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return view().size(); }
    std::string str() const { return std::string(view()); }

    bool operator==(const EditText& other) const { return view() == other.view(); }
    bool operator==(std::string_view text) const { return view() == text; }
    // No text is null: a test for "no edit" asks the optional.
    bool operator==(std::nullptr_t) const = delete;

private:
    const std::string* m_held = nullptr;
    std::array<char, 12> m_digits{};
    std::uint8_t m_size = 0;
};

} // namespace tarvel
