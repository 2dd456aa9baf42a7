#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

// The argument array of an event: one std::any per payload item. The usual one to four items
// live inside the array itself, so making and passing an event allocates nothing for the array;
// a longer one moves to the heap. The interface is the part of std::vector the game uses.
class EventInfos {
public:
    static constexpr size_t kInline = 4;
    using value_type = std::any;
    using iterator = std::any*;
    using const_iterator = const std::any*;

    EventInfos() = default;
    EventInfos(std::initializer_list<std::any> items) {
        reserve(items.size());
        for (const std::any& a : items) ::new (static_cast<void*>(m_data + m_size++)) std::any(a);
    }
    EventInfos(const EventInfos& o) {
        reserve(o.m_size);
        for (const std::any& a : o) ::new (static_cast<void*>(m_data + m_size++)) std::any(a);
    }
    EventInfos(EventInfos&& o) noexcept { take(o); }
    EventInfos& operator=(const EventInfos& o) {
        if (this != &o) {
            EventInfos copy(o);
            clear();
            release();
            take(copy);
        }
        return *this;
    }
    EventInfos& operator=(EventInfos&& o) noexcept {
        if (this != &o) {
            clear();
            release();
            take(o);
        }
        return *this;
    }
    ~EventInfos() {
        clear();
        release();
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }

    std::any& operator[](size_t i) { return m_data[i]; }
    const std::any& operator[](size_t i) const { return m_data[i]; }
    std::any& front() { return m_data[0]; }
    const std::any& front() const { return m_data[0]; }
    std::any& back() { return m_data[m_size - 1]; }
    const std::any& back() const { return m_data[m_size - 1]; }
    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }

    void push_back(const std::any& a) { emplace_back(a); }
    void push_back(std::any&& a) { emplace_back(std::move(a)); }
    template <typename... A>
    std::any& emplace_back(A&&... a) {
        // Made before the array grows, so an argument that is an item of this array stays valid.
        std::any item(std::forward<A>(a)...);
        if (m_size == m_capacity) reserve(m_capacity * 2);
        return *::new (static_cast<void*>(m_data + m_size++)) std::any(std::move(item));
    }
    void pop_back() { m_data[--m_size].~any(); }
    void clear() {
        std::destroy(m_data, m_data + m_size);
        m_size = 0;
    }
    void reserve(size_t n) {
        if (n <= m_capacity) return;
        auto* grown = static_cast<std::any*>(::operator new(n * sizeof(std::any), std::align_val_t{alignof(std::any)}));
        for (size_t i = 0; i < m_size; ++i) {
            ::new (static_cast<void*>(grown + i)) std::any(std::move(m_data[i]));
            m_data[i].~any();
        }
        release();
        m_data = grown;
        m_capacity = n;
    }

private:
    bool onHeap() const { return m_data != inlineItems(); }
    std::any* inlineItems() { return reinterpret_cast<std::any*>(m_inline); }
    const std::any* inlineItems() const { return reinterpret_cast<const std::any*>(m_inline); }
    // Frees a heap array (its items already destroyed or moved) and returns to the inline one.
    void release() {
        if (onHeap()) ::operator delete(m_data, std::align_val_t{alignof(std::any)});
        m_data = inlineItems();
        m_capacity = kInline;
    }
    // Takes o's items, leaving o empty; this is empty and inline.
    void take(EventInfos& o) noexcept {
        if (o.onHeap()) {
            m_data = std::exchange(o.m_data, o.inlineItems());
            m_size = std::exchange(o.m_size, 0);
            m_capacity = std::exchange(o.m_capacity, kInline);
            return;
        }
        for (size_t i = 0; i < o.m_size; ++i) ::new (static_cast<void*>(m_data + i)) std::any(std::move(o.m_data[i]));
        m_size = o.m_size;
        o.clear();
    }

    alignas(std::any) unsigned char m_inline[kInline * sizeof(std::any)];
    std::any* m_data = inlineItems();
    size_t m_size = 0;
    size_t m_capacity = kInline;
};
