// A list with its elements held in place, for the rules engine's working copies: no heap, and
// making or copying one costs only the elements in use. Appending past the capacity drops the
// element and marks the list as overflowed, so a caller can fall back to a heap-held list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

namespace TrelMoor {

template <typename T, std::size_t Capacity>
class InlineList {
    // Elements are made in place as they are added and never destroyed one by one.
    static_assert(std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    // Nothing is cleared but the count: the elements are made as they are added.
    InlineList() {}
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

    T* data() { return std::launder(reinterpret_cast<T*>(m_storage)); }
    const T* data() const { return std::launder(reinterpret_cast<const T*>(m_storage)); }
    iterator begin() { return data(); }
    iterator end() { return data() + m_size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    std::reverse_iterator<iterator> rbegin() { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() { return std::reverse_iterator<iterator>(begin()); }
    std::reverse_iterator<const_iterator> rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
    std::reverse_iterator<const_iterator> rend() const { return std::reverse_iterator<const_iterator>(begin()); }

    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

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
        new (slot(m_size)) T(value);
        ++m_size;
    }

    // Makes the element in place: no temporary to copy.
    template <typename... Args>
    void emplace_back(Args&&... args)
    {
        if (m_size == Capacity) {
            m_overflowed = true;
            return;
        }
        new (slot(m_size)) T(std::forward<Args>(args)...);
        ++m_size;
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
            new (slot(i)) T{};
        m_size = static_cast<uint32_t>(n);
    }

    void assign(std::size_t count, const T& value)
    {
        clear();
        insert(end(), count, value);
    }
    template <typename It>
        requires(!std::is_integral_v<It>)
    void assign(It first, It last)
    {
        clear();
        insert(end(), first, last);
    }

    iterator erase(const_iterator at)
    {
        const auto i = static_cast<std::size_t>(at - begin());
        std::move(begin() + i + 1, end(), begin() + i);
        --m_size;
        return begin() + i;
    }

    // Appends only: every caller inserts at the end.
    void insert(const_iterator, std::size_t count, const T& value)
    {
        T* out = data() + m_size;
        for (std::size_t i = 0, n = roomFor(count); i < n; ++i)
            new (out + i) T(value);
    }
    template <typename It>
    void insert(const_iterator, It first, It last)
    {
        if constexpr (std::random_access_iterator<It>) {
            T* out = data() + m_size;
            for (std::size_t i = 0, n = roomFor(static_cast<std::size_t>(last - first)); i < n; ++i)
                new (out + i) T(first[i]);
        } else {
            for (; first != last; ++first)
                push_back(*first);
        }
    }

private:
    void* slot(std::size_t i) { return m_storage + i * sizeof(T); }

    // Takes room for up to `count` more elements at the end and answers how many fit; the size
    // is set before the elements are made, so writing them need not reread it.
    std::size_t roomFor(std::size_t count)
    {
        const std::size_t room = Capacity - m_size;
        if (count > room) {
            m_overflowed = true;
            count = room;
        }
        m_size += static_cast<uint32_t>(count);
        return count;
    }

    void assignFrom(const InlineList& other)
    {
        const std::size_t n = other.m_size;
        m_size = other.m_size;
        m_overflowed = other.m_overflowed;
        T* out = data();
        const T* in = other.data();
        for (std::size_t i = 0; i < n; ++i)
            new (out + i) T(in[i]);
    }

    alignas(T) unsigned char m_storage[Capacity * sizeof(T)];
    uint32_t m_size = 0;
    bool m_overflowed = false;
};

} // namespace TrelMoor
