/*
 * Opens a box once at the player's touch and gives out its drops and buffs. OnStart wires the
 * collider and starts a rim fade, whose end sets openEnable. TryOpen checks that flag and ifOpen,
 * then OpenTheDoor runs the object's logic, spawns the rewards, buffs the player and notifies
 * OnBoxOpen last. Without a battle manager the fade is skipped and the box is ready at once.
 */
#include "run/element/GameElement_TreasureBox.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/scene/SceneObjectAgent.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Transform.h"
#include "run/interactive/RunItemLink.h"

void GameElement_TreasureBox::OnStart() {
    GameElementBase::OnStart();
    openEnable = false;
    ifOpen = false;
    eng::Object* go = m_go.get();
    if (!go) return;
    auto* relay = go->getComponent<ColliderObjectAgent>();
    if (!relay) relay = go->addComponent<ColliderObjectAgent>();
    m_agent = relay;
    // A relay the template brought along is taken over too, so that every box can be opened.
    relay->RefreshAgent([this, relay] {
        relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionEnter, EventCallBack(this, &GameElement_TreasureBox::OnAvatarEnter));
        // Staying in contact counts as well: a player already touching the box when the fade ends
        // causes no new enter event.
        relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionStay, EventCallBack(this, &GameElement_TreasureBox::OnAvatarEnter));
    });

    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    // Weak references, because renderers can be destroyed while the fade is still running.
    for (eng::MeshRenderer* r : go->getComponentsInChildren<eng::MeshRenderer>(true)) renderers.emplace_back(r);
    eng::Ref<GameElement_TreasureBox> self(this);
    auto fadeOver = [self] {
        if (GameElement_TreasureBox* box = self.get()) box->openEnable = true;
    };
    float delay = GlobalValuePropertyConfig::config().treasureboxOpenDelay;
    if (BattleManager* manager = BattleManager::instance.get())
        manager->tasks().start(DoRimFade(0.5f, 0.f, delay, std::move(renderers), fadeOver));
    else
        fadeOver();
}

eng::Task GameElement_TreasureBox::DoRimFade(float begin, float end, float duration,
                                             std::vector<eng::Ref<eng::MeshRenderer>> renderers,
                                             std::function<void()> fadeOver) {
    auto forEach = [&renderers](const std::function<void(eng::Material&)>& fn) {
        for (auto& r : renderers)
            if (eng::MeshRenderer* renderer = r.get())
                if (eng::Material* m = renderer->material()) fn(*m);
    };
    // Steps about every 0.1 s of real time, so one second from 0.5 to 0 takes around ten steps and
    // passes 0.25 halfway. Equal ends skip the loop.
    for (eng::Elapsed t(eng::Elapsed::Real); begin != end && !t.over(duration);) {
        const float cur = begin + (end - begin) * t.fraction(duration);
        forEach([cur](eng::Material& m) {
            m.enableKeyword("RIM_LIGHT");
            m.setFloat("_RimThreshod", cur);
        });
        auto w = eng::realSeconds(0.1);
        co_await w;
    }
    {
        // This wait happens even when the loop did not run, so a zero duration still puts a frame
        // before fadeOver.
        auto w = eng::nextFrame();
        co_await w;
    }
    // The loop need not write the exact end value; switching the keyword off is what finishes the
    // fade.
    forEach([](eng::Material& m) { m.disableKeyword("RIM_LIGHT"); });
    if (fadeOver) fadeOver();
}

void GameElement_TreasureBox::OnAvatarEnter(EventInfos& objs) {
    if (PlayerToucher(objs)) TryOpen();
}

void GameElement_TreasureBox::ConfirmFunc() { TryOpen(); }

void GameElement_TreasureBox::TryOpen() {
    if (ifOpen || !openEnable) return;
    // Both flags change before the door opens, so a contact reported during the opening is turned
    // away.
    openEnable = false;
    ifOpen = true;
    OpenTheDoor();
}

void GameElement_TreasureBox::OpenTheDoor() {
    eng::Object* go = m_go.get();
    if (go)
        if (auto* logic = go->getComponent<SceneObjectAgent>()) logic->ExecuteLogic();
    const glm::vec3 dropAt = position() + glm::vec3(0.f, 1.f, 0.f);
    // Static empties let the references below bind to something that outlives the call when a list
    // is missing.
    static const ItemList noItems;
    static const EffectList noEffects;
    static const std::vector<int> noCounts;
    const ItemList& items = rewardList ? *rewardList : noItems;
    const std::vector<int>& counts = rewardCount ? *rewardCount : noCounts;
    for (size_t i = 0; i < items.size(); ++i) {
        // An item without a count drops once and is logged. Three items with counts {2, 0} give
        // two copies of the first, none of the second and one of the third.
        int copies = 1;
        if (i < counts.size()) copies = counts[i];
        else eng::logError("treasure box has no count for reward->{}->{}", c_Name, i);
        for (int n = 0; n < copies; ++n) RunItemLink::InstanceReward(items[i], dropAt, rewardForce, 0.3f);
    }
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    for (auto& config : rewardBuffList ? *rewardBuffList : noEffects) {
        // Without a player the buffs are skipped, but the drops above have already been made.
        if (!config || !player) continue;
        if (auto effect = config->GetEffectInstance()) {
            effect->IniteProcessData(player);
            player->AddEffect(std::move(effect));
        }
    }
    // Comes last, so the listener sees a box marked open with its rewards already given out.
    if (OnBoxOpen) OnBoxOpen(this);
}
