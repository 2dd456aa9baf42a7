/*
 * Forwards loader messages to the engine log and drops them while debugEnable is off.
 */
#include "core/resource/ResPackDebug.h"

#include "engine/base/Log.h"

void ResPackDebug::Log(std::string_view text) const {
    if (debugEnable) eng::Log::info(text);
}

void ResPackDebug::LogError(std::string_view text) const {
    if (debugEnable) eng::Log::error(text);
}
