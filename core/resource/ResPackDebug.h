#pragma once
#include "core/singleton/SingleClass.h"

#include <string_view>

// The pack loaders' log channel: passes messages to the engine log while debugEnable is set.
class ResPackDebug : public Utility::SingleClass<ResPackDebug> {
public:
    bool debugEnable = true;

    void Log(std::string_view text) const;
    void LogError(std::string_view text) const;
};
