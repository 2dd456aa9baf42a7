/*
 * Takes a map room from its entrance to the walk through an exit. IniteRoom chooses the entrance,
 * places the player, sets up the elements and, a frame later, the camera and the health box, then
 * shows the room. After that m_eventGroup carries control: RoomClear puts down a box, opening it
 * leads through a delay to PayReward, which opens the doors, and RoomPassDoor starts the map's
 * next move. Because IniteRoom empties that group, listeners have to be added after it begins.
 * ReachableRoomFloor is entered there too, before BoxSpot asks it for a place, and left in
 * CloseRoom.
 */
#include "run/room/RougeLikeRoom.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleCamera.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/display/BattleDisplay.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Fields.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/element/GameElementManager.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/element/GameElementConfig.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RougeRoomElement.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "run/space/ReachableRoomFloor.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(RougeLikeRoom, "RougeLikeRoom");

namespace {
using BoxHandler = void (GameElementBase::*)(EventInfos&);
} // namespace

void RougeLikeRoom::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_type", m_type);
    f.get("cameraEularangleRange", cameraEularangleRange);
    // One negative part discards both: (4, -2) becomes (0, 0), which stands for the camera's own
    // framing.
    if (f.get("cameraFraming", cameraFraming) && (cameraFraming.x < 0.f || cameraFraming.y < 0.f)) {
        eng::logError("{}: room {} has a negative camera framing; the camera's own is used", ctx.name, object()->name());
        cameraFraming = glm::vec2(0.f);
    }
    f.get("m_rewardType", m_rewardType);
    std::vector<std::string> doors;
    // The list is replaced only when the field is present. Paths without a door are logged and
    // left out, so it can come out shorter than written, or empty.
    if (f.get("alleywayList", doors)) {
        alleywayList.clear();
        for (auto& path : doors) {
            eng::Object* node = object()->findChild(path);
            auto* door = node ? node->getComponent<RougeRoomElement_Pass>() : nullptr;
            if (!door) {
                eng::logError("{}: room {} has no door at {}", ctx.name, object()->name(), path);
                continue;
            }
            alleywayList.emplace_back(door);
        }
    }
}

eng::Task RougeLikeRoom::IniteRoom(std::function<void()> callback) {
    // The room object is used again, so elements and listeners of its last use go first; otherwise
    // old boxes would still answer this room's events and the two handlers below would be added
    // twice.
    m_element.clear();
    m_eventGroup.ClearEvent();
    eng::Log::info(std::string("房间开始初始化->") + RewardTypeName(m_rewardType, "unknown"));
    m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomPassDoor, EventCallBack(this, &RougeLikeRoom::OnPassTheDoor));
    m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomClear, EventCallBack(this, &RougeLikeRoom::OnRoomClear));

    RoguelikeMap* map = RoguelikeMap::current.get();
    const bool isFirst = map && map->firstRoom.get() == this;
    const bool isBoss = map && map->bossRoom.get() == this;
    // A random reordering of the doors, so that the entrance changes (a shuffle, not a sort
    // with a random comparison).
    alleywayList.erase(std::remove_if(alleywayList.begin(), alleywayList.end(),
                                      [](const eng::Ref<RougeRoomElement_Pass>& d) { return !d; }),
                       alleywayList.end());
    // The first and the boss room keep the order they have, so their entrance is the door already
    // at the front.
    if (!isFirst && !isBoss) BattleTool::Shuffle(alleywayList);
    if (alleywayList.empty()) {
        eng::logError("房间没有门->{}", object()->name());
    } else {
        RougeRoomElement_Pass* entrance = alleywayList.front().get();
        // The door the player comes in by is not an exit: it is switched off and marked with
        // ifRuKou, while the loop below does the opposite for the rest.
        entrance->elementEnable = false;
        entrance->ifRuKou = true;
        beginPosition = entrance->transform().position();
        beginPosYAngle = entrance->transform().eulerAngles().y;
    }
    // The floor the player reaches from the entrance; surveyed once the room stands.
    ReachableRoomFloor::Get().Enter(object(), beginPosition);
    if (BattleManager* manager = BattleManager::instance.get()) {
        auto& sounds = GlobalSoundEffectConfig::config();
        if (isFirst) manager->RefreshPlayerPos(beginPosition, false, sounds.enterNormalProtal, 0.f, nullptr);
        else manager->RefreshPlayerPos(beginPosition, true, sounds.enterBigPortal, 0.f, nullptr);
    }
    for (size_t i = 1; i < alleywayList.size(); ++i) {
        RougeRoomElement_Pass* door = alleywayList[i].get();
        door->elementEnable = true;
        door->ifRuKou = false;
        // The kinds are dealt out in turn, counted from the first exit: with two kinds and exits
        // 1, 2 and 3 the indices are 0, 1, 0. With no kinds the doors keep what they had.
        if (!nextRewardTypeList.empty())
            door->m_RewardType = nextRewardTypeList[(i - 1) % nextRewardTypeList.size()];
    }
    for (RougeRoomElement* element : object()->getComponentsInChildren<RougeRoomElement>(true)) {
        // m_room must be set before the element initialises, since elements report to the room
        // through it. The doors have their flags and reward kinds by now.
        element->m_room = this;
        m_element.emplace_back(element);
        element->InitializeRoomElement();
    }
    {
        auto w = eng::nextFrame();
        co_await w;
    }
    if (BattleManager* manager = BattleManager::instance.get())
        manager->SetCameraEularangle(BattleTool::rng.range(cameraEularangleRange.x, cameraEularangleRange.y));
    if (BattleCamera* camera = BattleCamera::Instance()) camera->SetFraming(cameraFraming.x, cameraFraming.y);
    // Remembered so that onDisable resets the camera only for a room that has changed it.
    m_framed = true;
    // Has to come before OnRoomEnable is dispatched below, as the health box is bound to that
    // event and is not enabled otherwise.
    AddRoomElement();
    // These rooms do not wait for a cleared fight or an opened box; their exits open at once, by
    // the same event PayReward uses.
    if (m_rewardType == RewardType::hp_reward || m_rewardType == RewardType::store_reward)
        m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
    // Runs before this task activates the room and before OnRoomEnable, so the callback cannot
    // rely on either.
    if (callback) callback();
    object()->setActive(true);
    // The room's walls and props stand now, the health box (shown by OnRoomEnable) not yet.
    if (GameElement_TreasureBox* box = m_hpBox.get())
        if (eng::Object* go = box->m_go.get()) go->transform().setPosition(BoxSpot(go->transform().position(), *go));
    m_eventGroup.Dispatch(RougeLikeRoomEvent::OnRoomEnable);
}

void RougeLikeRoom::onDisable() {
    // A room that never got as far as setting the framing must leave the camera alone, or it would
    // undo another room's setting.
    if (!m_framed) return;
    m_framed = false;
    if (BattleCamera* camera = BattleCamera::Instance()) camera->SetFraming(0.f, 0.f);
}

void RougeLikeRoom::CloseRoom() {
    ReachableRoomFloor::Get().Leave(object());
    object()->setActive(false);
    // Reaches the boxes bound to this room: they are disabled, and a cleared room's box is also
    // marked for removal. The listeners remain until the next IniteRoom empties the group.
    m_eventGroup.Dispatch(RougeLikeRoomEvent::OnRoomDisable);
}

// The casts pick the overloads that take EventInfos, which is the form an event listener needs.
// The binding lasts until the group is cleared.
void RougeLikeRoom::BindBox(GameElement_TreasureBox* box) {
    m_eventGroup.AddEvent(RougeLikeRoomEvent::OnRoomEnable,
                          EventCallBack(static_cast<GameElementBase*>(box), static_cast<BoxHandler>(&GameElementBase::OnElementEnable)));
    m_eventGroup.AddEvent(RougeLikeRoomEvent::OnRoomDisable,
                          EventCallBack(static_cast<GameElementBase*>(box), static_cast<BoxHandler>(&GameElementBase::OnElementDisable)));
}

glm::vec3 RougeLikeRoom::BoxSpot(glm::vec3 position, const eng::Object& box) const {
    std::vector<ReachableRoomFloor::KeepClear> keep;
    for (const auto& ref : alleywayList)
        if (RougeRoomElement_Pass* door = ref.get()) {
            // Each door can give two centres, its node and its trigger, because the trigger may
            // sit away from the node. For an unrotated, unscaled door at (10, 0, 0) with a trigger
            // centre of (0, 0, 2), the second is (10, 0, 2); both keep 2.5 clear.
            keep.push_back({door->transform().position(), DoorwayClearance});
            if (auto* trigger = door->object()->getComponent<eng::BoxCollider>())
                keep.push_back({door->transform().transformPoint(trigger->center()), DoorwayClearance});
        }
    // The footprint comes from the box as it stands now, so a box should have its final rotation
    // before this is called.
    if (auto player = ReachableRoomFloor::ClearOfPlayer(ReachableRoomFloor::Footprint(box))) keep.push_back(*player);
    return ReachableRoomFloor::Get().FreeSpot(position, BoxClearance, keep);
}

void RougeLikeRoom::AddRoomElement() {
    // Forgets the box of an earlier use, so that IniteRoom does not move it when this room is no
    // health room.
    m_hpBox.reset();
    if (m_rewardType != RewardType::hp_reward) return;
    auto config = GameElementManager::Instance().GetElementWithType(GameElementType::hpReward, 0);
    if (!config) return;
    config->GetInstance([this](GameElementBase* element) {
        auto* box = dynamic_cast<GameElement_TreasureBox*>(element);
        if (!box) return;
        // The box holds the room through a Ref, so opening it after the room is gone does nothing.
        box->OnBoxOpen = [self = eng::Ref<RougeLikeRoom>(this)](GameElement_TreasureBox* b) {
            if (RougeLikeRoom* room = self.get()) room->AfterGetHpResources(b);
        };
        if (eng::Transform* t = box->transform()) {
            // The centre is only a first place; IniteRoom moves the box with BoxSpot once the room
            // is active.
            t->setPosition(transform().position());
            t->setEulerAngles({0.f, -90.f, 0.f});
        }
        box->OnElementAwake();
        BindBox(box);
        m_hpBox = box;
    });
}

// Without a position in the event the box is aimed at the room's own position.
void RougeLikeRoom::OnRoomClear(EventInfos& infos) {
    const glm::vec3* pos = GetInfo<glm::vec3>(infos, 0);
    AddRoomTreasureBox(
        [self = eng::Ref<RougeLikeRoom>(this)](GameElement_TreasureBox* box) {
            if (RougeLikeRoom* room = self.get()) room->OpenRoomReward(box);
        },
        pos ? *pos : transform().position());
}

void RougeLikeRoom::AddRoomTreasureBox(std::function<void(GameElement_TreasureBox*)> openCallBack, glm::vec3 position) {
    auto config = GameElementManager::Instance().GetElementWithType(GameElementType::reward, 0);
    if (!config) return;
    // Captures by reference and moves openCallBack out, so it relies on GetInstance calling it
    // before returning, and only once.
    config->GetInstance([&](GameElementBase* element) {
        auto* box = dynamic_cast<GameElement_TreasureBox*>(element);
        if (!box) {
            eng::logError("the reward element is no treasure box->{}", config->name());
            return;
        }
        box->OnBoxOpen = std::move(openCallBack);
        if (eng::Object* go = box->m_go.get()) {
            // Turned first: the spot keeps the box's body, as it stands, out of the player's.
            go->transform().setEulerAngles({0.f, -90.f, 0.f});
            go->transform().setPosition(BoxSpot(position, *go));
        }
        box->OnElementAwake();
        BindBox(box);
        // Enabled directly, unlike the health box, because the room's OnRoomEnable has already
        // gone out when a fight is cleared.
        box->OnElementEnable();
        // A second listener beside the disabling one from BindBox: this box belongs to one visit
        // and must not be there when the room is used again.
        m_eventGroup.AddEvent(RougeLikeRoomEvent::OnRoomDisable,
                              EventCallBack::Bind(box, "removeWithRoom", [box](EventInfos&) {
                                  box->curState = SceneObjectState::needRemove;
                              }));
    });
}

void RougeLikeRoom::OpenRoomReward(GameElement_TreasureBox* box) {
    (void)box;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(GlobalSoundEffectConfig::config().boxOpen, PlayerInfoManager::Instance().m_PlayerInfo.effectVolum);
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The delay runs in the battle manager's event group, so without a manager neither the doors
    // open nor the reward is paid.
    manager->delayEventGroup.AddDelayEvent(0.5f, EventCallBack::Bind(this, "roomReward", [this](EventInfos&) { PayReward(); }));
}

void RougeLikeRoom::PayReward() {
    // The doors open for every kind, before the reward is paid. Boss and resource rooms are paid
    // here directly; for the other kinds only OnRewardOpen is sent, with the kind, and its
    // listeners do the rest.
    m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
    switch (m_rewardType) {
    case RewardType::boss_reward: PlayerInfoManager::Instance().AddJade(1); break;
    case RewardType::resource_reward: AddResourcesReward(nullptr); break;
    default:
        if (BattleManager* manager = BattleManager::instance.get())
            manager->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{m_rewardType});
        break;
    }
}

// The upper end is left out: (10, 15) draws 10 to 14, and (10, 10) gives 10.
int RougeLikeRoom::DrawSoulStones(glm::ivec2 range) { return BattleTool::rng.range(range.x, range.y); }

void RougeLikeRoom::AddResourcesReward(GameElement_TreasureBox*) {
    RoguelikeMap* map = RoguelikeMap::current.get();
    // The range belongs to the map's config, so without a current map nothing is paid.
    if (!map) return;
    PlayerInfoManager::Instance().AddSoulStone(DrawSoulStones(map->m_config.soulStoneRange));
}

// Shows the text and removes the box; it changes no health itself. The text needs a player, an
// agent and a display, but the box is destroyed even when one of them is missing.
void RougeLikeRoom::AfterGetHpResources(GameElement_TreasureBox* box) {
    if (Avatar* player = BattleTool::Instance().MainAvatar.get())
        if (auto* agent = player->agent())
            if (BattleDisplay* hud = BattleDisplay::Instance()) {
                // An agent without a health pivot carries the text on its own object.
                eng::Object* anchor = agent->m_HpPivot.get();
                if (!anchor) anchor = agent->object();
                hud->AddTextInfo(anchor, LanguageConfig::instance().GetText("MaxHpUp"), TextInfoType::commonTips, false, 0.6f);
            }
    if (box) box->OnElementDestroy();
}

void RougeLikeRoom::OnPassTheDoor(EventInfos& infos) {
    const RewardType* kind = GetInfo<RewardType>(infos, 0);
    RoguelikeMap* map = RoguelikeMap::current.get();
    if (!kind || !map) return;
    // MoveNext is a task, so it is started in this component's task list; without a reward kind in
    // the event or a current map no move begins.
    tasks().start(map->MoveNext(*kind));
}
