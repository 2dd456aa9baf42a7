/*
 * Applies the graphics levels and steers the render scale by the measured frame rate.
 * SetGraphicItem stores a level and passes it to the setter of its item: resolution moves the
 * floor used by the next scale change, anti-aliasing goes to the installed feature, and Bloom and
 * Dof go out as game events. GameFrameAdapt counts frames and time over a window, then shifts the
 * scale by at most one step.
 */
#include "core/graphic/GraphicSettingManager.h"

#include "core/graphic/AntialiasingSetting.h"
#include "core/graphic/PointLightObstruction.h"

#include "core/battle/BattleContext.h"
#include "core/event/GameEventType.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderVariantCollection.h"
#include "engine/resource/Resources.h"
#include "core/settings/PlayerSettings.h"

#include <algorithm>

void GraphicSettingManager::RefreshGraphicSetting() {
    int target = 120;
    if (!BattleContext::KeyBoardMode()) target = std::clamp(target, 60, 90);
    eng::Time::setTargetFrameRate(target);
    eng::logInfo("当前设备的刷新率为：{}", target);
    if (auto variants = eng::Resources::load<eng::ShaderVariantCollection>("ShaderVariants")) variants->warmUp();
}

void GraphicSettingManager::GameFrameAdapt() { GameFrameAdapt(eng::Time::unscaledDeltaTime()); }

void GraphicSettingManager::GameFrameAdapt(float frameSeconds) {
    if (!frameAdaptState) {
        // The partial window is dropped, so frames from before the pause do not count once
        // adaptation resumes.
        frameTotal = 0;
        timeTotal = 0.f;
        return;
    }
    timeTotal += frameSeconds;
    ++frameTotal;
    if (timeTotal < 0.5f) return;
    // For example, 27 frames in 0.5 s give 54 and lower the scale, 30 give 60 and raise it, and 29
    // give 58, which lies between the two limits and leaves it alone.
    const float rate = static_cast<float>(frameTotal) / timeTotal;
    float scale = eng::Renderer::renderScale();
    if (rate < static_cast<float>(minTargetFrameRate)) scale -= 0.1f;
    else if (rate >= static_cast<float>(greatTargetFrameRate)) scale += 0.1f;
    eng::Renderer::setRenderScale(std::clamp(scale, minRenderScale, 1.f));
    frameTotal = 0;
    timeTotal = 0.f;
}

void GraphicSettingManager::SetGraphicItem(GraphicSettingItem item, int level) {
    // Without a profile the level is still applied, just not kept.
    if (PlayerSettings* settings = PlayerSettings::Instance()) settings->SetGraphicItemLevel(item, level);
    switch (item) {
    case GraphicSettingItem::Resolution: SetResolution(level); break;
    case GraphicSettingItem::AntiAliasing: SetAA(level); break;
    case GraphicSettingItem::Bloom: SetBloom(level); break;
    case GraphicSettingItem::Dof: SetDof(level); break;
    }
}

int GraphicSettingManager::GetGraphicItem(GraphicSettingItem item) {
    PlayerSettings* settings = PlayerSettings::Instance();
    return settings ? settings->GetGraphicItemLevel(item) : 0;
}

void GraphicSettingManager::SetResolution(int level) {
    // Level 0 gives a floor of 0.6 and level 1 gives 0.8; level 2 reaches 1, which leaves the
    // adaptation no room to lower the scale. The upper clamp also keeps the floor from passing the
    // ceiling in GameFrameAdapt, as std::clamp requires.
    minRenderScale = std::clamp(0.6f + 0.2f * static_cast<float>(level), 0.f, 1.f);
}

void GraphicSettingManager::SetAA(int level) {
    AntialiasingSetting* aa = AntialiasingSetting::Instance();
    if (!aa) return;
    // ExtremeQuality, Default, ExtremePerformance.
    aa->SetQuality(level == 2 ? 4 : level == 1 ? 2 : 0);
}

void GraphicSettingManager::SetBloom(int level) {
    BattleContext::DispatchGameEvent(GameEventType::ChangeGraphicSettingBloom, EventInfos{level != 0});
}

void GraphicSettingManager::SetDof(int level) {
    BattleContext::DispatchGameEvent(GameEventType::ChangeGraphicSettingDof, EventInfos{level != 0});
}

void GraphicSettingManager::ProcessDeadAvatar(Avatar* avatar) {
    if (!avatar) return;
    if (PointLightObstruction* obstruction = PointLightObstruction::Instance()) obstruction->DisableFor(*avatar);
}
