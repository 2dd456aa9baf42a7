#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "progression/reward/RewardType.h"
#include "run/map/RLMapConfig.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RougeLikeRoom;
namespace eng {
class Texture;
}

// The map in play: the root component of a map template. Scene clearing destroys its object.
class RoguelikeMap : public eng::Component {
public:
    static inline eng::Ref<RoguelikeMap> current;

    // The rooms of the template (fields "firstRoom", "bossRoom", "mapProtoList", "mapStore",
    // "mapReward": references to room nodes of the map template).
    eng::Ref<RougeLikeRoom> firstRoom;
    eng::Ref<RougeLikeRoom> bossRoom;
    std::vector<eng::Ref<RougeLikeRoom>> mapProtoList;
    std::vector<eng::Ref<RougeLikeRoom>> mapStore;
    std::vector<eng::Ref<RougeLikeRoom>> mapReward;
    // Door looks by kind, as effect names: entry 0 the closed look, entry k + 1 the open look of
    // kind k (the last entry serves every higher kind).
    std::vector<std::string> doorEffect;
    // Door pictures by kind, each read when a door of that kind first asks for it (and kept,
    // also none for a picture that does not load, until the map goes).
    std::map<RewardType, std::shared_ptr<eng::Texture>> doorSpriteList;
    RewardType firstRoomRewardType = RewardType::buffReward01;
    eng::Ref<RougeLikeRoom> currentRoom;
    // Not used.
    eng::Ref<RougeLikeRoom> nextRoom;

    RLMapConfig m_config;
    int mapRoomCount = 0;
    // 1 for the first room up to mapRoomCount for the boss room.
    int currentRoomIndex = 1;

    // Starts a visit of the map with its table row, then calls back.
    eng::Task InitRoguelikeMap(RLMapConfig config, std::function<void()> callback);

    RLMapConfig config() const { return m_config; }
    const std::vector<int>& monsterConfig() const { return m_config.mapMonsterIDList; }
    const std::vector<int>& bossList() const { return m_config.bossList; }
    // The monsters of the current room and the weighted pick of one of them.
    int curRoomMonsterCount() const;
    int GetRoomRandomMonsterID() const;
    // The current room's start pose (its entrance; the yaw in degrees).
    glm::vec3 beginPos() const;
    float beginPosYAngle() const;
    // The door picture of a kind, none when it has none.
    std::shared_ptr<eng::Texture> GetDoorSprite(RewardType key);
    // The player passed a door of the current room (a task of that room). From the door until
    // the next room has been on screen the battle stands still (HoldBattleUntilShown).
    eng::Task MoveNext(RewardType nextRewardType);
    // Locks the battle until a frame has ended after the one in which the entered room came
    // into play (*shownFrame, the engine frame; negative until then), then unlocks it: the
    // room's fight clock (its portal delays, the monsters' walks) starts only once the room
    // has been drawn, however long the frames between take. A battle locked already is left
    // as it is. The hold goes with the map, and what destroys a map (a map entry, the way home)
    // locks the battle itself and hands the next one over unlocked.
    eng::Task HoldBattleUntilShown(std::shared_ptr<const int64_t> shownFrame);
    // The room object for a kind, avoiding the same room twice in a row for one kind.
    RougeLikeRoom* OpenRandomRoom(RewardType type);
    // The rooms that a door of the current room offering that kind may lead to (none past the
    // boss room).
    std::vector<RougeLikeRoom*> RoomsBehind(RewardType type) const;
    // The kinds the doors of room offer at the current room index.
    std::vector<RewardType> GetRoomPassReward(RougeLikeRoom* room);
    // Does nothing.
    void SetRoomPassReward(RougeLikeRoom* room) { (void)room; }
    // Calls action for each prototype room.
    void ForeachProto(const std::function<void(RougeLikeRoom*)>& action) const;
    // The row's factors of the current room (the last entry past the list's end; 1 for none).
    float curStandardHPFactor() const;
    float curStandardAttackFactor() const;
    // Sends the title "name[k/n]".
    void UpdateRoomTitle();
    // The kinds 0 to 5, reshuffled for every normal room.
    std::vector<RewardType> commonRewardTypeList;
    RewardType lastRewardType = RewardType::commonRewardCount;
    int lastIndex = -1;

    // mapRoomCount / 2 - 1; not read.
    int weaponRoomIndex = 0;
    // Forgets the door pictures read before (they are read as doors ask), then a frame.
    eng::Task LoadMapTextureRes();
    void OnLanguageChange(EventInfos& infos);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
