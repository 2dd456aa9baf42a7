#pragma once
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

// A weak handle: answers whether its object still exists and gives it only then.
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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // Identity, also after the object is gone.
    T* raw() const { return m_ptr; }
    void reset() {
        m_ptr = nullptr;
        m_token.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.m_ptr == b; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<char> m_token;
};

} // namespace eng
