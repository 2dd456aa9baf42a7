#pragma once
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/resource/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
    // Forgets the objects nobody else holds (loaded again on their next use); returns how many.
    size_t dropUnused() {
        return std::erase_if(m_items, [](const auto& item) { return item.second.use_count() == 1; });
    }
    // Each cached object, as f(name, object).
    template <typename F>
    void forEach(F&& f) {
        for (auto& [name, item] : m_items) f(name, item);
    }

    // The object of that name: from the cache, or parsed from its file (name + extension under the
    // data folder) by parse(key, text, &why) and kept. A failure is logged once, as
    // "<kind> <name> could not be loaded: <why>", and answered with null from then on.
    template <typename Parse>
    std::shared_ptr<T> load(std::string_view name, const char* extension, const char* kind, Parse&& parse) {
        std::string key(name);
        bool failed = false;
        if (auto item = find(key, failed)) return item;
        if (failed) return nullptr;
        std::string why = "not found";
        std::shared_ptr<T> item;
        if (auto path = Resources::locate(name, {extension}))
            if (auto text = readFile(*path)) item = parse(key, *text, &why);
        if (!item) {
            logError("{} {} could not be loaded: {}", kind, name, why);
            fail(key);
            return nullptr;
        }
        put(key, item);
        return item;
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
