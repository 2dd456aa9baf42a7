/*
 * Offers an item lying in the world to the player and moves it into the run inventory on confirm.
 * OnStart collects the renderers and subscribes to room changes; OnUpdate compares the player's
 * distance with range to colour the rim and to open or close the one shared popup. The popup calls
 * ConfirmFunc, which leads through InteractiveSuccess to InteractiveOver. That only marks the
 * object for removal; OnDisable takes back the subscription, the prompt and the popup.
 */
#include "run/interactive/InteractiveObject.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/AssetName.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Transform.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/interactive/RunItemLink.h"
#include "core/display/BattleDisplay.h"

#include <cmath>

InteractiveObject* InteractiveObject::CreatInteractiveObject(std::shared_ptr<eng::ConfigAsset> config, float range,
                                                             std::function<bool()> conditionFunc, eng::Object* go) {
    BattleManager* manager = BattleManager::instance.get();
    if (!config || !manager) return nullptr;
    // An object passed in by the caller is used as it is; the model is looked up and loaded only
    // when go is none.
    if (!go) {
        std::string model = RunItemLink::ModelPath(*config);
        if (!model.empty()) go = ResourcesManager::instance().LoadCommonItemTemplateSynchronous(model);
        if (!go) {
            eng::logError("interactive item has no model->{}", config->name());
            return nullptr;
        }
    }
    auto made = std::make_unique<InteractiveObject>();
    InteractiveObject* obj = made.get();
    obj->reward = std::move(config);
    obj->range = range;
    obj->m_go = go;
    obj->c_Name = "InteractiveObject_" + AssetName(*obj->reward);
    go->setName(obj->c_Name);
    if (!manager->AddSceneObject(std::move(made))) return nullptr;
    // obj still points to the object after the move, because the manager owns it now. The
    // condition arrives after OnStart has run, so OnStart must not rely on it.
    obj->interactiveCondition = std::move(conditionFunc);
    return obj;
}

void InteractiveObject::OnStart() {
    SceneObject::OnStart();
    state_Interactive = false;
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleRoomChange,
                                             EventCallBack(this, &InteractiveObject::InteractiveOver));
    // Cleared first, so that a second start does not list the renderers twice.
    matList.clear();
    if (eng::Object* go = m_go.get())
        for (eng::MeshRenderer* r : go->getComponentsInChildren<eng::MeshRenderer>(true)) matList.emplace_back(r);
    ForeachMat([](eng::Material& m) {
        m.enableKeyword("RIM_LIGHT");
        m.setFloat("_RimColorFactor", 4.5f);
        m.setFloat("_RimThreshod", 0.5f);
        m.setFloat("_RimSmooth", 0.5f);
    });
}

void InteractiveObject::ForeachMat(const std::function<void(eng::Material&)>& action) {
    for (auto& r : matList)
        if (eng::MeshRenderer* renderer = r.get())
            if (eng::Material* m = renderer->material()) action(*m);
}

void InteractiveObject::OnUpdate() {
    SceneObject::OnUpdate();
    if (curState == SceneObjectState::needRemove) return;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player) return;
    const bool inRange = glm::distance(BattleTool::Instance().MainAvatarPosition(), position()) <= range;
    const float t = static_cast<float>(eng::Time::time());
    // The sine is mapped from -1..1 to 0..1 and then to 0..5: at t = 0 the factor is 2.5, and one
    // pulse takes 2 pi / 5, about 1.26 seconds.
    const float pulse = (std::sin(5.f * t) * 0.5f + 0.5f) * 5.f;
    const glm::vec4 color = inRange ? inRangeColor : outRangeColor;
    ForeachMat([&](eng::Material& m) {
        m.setFloat("_RimColorFactor", pulse);
        m.setVector("_RimColor", color);
    });
    if (reward)
        if (BattleDisplay* hud = BattleDisplay::Instance()) {
            // Opens on entering the range, or while no item is shown. With A shown, walking into
            // B's range replaces A; leaving A then closes nothing, as s_shown is B. Leaving B
            // instead closes the popup and empties s_shown, so A, still in range, offers itself at
            // its next update.
            if (inRange && (!lastFrameInRange || !s_shown.get())) {
                // An item its condition refuses now is shown without the means to take it.
                const bool takeable = !interactiveCondition || interactiveCondition();
                hud->RefreshWeaponDetial(reward, takeable ? Action(this, &InteractiveObject::ConfirmFunc) : Action());
                s_shown = this;
            }
            if (!inRange && lastFrameInRange && s_shown.get() == this) {
                hud->CloseWeaponDetial();
                s_shown.reset();
            }
        }
    lastFrameInRange = inRange;
}

void InteractiveObject::ConfirmFunc() {
    ForeachMat([](eng::Material& m) { m.disableKeyword("RIM_LIGHT"); });
    // Asked again, because the answer may have changed since the popup was opened.
    if (!interactiveCondition || interactiveCondition()) InteractiveSuccess();
}

void InteractiveObject::InteractiveSuccess() {
    // A custom handler takes over entirely: adding the item, unlocking it and marking the object
    // for removal are then left to it.
    if (onObjectConfirm) {
        onObjectConfirm(this);
        return;
    }
    // Taken once: a second confirm of an object already on its way out does nothing.
    if (curState == SceneObjectState::needRemove) return;
    if (beforeInteractiveObjectConfirm) beforeInteractiveObjectConfirm(this);
    RunItemLink::AddItem(reward);
    EventInfos none;
    InteractiveOver(none);
    WithdrawPrompt();
    if (reward)
        if (auto id = RunItemLink::ItemID(*reward)) PlayerInfoManager::Instance().UnlockNewItem(*id);
}

// Serves both as the room-change callback and as a step of taking the item, so
// OnInteractiveObjectOver runs in either case.
void InteractiveObject::InteractiveOver(EventInfos&) {
    curState = SceneObjectState::needRemove;
    if (OnInteractiveObjectOver) OnInteractiveObjectOver(this);
}

void InteractiveObject::OnDisable() {
    SceneObject::OnDisable();
    // Gone: off the bus too.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleRoomChange,
                                                EventCallBack(this, &InteractiveObject::InteractiveOver));
    WithdrawPrompt();
    // The popup must not keep offering an item that is gone.
    if (s_shown.get() == this) {
        if (BattleDisplay* hud = BattleDisplay::Instance()) hud->CloseWeaponDetial();
        s_shown.reset();
    }
    // Forgotten so that, after a later start, a player already in range counts as just coming in.
    lastFrameInRange = false;
}

void InteractiveObject::WithdrawPrompt() {
    if (BattleManager* manager = BattleManager::instance.get())
        manager->DisableInteractiveInterface(Action(this, &InteractiveObject::ConfirmFunc));
}
