#pragma once
#include "engine/object/Ref.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

// A callback that knows who it calls. Two delegates are equal when they call the same method
// on the same (still the same) target, or when they are the same keyed closure of one owner;
// so a listener can remove itself with a delegate made afresh. A delegate whose target or
// owner has been destroyed is "gone": calling it does nothing.
//
// A method, or a small closure that copies as plain bytes (a lambda of pointers and numbers),
// is held inside the delegate; any other closure is held once on the heap and shared by the
// delegate's copies.
template <typename... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A method of a target object.
    template <typename C>
    Delegate(C* target, void (C::*method)(Args...)) {
        if (!target || !method) return;
        using M = void (C::*)(Args...);
        static_assert(sizeof(M) <= kInline, "member pointer too large");
        m_kind = Kind::Method;
        m_target = target;
        m_methodType = &typeid(M);
        std::memcpy(m_buf, &method, sizeof(M));
        track(target);
        m_call = [](const Delegate& d, Args... a) {
            M m;
            std::memcpy(&m, d.m_buf, sizeof(M));
            (static_cast<C*>(const_cast<void*>(d.m_target))->*m)(std::forward<Args>(a)...);
        };
    }

    // A closure of an owner, identified by the owner and a key of the owner's choosing.
    template <typename C, typename F>
    static Delegate Bind(C* owner, std::string key, F&& fn) {
        Delegate d;
        d.m_kind = Kind::Keyed;
        d.m_target = owner;
        d.m_key = std::move(key);
        d.track(owner);
        d.hold(std::forward<F>(fn));
        return d;
    }

    // A closure with no owner: equal only to its own copies.
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& fn) {
        m_kind = Kind::Plain;
        m_id = s_nextId.fetch_add(1, std::memory_order_relaxed);
        hold(std::forward<F>(fn));
    }

    // Has something to call whose target still exists.
    bool alive() const { return m_call && !(m_tracked && m_token.expired()); }
    explicit operator bool() const { return alive(); }

    void operator()(Args... args) const {
        if (alive()) m_call(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.m_kind != b.m_kind) return false;
        switch (a.m_kind) {
        case Kind::None: return true;
        case Kind::Plain: return a.m_id == b.m_id;
        case Kind::Method:
            if (a.m_target != b.m_target || *a.m_methodType != *b.m_methodType ||
                std::memcmp(a.m_buf, b.m_buf, kInline) != 0)
                return false;
            return sameToken(a, b);
        case Kind::Keyed: return a.m_target == b.m_target && a.m_key == b.m_key && sameToken(a, b);
        }
        return false;
    }
    friend bool operator!=(const Delegate& a, const Delegate& b) { return !(a == b); }

private:
    using Fn = std::function<void(Args...)>;
    using Call = void (*)(const Delegate&, Args...);
    enum class Kind : unsigned char { None, Plain, Method, Keyed };
    static constexpr size_t kInline = 32;

    template <typename F>
    void hold(F&& fn) {
        using D = std::decay_t<F>;
        // Held inline only when copies cannot tell themselves apart (no state a call changes).
        if constexpr (std::is_trivially_copyable_v<D> && sizeof(D) <= kInline && alignof(D) <= alignof(void*) &&
                      std::is_invocable_v<const D&, Args...>) {
            ::new (static_cast<void*>(m_buf)) D(std::forward<F>(fn));
            m_call = [](const Delegate& d, Args... a) {
                (*std::launder(reinterpret_cast<const D*>(d.m_buf)))(std::forward<Args>(a)...);
            };
        } else {
            m_fn = std::make_shared<const Fn>(std::forward<F>(fn));
            m_call = [](const Delegate& d, Args... a) { (*d.m_fn)(std::forward<Args>(a)...); };
        }
    }

    template <typename C>
    void track(C* target) {
        if constexpr (std::is_base_of_v<eng::Tracked, C>) {
            m_token = static_cast<const eng::Tracked*>(target)->token();
            m_tracked = true;
        }
    }
    // A new object at a freed address is not the old target.
    static bool sameToken(const Delegate& a, const Delegate& b) {
        if (a.m_tracked != b.m_tracked) return false;
        return !a.m_token.owner_before(b.m_token) && !b.m_token.owner_before(a.m_token);
    }

    static inline std::atomic<uint64_t> s_nextId{1};

    Call m_call = nullptr;
    Kind m_kind = Kind::None;
    bool m_tracked = false;
    const void* m_target = nullptr;
    const std::type_info* m_methodType = nullptr;
    // The member pointer of a method, or a small closure.
    alignas(void*) unsigned char m_buf[kInline] = {};
    std::string m_key;
    std::weak_ptr<char> m_token;
    std::shared_ptr<const Fn> m_fn;
    uint64_t m_id = 0;
};

// A callback with no arguments ("action").
using Action = Delegate<>;
