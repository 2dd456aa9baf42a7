#pragma once
#include "core/singleton/SingleClass.h"
#include "core/graphic/GraphicSettingItem.h"

class Avatar;

// The frame-rate target and shader warm-up at start-up, the player's four graphics settings,
// and the render scale following the measured frame rate between a floor and full scale.
class GraphicSettingManager : public Utility::SingleClass<GraphicSettingManager> {
public:
    static constexpr int minTargetFrameRate = 56;
    static constexpr int greatTargetFrameRate = 59;

    // The lowest render scale the adaptation may choose (the resolution setting moves it).
    float minRenderScale = 0.6f;
    // Switched by the loading page: off while it shows.
    bool frameAdaptState = false;
    int frameTotal = 0;
    float timeTotal = 0.f;

    // Target frame rate 120 (90 on touch devices), then every variant of "ShaderVariants" compiled.
    void RefreshGraphicSetting();
    // Once per rendered frame: a window of at least half a second moves the scale by 0.1.
    void GameFrameAdapt();
    // The adaptation step with the last frame's duration given (the battle manager passes the
    // engine's unscaled frame time).
    void GameFrameAdapt(float frameSeconds);

    // Stores the level in the profile, then applies it.
    void SetGraphicItem(GraphicSettingItem item, int level);
    int GetGraphicItem(GraphicSettingItem item);
    void SetResolution(int level);
    // Only stored until an anti-aliasing render feature exists.
    void SetAA(int level);
    void SetBloom(int level);
    void SetDof(int level);
    // Switches off the point-light obstructer on the avatar's engine agent, when it has one.
    void ProcessDeadAvatar(Avatar* avatar);
};
