#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "run/element/GameElementBase.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class ColliderObjectAgent;
class EffectBaseConfig;
namespace eng {
class ConfigAsset;
class MeshRenderer;
} // namespace eng

// The chest placed where a room was cleared (and the health chest). Its rim light fades out
// over treasureboxOpenDelay seconds; then the player's touch opens it once: its opening logic
// runs, its items drop, its effects go to the player and the owner's callback pays the rest.
class GameElement_TreasureBox : public GameElementBase {
public:
    using ItemList = std::vector<std::shared_ptr<eng::ConfigAsset>>;
    using EffectList = std::vector<std::shared_ptr<EffectBaseConfig>>;
    // The configuration's own lists, shared with it (none: empty).
    std::shared_ptr<ItemList> rewardList;
    std::shared_ptr<EffectList> rewardBuffList;
    std::shared_ptr<std::vector<int>> rewardCount;
    std::string doorName;
    glm::vec3 begineEulerangle{0.f};
    glm::vec3 endEulerangle{0.f};
    float rewardForce = 1.f;
    std::function<void(GameElement_TreasureBox*)> OnBoxOpen;
    // The fade is over.
    bool openEnable = false;
    bool ifOpen = false;
    eng::Ref<ColliderObjectAgent> m_agent;

    // Shown where its owner put it, it comes to rest on the ground under it (a spot taken where a
    // monster fell in the air, or a grid room's spot above its floor, would leave it hanging over
    // the player's head).
    GameElement_TreasureBox() { landWhenShown = true; }

    void OnStart() override;
    // Contact relay handler (collision enter and stay): [avatar agent, contact].
    void OnAvatarEnter(EventInfos& objs);
    // The prompt's confirm: opens as a touch does, for any camp.
    void ConfirmFunc();
    void OpenTheDoor();

    // Steps "_RimThreshod" from begin to end in 0.1 s steps of real time over duration seconds
    // (the keyword "RIM_LIGHT" on meanwhile), then a frame later switches it off and calls fadeOver.
    static eng::Task DoRimFade(float begin, float end, float duration, std::vector<eng::Ref<eng::MeshRenderer>> renderers,
                               std::function<void()> fadeOver);

private:
    void TryOpen();
};
