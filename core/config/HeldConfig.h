#pragma once
#include "core/singleton/ClassName.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

#include <memory>

// The one asset of a configuration class T (the asset named T::assetName) that the game reaches
// as T::config() or T::Instance(), which forward to one of the two holders below.
//
// A class may name `static constexpr const char* missingMessage`: it is logged as an error
// (with "{}" standing for the asset name) when the asset is missing or refused, and T's class
// values stand in. Without one, a missing asset is quiet. A `void OnMade()` of T runs on each
// asset the holder makes or loads, before it is answered.

// Held until Engine::reset() (Reset() in tests): the class values when the asset is missing.
template <typename T>
class HeldConfig {
public:
    static T& get() {
        if (!s_held) {
            static const bool registered = eng::Services::add(ClassNameOf<T>(), &HeldConfig::Reset);
            (void)registered;
            std::shared_ptr<T> loaded = load();
            if (!loaded) loaded = fallback();
            if constexpr (requires(T& t) { t.OnMade(); }) loaded->OnMade();
            s_held = std::move(loaded);
        }
        return *s_held;
    }
    // The held asset, or none; loads nothing.
    static T* existing() { return s_held.get(); }
    static void Reset() { s_held.reset(); }

    // The asset as the resource folder has it, or none (a missing one is not reported here).
    static std::shared_ptr<T> load() {
        if (!eng::Resources::locate(T::assetName, {".json"})) return nullptr;
        return eng::Resources::load<T>(T::assetName);
    }
    // The class values, with the class's message.
    static std::shared_ptr<T> fallback() {
        if constexpr (requires { T::missingMessage; })
            eng::Log::error(fmt::format(fmt::runtime(T::missingMessage), T::assetName));
        return std::make_shared<T>();
    }

private:
    static inline std::shared_ptr<T> s_held;
};

// Shared with the resource cache: loaded on first use and again once the cache has let it go
// (Resources::clearCache()). A missing asset is not held, so it is tried again at the next use:
// the class values when T has a missingMessage, else none.
template <typename T>
class CachedConfig {
public:
    static std::shared_ptr<T> get() {
        if (auto held = s_held.lock()) return held;
        std::shared_ptr<T> loaded = eng::Resources::load<T>(T::assetName);
        if (!loaded) {
            if constexpr (requires { T::missingMessage; }) return HeldConfig<T>::fallback();
            return nullptr;
        }
        s_held = loaded;
        return loaded;
    }

private:
    static inline std::weak_ptr<T> s_held;
};
