// A list with its elements held in place, for the rules engine's working copies: no heap, and a
// copy costs only the elements in use. Appending past the capacity drops the element and marks
// the list as overflowed, so a caller can fall back to a heap-held list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>

namespace TrelMoor {

template <typename T, std::size_t Capacity>
class InlineList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(std::size_t count, const T& value) { insert(end(), count, value); }
    template <typename It>
        requires(!std::is_integral_v<It>)
    InlineList(It first, It last)
    {
        insert(end(), first, last);
    }
    InlineList(const InlineList& other) { assignFrom(other); }
    InlineList& operator=(const InlineList& other)
    {
        if (this != &other)
            assignFrom(other);
        return *this;
    }

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool overflowed() const { return m_overflowed; }

    T* data() { return m_items; }
    const T* data() const { return m_items; }
    iterator begin() { return m_items; }
    iterator end() { return m_items + m_size; }
    const_iterator begin() const { return m_items; }
    const_iterator end() const { return m_items + m_size; }
    std::reverse_iterator<iterator> rbegin() { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() { return std::reverse_iterator<iterator>(begin()); }
    std::reverse_iterator<const_iterator> rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
    std::reverse_iterator<const_iterator> rend() const { return std::reverse_iterator<const_iterator>(begin()); }

    T& operator[](std::size_t i) { return m_items[i]; }
    const T& operator[](std::size_t i) const { return m_items[i]; }
    T& front() { return m_items[0]; }
    const T& front() const { return m_items[0]; }
    T& back() { return m_items[m_size - 1]; }
    const T& back() const { return m_items[m_size - 1]; }

    void clear()
    {
        m_size = 0;
        m_overflowed = false;
    }

    void push_back(const T& value)
    {
        if (m_size == Capacity) {
            m_overflowed = true;
            return;
        }
        m_items[m_size++] = value;
    }

    void pop_back() { --m_size; }

    // Shrinks, or grows with value-initialised elements.
    void resize(std::size_t n)
    {
        if (n > Capacity) {
            m_overflowed = true;
            n = Capacity;
        }
        for (std::size_t i = m_size; i < n; ++i)
            m_items[i] = T{};
        m_size = n;
    }

    void assign(std::size_t count, const T& value)
    {
        clear();
        insert(end(), count, value);
    }

    iterator erase(const_iterator at)
    {
        const auto i = static_cast<std::size_t>(at - begin());
        std::move(m_items + i + 1, m_items + m_size, m_items + i);
        --m_size;
        return m_items + i;
    }

    // Appends only: every caller inserts at the end.
    void insert(const_iterator, std::size_t count, const T& value)
    {
        for (std::size_t i = 0; i < count; ++i)
            push_back(value);
    }
    template <typename It>
    void insert(const_iterator, It first, It last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }

private:
    void assignFrom(const InlineList& other)
    {
        std::copy(other.m_items, other.m_items + other.m_size, m_items);
        m_size = other.m_size;
        m_overflowed = other.m_overflowed;
    }

    T m_items[Capacity];
    std::size_t m_size = 0;
    bool m_overflowed = false;
};

} // namespace TrelMoor
