#pragma once
#include "engine/object/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

// A callback that knows who it calls. Two delegates are equal when they call the same method
// on the same (still the same) target, or when they are the same keyed closure of one owner;
// so a listener can remove itself with a delegate made afresh. A delegate whose target or
// owner has been destroyed is "gone": calling it does nothing.
template <typename... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A method of a target object.
    template <typename C>
    Delegate(C* target, void (C::*method)(Args...)) {
        if (!target || !method) return;
        m_kind = Kind::Method;
        m_target = target;
        m_methodType = &typeid(method);
        static_assert(sizeof(method) <= sizeof(m_method), "member pointer too large");
        std::memcpy(m_method.data(), &method, sizeof(method));
        track(target);
        m_fn = std::make_shared<const Fn>([target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); });
    }

    // A closure of an owner, identified by the owner and a key of the owner's choosing.
    template <typename C, typename F>
    static Delegate Bind(C* owner, std::string key, F&& fn) {
        Delegate d;
        d.m_kind = Kind::Keyed;
        d.m_target = owner;
        d.m_key = std::move(key);
        d.track(owner);
        d.m_fn = std::make_shared<const Fn>(std::forward<F>(fn));
        return d;
    }

    // A closure with no owner: equal only to its own copies.
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& fn) {
        m_kind = Kind::Plain;
        m_fn = std::make_shared<const Fn>(std::forward<F>(fn));
    }

    // Has something to call whose target still exists.
    bool alive() const { return m_fn && !(m_tracked && m_token.expired()); }
    explicit operator bool() const { return alive(); }

    void operator()(Args... args) const {
        if (alive()) (*m_fn)(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.m_kind != b.m_kind) return false;
        switch (a.m_kind) {
        case Kind::None: return true;
        case Kind::Plain: return a.m_fn == b.m_fn;
        case Kind::Method:
            if (a.m_target != b.m_target || *a.m_methodType != *b.m_methodType || a.m_method != b.m_method) return false;
            return sameToken(a, b);
        case Kind::Keyed: return a.m_target == b.m_target && a.m_key == b.m_key && sameToken(a, b);
        }
        return false;
    }
    friend bool operator!=(const Delegate& a, const Delegate& b) { return !(a == b); }

private:
    using Fn = std::function<void(Args...)>;
    enum class Kind { None, Plain, Method, Keyed };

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

    Kind m_kind = Kind::None;
    const void* m_target = nullptr;
    const std::type_info* m_methodType = nullptr;
    std::array<unsigned char, 32> m_method{};
    std::string m_key;
    std::weak_ptr<char> m_token;
    bool m_tracked = false;
    std::shared_ptr<const Fn> m_fn;
};

// A callback with no arguments ("action").
using Action = Delegate<>;
