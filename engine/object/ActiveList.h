#pragma once
#include <algorithm>
#include <vector>

namespace eng {

// The enabled components of one kind, in the order they were enabled: a component adds itself
// when it is enabled and removes itself when it is disabled and when it is destroyed.
template <typename T>
class ActiveList {
public:
    // Once only: adding a member again keeps its place.
    void add(T* c) {
        if (std::find(m_items.begin(), m_items.end(), c) == m_items.end()) m_items.push_back(c);
    }
    void remove(T* c) { m_items.erase(std::remove(m_items.begin(), m_items.end(), c), m_items.end()); }
    bool contains(const T* c) const { return std::find(m_items.begin(), m_items.end(), c) != m_items.end(); }
    const std::vector<T*>& items() const { return m_items; }

private:
    std::vector<T*> m_items;
};

} // namespace eng
