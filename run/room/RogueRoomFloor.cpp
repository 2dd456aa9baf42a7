/*
 * Runs a floor as a chain of rooms, each step driven by the RoomOver event of a room. IniteFloor
 * announces the floor, sorts the room templates by kind into roomDic and subscribes to the first
 * room. From then on OnRoomOver switches the finished room off, counts it and either asks LoadRoom
 * for the next one or reports the floor as over. LoadRoom subscribes each room it makes, which
 * keeps the chain going, and it finds nothing until IniteRoomData has run.
 */
#include "run/room/RogueRoomFloor.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "run/room/RougeLikeRoom.h"

ENG_REGISTER_COMPONENT(RogueRoomFloor, "RogueRoomFloor");

void RogueRoomFloor::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("roomLevel", roomLevel);
    f.get("roomTotalCount", roomTotalCount);
    if (fields.contains("firstRoom")) firstRoom = ctx.component<RougeLikeRoom>(fields["firstRoom"]);
    f.get("roomDatabase", roomDatabase);
    if (fields.contains("nextRoomFloor")) nextRoomFloor = ctx.component<RogueRoomFloor>(fields["nextRoomFloor"]);
    if (fields.contains("previousRoomFloor")) previousRoomFloor = ctx.component<RogueRoomFloor>(fields["previousRoomFloor"]);
}

void RogueRoomFloor::awake() { BattleTool::Instance().GameProcess = static_cast<float>(roomLevel); }

void RogueRoomFloor::IniteFloor() {
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange, EventInfos{roomLevel, currentRoomIndex});
    // The first room goes in the list so that OnRoomOver, which switches off the last entry, finds
    // it when it ends.
    runtimeRoomList.push_back(firstRoom);
    IniteRoomData();
    if (RougeLikeRoom* room = firstRoom.get())
        room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomOver, EventCallBack(this, &RogueRoomFloor::OnRoomOver));
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
}

void RogueRoomFloor::IniteRoomData() {
    // Cleared so that a repeated call does not enter the templates twice and skew the draw.
    roomDic.clear();
    for (const auto& name : roomDatabase) {
        eng::Object* probe = ResourcesManager::instance().LoadSceneTemplateSynchronous(name);
        if (!probe) continue;
        // The copy serves only to read m_type, so it is switched off at once and destroyed before
        // the next name is loaded.
        probe->setActive(false);
        if (RougeLikeRoom* room = probe->getComponent<RougeLikeRoom>()) roomDic[room->m_type].push_back(name);
        else eng::logError("RogueRoomFloor: no room in->{}", name);
        eng::Object::destroyImmediate(probe);
    }
}

RougeLikeRoom* RogueRoomFloor::LoadRoom(RougeLikeRoomType roomType) {
    auto it = roomDic.find(roomType);
    if (it == roomDic.end() || it->second.empty()) {
        eng::logError("RogueRoomFloor has no room of type->{}", static_cast<int>(roomType));
        return nullptr;
    }
    const auto& list = it->second;
    // With three templates the index drawn is 0 or 1; with two it is 0 each time.
    const int count = static_cast<int>(list.size());
    // The engine's integer range excludes its top: the last entry is never drawn.
    const int a = count > 1 ? BattleTool::rng.range(0, count - 1) : 0;
    eng::Object* copy = ResourcesManager::instance().LoadSceneTemplateSynchronous(list[static_cast<size_t>(a)]);
    if (copy) copy->setParent(object());
    RougeLikeRoom* room = copy ? copy->getComponent<RougeLikeRoom>() : nullptr;
    if (room) room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomOver, EventCallBack(this, &RogueRoomFloor::OnRoomOver));
    return room;
}

void RogueRoomFloor::OnRoomOver(EventInfos& infos) {
    // With roomTotalCount 3, the first finished room gives index 1 and a new room is loaded, the
    // second gives 2 and the method returns after the announcement, and the third gives 3, which
    // dispatches roomFloorOver with the next floor.
    currentRoomIndex += 1;
    if (!runtimeRoomList.empty())
        if (RougeLikeRoom* top = runtimeRoomList.back().get()) top->object()->setActive(false);
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange, EventInfos{roomLevel, currentRoomIndex});
    if (currentRoomIndex + 1 == roomTotalCount) return;
    if (currentRoomIndex > roomTotalCount - 1) {
        m_eventGroup.Dispatch(RogueRoomFloorEvent::roomFloorOver, EventInfos{static_cast<RogueRoomFloor*>(nextRoomFloor.get())});
        return;
    }
    // The finished room chooses what follows: without a kind in infos[0] no further room is
    // loaded.
    const RougeLikeRoomType* type = GetInfo<RougeLikeRoomType>(infos, 0);
    if (!type) return;
    if (RougeLikeRoom* room = LoadRoom(*type)) {
        runtimeRoomList.emplace_back(room);
        eng::logInfo("OnRoomOver->{}", currentRoomIndex);
    }
}
