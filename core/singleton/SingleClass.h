#pragma once
#include "core/singleton/ClassName.h"
#include "engine/app/Services.h"

#include <memory>
#include <utility>

namespace Utility {

// Base of plain services, one instance per T (T derives SingleClass<T> and has a parameterless
// constructor, public or befriending SingleClass<T>), made on first use and dropped by
// Engine::reset() like every service. What a new instance loads that may reach the instance
// again (its tables, the profile) goes in a `void OnMade()` of T, which runs once the instance
// answers.
template <typename T>
class SingleClass {
public:
    virtual ~SingleClass() = default;

    static T& instance() {
        if (!m_instance) {
            static const bool registered = eng::Services::add(ClassNameOf<T>(), &SingleClass::ResetInstance);
            (void)registered;
            m_instance = new T();
            if constexpr (requires(T& t) { t.OnMade(); }) m_instance->OnMade();
        }
        return *m_instance;
    }
    // The instance if one was made, else none; makes nothing.
    static T* existing() { return m_instance; }
    // The next instance() makes a new one.
    static void ResetInstance() { delete std::exchange(m_instance, nullptr); }

    // Hook of the derived service; the base never calls it.
    virtual void OnInite() {}

private:
    // Not destroyed at exit: Engine::stop() resets every service while the engine still stands,
    // and what is left after it (GL objects, other services) must not be touched from static
    // destruction.
    static inline T* m_instance = nullptr;
};

} // namespace Utility
