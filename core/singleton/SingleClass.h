#pragma once
#include "core/singleton/ClassName.h"
#include "engine/app/Services.h"

#include <memory>

namespace Utility {

// Base of plain services, one instance per T (T derives SingleClass<T> and has a parameterless
// constructor, public or befriending SingleClass<T>), made on first use and dropped by
// Engine::reset() like every service.
template <typename T>
class SingleClass {
public:
    virtual ~SingleClass() = default;

    static T& instance() {
        if (!m_instance) {
            static const bool registered = eng::Services::add(ClassNameOf<T>(), &SingleClass::ResetInstance);
            (void)registered;
            m_instance.reset(new T());
        }
        return *m_instance;
    }
    // The next instance() makes a new one.
    static void ResetInstance() { m_instance.reset(); }

    // Hook of the derived service; the base never calls it.
    virtual void OnInite() {}

private:
    static inline std::unique_ptr<T> m_instance;
};

} // namespace Utility
