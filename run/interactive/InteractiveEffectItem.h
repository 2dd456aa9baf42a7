#pragma once
#include "combat/scene/SceneObject.h"
#include "core/event/EventCallBack.h"

#include <memory>
#include <string>
#include <vector>

class EffectBase;

// A pick-up that works by proximity (health pack, gold coin, soul stone, jade): dormant for
// workDelay seconds of battle time, then it may fly to the player, and within getRange it gives
// its effects, shows its text and calls its owner back. Removed at a room change.
class InteractiveEffectItem : public SceneObject {
public:
    std::vector<std::unique_ptr<EffectBase>> effectList;
    float getRange = 1.f;
    float workDelay = 1.f;
    // Tip shown on pick-up.
    std::string descInfo;
    // Handed to the callback.
    EventInfos runtimeInfo;
    EventCallBack OnInteractiveCallBack;
    bool ifFlyToPlayer = false;

    void OnStart() override;
    void OnUpdate() override;
    void OnInteractive();
    void OnDisable() override;

private:
    void OnRoomChange(EventInfos& infos);
};
