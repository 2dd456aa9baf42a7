/*
 * Gathers a map's elements when the map is enabled and switches them on or off together, the later
 * steps being left to each element. The battle area measures the player's distance every update,
 * the portal waits for a trigger contact, and both do nothing while elementActive is false. The
 * turret element instead builds a GameElement_Turret and hands it to the BattleManager, so a
 * battle must exist before EnableMapState is called or no turret is made.
 */
#include "run/openmap/VantorLikeGameMap.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/StiffLevel.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/config/AvatarConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "effects/magic/MagicBall_Physic.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/element/GameElement_Turret.h"

#include <string>

ENG_REGISTER_COMPONENT(VantorLikeGameMap, "VantorLikeGameMap");
ENG_REGISTER_COMPONENT(VantorLikeGameMapElement_BattleArea, "VantorLikeGameMapElement_BattleArea");
ENG_REGISTER_COMPONENT(VantorLikeGameMapElement_Portal, "VantorLikeGameMapElement_Portal");
ENG_REGISTER_COMPONENT(VantorLikeGameMapElement_Turret, "VantorLikeGameMapElement_Turret");

namespace {
// An absent key gives an empty Ref instead of an error, so users of the result test it for null,
// as the portal does.
eng::Ref<eng::Object> refOf(const nlohmann::json& fields, eng::TemplateContext& ctx, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? eng::Ref<eng::Object>() : eng::Ref<eng::Object>(ctx.object(*it));
}
} // namespace

// ---- map ----

void VantorLikeGameMap::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    mapBeginPosTrans = refOf(fields, ctx, "mapBeginPosTrans");
}

void VantorLikeGameMap::onEnable() {
    // Emptied first, so that enabling the map a second time does not list its elements twice. The
    // elements are only collected here; EnableMapState activates them.
    m_Element.clear();
    for (auto* e : object()->getComponentsInChildren<VantorLikeGameMapElement>(true)) m_Element.emplace_back(e);
    currentMap = this;
}

void VantorLikeGameMap::EnableMapState() {
    // The list dates from the last onEnable, so each Ref is checked again in case its element has
    // been destroyed since.
    for (auto& e : m_Element)
        if (VantorLikeGameMapElement* element = e.get()) element->OnElementEnable();
}

void VantorLikeGameMap::DisableEnableMapState() {
    for (auto& e : m_Element)
        if (VantorLikeGameMapElement* element = e.get()) element->OnElementDisable();
}

// ---- battle area ----

void VantorLikeGameMapElement_BattleArea::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("monsterConfigList", monsterConfigList);
    f.get("distanceToLoad", distanceToLoad);
    f.get("distanceToShow", distanceToShow);
    // The index matters: update places monsterConfigList[i] at posList[i].
    if (auto it = fields.find("posList"); it != fields.end() && it->is_array())
        for (const auto& ref : *it) posList.emplace_back(ctx.object(ref));
}

void VantorLikeGameMapElement_BattleArea::update() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player || !elementActive) return;
    // The area fires once: switching the element off and on again leaves loadTimes as it is.
    if (loadTimes != 0) return;
    // The bound itself is outside: with the default 20, a player at exactly 20 triggers nothing
    // and one at 19.9 does.
    if (glm::distance(player->position(), transform().position()) >= distanceToLoad) return;
    monsterList.clear();
    for (size_t i = 0; i < monsterConfigList.size(); ++i) {
        // Configs without a position of their own fall back to the area's centre: with three
        // configs and two positions, the third uses the area's own position.
        eng::Object* pos = i < posList.size() ? posList[i].get() : nullptr;
        AddMonster(monsterConfigList[i], pos ? pos->transform().position() : transform().position());
    }
    loadTimes += 1;
}

// ---- portal ----

void VantorLikeGameMapElement_Portal::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    targetPos = refOf(fields, ctx, "targetPos");
}

void VantorLikeGameMapElement_Portal::onTriggerEnter(const eng::Contact& contact) {
    if (!elementActive || !contact.object) return;
    // The contact may be on a child of the agent's object, so the search goes up through the
    // parents. Any avatar agent is moved, not just the player's.
    auto* agent = contact.object->getComponentInParent<KernoAgentSpace::KernoAvatarAgent>();
    eng::Object* target = targetPos.get();
    if (!agent || !target) return;
    const glm::vec3 p = target->transform().position();
    // An agent that has an avatar is moved through it; the agent's own transform is set only when
    // there is none.
    if (Avatar* avatar = agent->m_avatar()) avatar->setPosition(p);
    else agent->transform().setPosition(p);
}

// ---- turret ----

void VantorLikeGameMapElement_Turret::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("baseAttack", baseAttack);
    f.get("force", force);
    f.get("targetMagicBall", targetMagicBall);
    f.get("posOffset", posOffset);
    f.get("fireInterval", fireInterval);
    f.get("toughnessDispel", toughnessDispel);
    f.get("stiffLevel", stiffLevel);
    f.get("ifAuto", ifAuto);
    f.get("triggerDistance", triggerDistance);
}

void VantorLikeGameMapElement_Turret::OnElementEnable() {
    // Set before the battle is looked up, so the element counts as active even when no turret
    // could be built.
    elementActive = true;
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) {
        eng::logError("VantorLikeGameMapElement_Turret: no battle for {}", object()->name());
        return;
    }
    auto turret = std::make_unique<GameElement_Turret>();
    turret->m_go = object();
    // The frame number tells apart turrets built by the same object on different frames: "Trap" on
    // frame 120 gives "Trap120".
    turret->c_Name = object()->name() + std::to_string(BattleTool::Instance().currentFrame);
    turret->curState = SceneObjectState::disable;
    // A trap of no side: its shots hurt the player and the monsters alike.
    turret->SetObjectCamp(Camp::none);
    if (targetMagicBall) {
        // The ball is copied because force is written into it; writing to the loaded one would
        // change this element's own template data.
        turret->targetMagicBall = std::make_shared<MagicBall_Physic>(*targetMagicBall);
        turret->targetMagicBall->force = force;
    }
    turret->posOffset = posOffset;
    turret->fireInterval = fireInterval;
    turret->toughnessDispel = toughnessDispel;
    turret->stiffLevel = static_cast<StiffLevel>(stiffLevel);
    turret->ifAuto = ifAuto;
    turret->triggerDistance = triggerDistance;
    turret->attack = GlobalValuePropertyConfig::config().GetStandardValueOfAttack(baseAttack);
    // Ownership passes to the manager, leaving the local pointer empty, so the turret is enabled
    // through the returned pointer, and only after its fields are filled.
    if (GameElement_Turret* kept = manager->AddSceneObject(std::move(turret))) kept->OnElementEnable();
}
