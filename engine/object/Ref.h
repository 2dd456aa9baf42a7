#pragma once
#include "engine/base/Assert.h"

#include <memory>

namespace eng {

// Base of everything that weak handles can point at. The token dies with the object.
class Tracked {
public:
    Tracked() : m_token(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) : m_token(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;
    std::weak_ptr<char> token() const { return m_token; }

private:
    std::shared_ptr<char> m_token;
};

// A weak handle: answers whether its object still exists and gives it only then. Two handles
// are equal when they name the same object: a handle of a destroyed object is not equal to a
// handle of a new object made at the same address.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_token = static_cast<const Tracked*>(p)->token();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (m_ptr && !m_token.expired()) ? m_ptr : nullptr; }
    // Only on a live object (checked builds stop on a dead or empty one).
    T* operator->() const {
        T* p = get();
        ENG_ASSERT(p, "a dead or empty handle dereferenced");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // Identity, also after the object is gone.
    T* raw() const { return m_ptr; }
    void reset() {
        m_ptr = nullptr;
        m_token.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.m_ptr == b.m_ptr && !a.m_token.owner_before(b.m_token) && !b.m_token.owner_before(a.m_token);
    }
    // A raw pointer names the handle's object only while that object lives.
    friend bool operator==(const Ref& a, const T* b) { return a.m_ptr == b && (!b || !a.m_token.expired()); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<char> m_token;
};

} // namespace eng
