#pragma once
#include "engine/app/Services.h"

// Base of the narrow services through which a lower folder reaches a higher one. The lower
// folder declares the service (T derives InstalledService<T>); the higher folder implements it
// and installs a function that finds its implementation. Instance() answers that
// implementation, or none while nothing is installed or the finder has none (no display yet),
// and callers then do without.
template <typename T>
class InstalledService {
public:
    using Finder = T* (*)();

    static T* Instance() { return s_find ? s_find() : nullptr; }
    // The implementing folder calls this once, at start-up; tests may install their own.
    static void Install(Finder find) { s_find = find; }
    static Finder Installed() { return s_find; }

protected:
    ~InstalledService() = default;

private:
    static inline Finder s_find = nullptr;
};

// Installs a finder during static initialisation, in the implementing folder's source, and
// again after every Engine::reset() (so a finder a test installed goes with the test):
// INSTALL_SERVICE(Service, [] { return static_cast<Service*>(Implementation::Instance()); })
#define INSTALL_SERVICE(Service, finder) ENG_SERVICE_DEFAULT(Service, [] { Service::Install(finder); })
