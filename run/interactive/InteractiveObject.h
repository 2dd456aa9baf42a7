#pragma once
#include "combat/scene/SceneObject.h"
#include "core/event/EventCallBack.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class ConfigAsset;
class Material;
class MeshRenderer;
} // namespace eng

// An inventory item (in practice a weapon) lying in the world with a pulsing rim light. The
// player in range is offered it in the weapon detail popup; confirming takes it into the run
// inventory, unlocks it in the profile and removes the object. Removed at a room change. Of
// items whose ranges meet, the popup shows the one the player came into last.
class InteractiveObject : public SceneObject {
public:
    using ObjectAction = std::function<void(InteractiveObject*)>;

    std::shared_ptr<eng::ConfigAsset> reward;
    float range = 0.f;
    // May the item be taken now (none = always).
    std::function<bool()> interactiveCondition;
    ObjectAction OnInteractiveObjectOver;
    ObjectAction beforeInteractiveObjectConfirm;
    // When set, replaces the whole taking step.
    ObjectAction onObjectConfirm;
    // Every mesh renderer under the object, in order (each with its own material).
    std::vector<eng::Ref<eng::MeshRenderer>> matList;
    bool state_Interactive = false;
    static inline const glm::vec4 outRangeColor{0.7924528f, 0.6544951f, 0.2f, 1.f};
    static inline const glm::vec4 inRangeColor{0.f, 1.f, 1.f, 1.f};
    bool lastFrameInRange = false;

    // The item on go, or on a new instance of the item's model template when go is none;
    // handed over to the battle (its start runs at once), then given the condition. None
    // without a battle.
    static InteractiveObject* CreatInteractiveObject(std::shared_ptr<eng::ConfigAsset> config, float range,
                                                     std::function<bool()> conditionFunc, eng::Object* go);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    // The popup's confirm: the rim goes off; the item is taken when the condition allows.
    void ConfirmFunc();
    void InteractiveSuccess();
    void InteractiveOver(EventInfos& infos);
    void ForeachMat(const std::function<void(eng::Material&)>& action);

private:
    void WithdrawPrompt();
    // The item the popup shows now (there is one popup): only it closes the popup when the
    // player leaves it, and while it shows none an item in range offers itself.
    static inline eng::Ref<InteractiveObject> s_shown;
};
