#pragma once
#include "engine/base/Paths.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

// Shared objects loaded by name, forgotten when the data folder changes (tests point it at
// fixture folders). Names that failed are remembered so that they are logged once.
template <typename T>
class ResourceCache {
public:
    // The cached object, or null; failed tells whether loading it failed before.
    std::shared_ptr<T> find(const std::string& name, bool& failed) {
        sync();
        failed = m_failed.count(name) > 0;
        auto it = m_items.find(name);
        return it == m_items.end() ? nullptr : it->second;
    }
    void put(const std::string& name, std::shared_ptr<T> item) {
        sync();
        m_items[name] = std::move(item);
    }
    void fail(const std::string& name) {
        sync();
        m_failed.insert(name);
    }
    void clear() {
        m_items.clear();
        m_failed.clear();
    }

private:
    void sync() {
        if (m_folder != Paths::dataFolder()) {
            clear();
            m_folder = Paths::dataFolder();
        }
    }
    std::filesystem::path m_folder;
    std::unordered_map<std::string, std::shared_ptr<T>> m_items;
    std::unordered_set<std::string> m_failed;
};

} // namespace eng
