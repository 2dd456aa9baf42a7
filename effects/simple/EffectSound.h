#pragma once
#include <string>

// Effect sounds through the sound service at the profile's effect volume; nothing without a
// name or without the service.
class EffectSound {
public:
    static void Play(const std::string& name);
    static void PlayLoop(const std::string& name);
    static void StopLoop(const std::string& name);
};
