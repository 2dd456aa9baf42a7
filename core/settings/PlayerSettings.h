#pragma once
#include "core/graphic/GraphicSettingItem.h"
#include "core/singleton/InstalledService.h"

// The player's settings that the profile keeps: the sound volumes (0 to 1) and the graphics
// levels. The profile (progression) implements it and installs it.
class PlayerSettings : public InstalledService<PlayerSettings> {
public:
    virtual ~PlayerSettings() = default;

    virtual float CurrentBgmVolume() const = 0;
    virtual float CurrentEffectVolume() const = 0;
    virtual int GetGraphicItemLevel(GraphicSettingItem item) = 0;
    // Does not save.
    virtual void SetGraphicItemLevel(GraphicSettingItem item, int level) = 0;

    // A passing fade of the music, 1 (none) to 0 (silent); never stored, so a fade cannot reach
    // the profile's volume.
    static float& MusicFade() {
        static float fade = 1.f;
        return fade;
    }
    // The volumes as sounds read them: full while no profile is installed; the music under its fade.
    static float BgmVolume() {
        const PlayerSettings* s = Instance();
        return (s ? s->CurrentBgmVolume() : 1.f) * MusicFade();
    }
    static float EffectVolume() {
        const PlayerSettings* s = Instance();
        return s ? s->CurrentEffectVolume() : 1.f;
    }
};
