#include "core/resource/ResPackDebug.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"

ResPackDebug& ResPackDebug::instance() {
    static ResPackDebug debug;
    return debug;
}

void ResPackDebug::Log(std::string_view text) const {
    if (debugEnable) eng::Log::info(text);
}

void ResPackDebug::LogError(std::string_view text) const {
    if (debugEnable) eng::Log::error(text);
}

ENG_SERVICE_RESET(ResPackDebug, [] { ResPackDebug::instance() = ResPackDebug{}; })
