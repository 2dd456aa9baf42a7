#pragma once
#include <memory>

namespace Utility {

// Base of plain services, one instance per T for the whole process (T derives SingleClass<T>
// and has a parameterless constructor, public or befriending SingleClass<T>).
template <typename T>
class SingleClass {
public:
    virtual ~SingleClass() = default;

    static T& instance() {
        if (!m_instance) m_instance.reset(new T());
        return *m_instance;
    }

    // Hook of the derived service; the base never calls it.
    virtual void OnInite() {}

private:
    static inline std::unique_ptr<T> m_instance;
};

} // namespace Utility
