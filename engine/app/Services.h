#pragma once
#include <string>
#include <vector>

namespace eng {

// Process-wide state that lives outside the scene: singletons, caches, installed hooks. Each
// registers how it goes back to the state of a new process, and Engine::reset() resets them
// all, the last registered first. Register at namespace scope beside the state:
//     ENG_SERVICE_RESET(Resources, Resources::clearCache)
// or, for state made on first use, when it is first made (SingleClass<T> and MonoSingleton<T>
// do so for every T). What a new process installs by itself (a hook a higher layer gives a
// lower one) is installed at start-up and again after every reset:
//     ENG_SERVICE_DEFAULT(MagicBallCaster, [] { MagicBallCaster::SetCastFunction(castByName); })
// State that only points into the scene (Ref<T>) goes with the scene and needs no reset.
class Services {
public:
    using Reset = void (*)();
    // Registers a reset once (a second registration of the same function is ignored).
    // Returns true, for static registration.
    static bool add(std::string name, Reset reset);
    // Runs install now and after every resetAll (once per function). Returns true.
    static bool addDefault(std::string name, Reset install);
    // Runs every reset, the last registered first (a reset may register further services), then
    // every default in registration order.
    static void resetAll();
    // The names of the registered resets, in registration order.
    static std::vector<std::string> names();
};

} // namespace eng

#define ENG_SERVICE_CONCAT_(a, b) a##b
#define ENG_SERVICE_CONCAT(a, b) ENG_SERVICE_CONCAT_(a, b)
#define ENG_SERVICE_RESET(name, ...)                                                         \
    namespace {                                                                              \
    [[maybe_unused]] const bool ENG_SERVICE_CONCAT(engServiceReset_, __LINE__) =             \
        ::eng::Services::add(#name, __VA_ARGS__);                                            \
    }
#define ENG_SERVICE_DEFAULT(name, ...)                                                       \
    namespace {                                                                              \
    [[maybe_unused]] const bool ENG_SERVICE_CONCAT(engServiceDefault_, __LINE__) =           \
        ::eng::Services::addDefault(#name, __VA_ARGS__);                                     \
    }
