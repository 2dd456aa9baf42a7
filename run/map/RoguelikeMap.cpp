/*
 * Runs one visit to a battle map as a numbered sequence of rooms. InitRoguelikeMap keeps a copy of
 * the table row, prepares room 1 and waits until it is in; from then on MoveNext closes the room
 * left, chooses the next and brings it in while the battle is held. currentRoomIndex counts from 1
 * to mapRoomCount and decides the rewards offered, the monsters and the strength factors. The last
 * room is the boss room and the one before it the store, whatever door was taken. InitRoguelikeMap
 * has to come first, as the room methods read the row and the index it sets.
 */
#include "run/map/RoguelikeMap.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/display/GamePages.h"
#include "core/resource/ResourcesManager.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/resource/PackAsset.h"
#include "progression/reward/RewardSystem.h"
#include "core/input/ExternalInput.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RoomTitle.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(RoguelikeMap, "RoguelikeMap");

void RoguelikeMap::onEnable() {
    // RoguelikeLauncher reads current after loading to learn whether a map really came in.
    current = this;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &RoguelikeMap::OnLanguageChange));
}

void RoguelikeMap::onDisable() {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &RoguelikeMap::OnLanguageChange));
    // Only its own entry is cleared: if another map was enabled before this one is disabled,
    // current already points at that one and must stay.
    if (current.get() == this) current.reset();
}

void RoguelikeMap::OnLanguageChange(EventInfos&) { UpdateRoomTitle(); }

eng::Task RoguelikeMap::InitRoguelikeMap(RLMapConfig config, std::function<void()> callback) {
    m_config = std::move(config);
    currentRoom = firstRoom;
    // The reward kind, the index, the room count and the list of common kinds must all be set
    // before GetRoomPassReward runs below, which reads them to choose the offers of room 1.
    if (RougeLikeRoom* first = firstRoom.get()) first->m_rewardType = firstRoomRewardType;
    currentRoomIndex = 1;
    auto& values = GlobalValuePropertyConfig::config();
    // The shared values take the factors of the first room, and 1 where the row has none, so
    // strengths stay unscaled. Factors for later rooms come from curStandardHPFactor and
    // curStandardAttackFactor.
    values.curStandardValueOfHpFactor =
        m_config.mapFloorStandardHPFactor.empty() ? 1.f : m_config.mapFloorStandardHPFactor.front();
    values.curStandardValueOfAttackFactor =
        m_config.mapFloorStandardAttackFactor.empty() ? 1.f : m_config.mapFloorStandardAttackFactor.front();
    mapRoomCount = m_config.mapRoomCount;
    weaponRoomIndex = mapRoomCount / 2 - 1;
    commonRewardTypeList.clear();
    for (int i = 0; i <= 5; ++i) commonRewardTypeList.push_back(static_cast<RewardType>(i));
    if (RougeLikeRoom* first = firstRoom.get()) first->nextRewardTypeList = GetRoomPassReward(first);

    {
        eng::Task textures = LoadMapTextureRes();
        co_await textures;
    }
    RougeLikeRoom* room = currentRoom.get();
    if (!room) {
        // A template without a first room has nothing to play: the entry waits, as with a
        // missing template.
        eng::logError("RoguelikeMap: {} has no first room", m_config.mapPrefabPath);
        co_return;
    }
    auto inited = std::make_shared<bool>(false);
    // The room is built by a task of the map, and this coroutine looks at the flag once a frame.
    // The title and the room event follow only when the room is in, and the callback comes last.
    tasks().start(room->IniteRoom([inited] { *inited = true; }));
    while (!*inited) {
        auto w = eng::nextFrame();
        co_await w;
    }
    UpdateRoomTitle();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange);
    if (callback) callback();
}

eng::Task RoguelikeMap::LoadMapTextureRes() {
    // The pictures are read as the doors ask for them (GetDoorSprite).
    doorSpriteList.clear();
    co_await eng::nextFrame();
}

int RoguelikeMap::curRoomMonsterCount() const { return RougeLikeMapConfig::RoomMonsterCount(m_config, currentRoomIndex); }

int RoguelikeMap::GetRoomRandomMonsterID() const {
    return RougeLikeMapConfig::PickRoomMonster(m_config, currentRoomIndex);
}

std::shared_ptr<eng::Texture> RoguelikeMap::GetDoorSprite(RewardType key) {
    // An empty entry counts as found as well, so a picture that failed once gives null from then
    // on and is not read again until LoadMapTextureRes clears the list.
    if (auto it = doorSpriteList.find(key); it != doorSpriteList.end()) return it->second;
    RewardSystem& rewards = RewardSystem::Instance();
    const std::pair<RewardType, const std::string*> paths[] = {
        {RewardType::hp_reward, &rewards.hpRewardTexPath},
        {RewardType::resource_reward, &rewards.resourcesRewardTexPath},
        {RewardType::buffReward01, &rewards.buff1TexPath},
        {RewardType::buffReward02, &rewards.buff2TexPath},
        {RewardType::buffReward03, &rewards.buff3TexPath},
        {RewardType::buffReward04, &rewards.buff4TexPath},
        {RewardType::store_reward, &rewards.storeRewardTexPath},
        {RewardType::weapon_reward, &rewards.weaponRewardTexPath},
        {RewardType::boss_reward, &rewards.bossRewardTexPath},
    };
    // The entry is made before the picture is read. If the kind has no path, or the file is
    // missing or does not decode, it stays null, and that null is what the cache remembers.
    std::shared_ptr<eng::Texture>& sprite = doorSpriteList[key];
    for (const auto& [kind, path] : paths) {
        if (kind != key) continue;
        auto asset = ResourcesManager::instance().LoadTexture2DSynchronous(*path, ".png");
        auto bytes = asset ? asset->bytes() : nullptr;
        if (!bytes) break;
        std::string why;
        if (auto img = eng::Image::decode(*bytes, &why)) sprite = eng::Texture::fromImage(std::move(*img), *path);
        else eng::logError("RoguelikeMap: the door picture {} does not decode ({})", *path, why);
        break;
    }
    return sprite;
}

void RoguelikeMap::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    auto room = [&ctx](const nlohmann::json& ref) { return eng::Ref<RougeLikeRoom>(ctx.component<RougeLikeRoom>(ref)); };
    auto rooms = [&](const char* key, std::vector<eng::Ref<RougeLikeRoom>>& out) {
        // A missing key or one that is not an array leaves the list as it was. In an array,
        // references that lead to no room are dropped, so the lists start without null entries.
        auto it = fields.find(key);
        if (it == fields.end() || !it->is_array()) return;
        out.clear();
        for (auto& ref : *it)
            if (RougeLikeRoom* r = ctx.component<RougeLikeRoom>(ref)) out.emplace_back(r);
    };
    if (auto it = fields.find("firstRoom"); it != fields.end()) firstRoom = room(*it);
    if (auto it = fields.find("bossRoom"); it != fields.end()) bossRoom = room(*it);
    rooms("mapProtoList", mapProtoList);
    rooms("mapStore", mapStore);
    rooms("mapReward", mapReward);
    eng::Fields f(fields, ctx.name);
    f.get("doorEffect", doorEffect);
    f.get("firstRoomRewardType", firstRoomRewardType);
}

std::vector<RewardType> RoguelikeMap::GetRoomPassReward(RougeLikeRoom* room) {
    const int n = mapRoomCount, k = currentRoomIndex;
    // The fixed rooms come first. In a map of 10 rooms, room 8 offers the store, room 9 the boss
    // and room 10 the first room's reward kind. These agree with MoveNext, which picks rooms 9 and
    // 10 by their number.
    if (k + 1 == n) return {RewardType::boss_reward};
    if (k == n) return {firstRoomRewardType};
    if (k + 2 == n) return {RewardType::store_reward};
    if (commonRewardTypeList.empty())
        for (int i = 0; i <= 5; ++i) commonRewardTypeList.push_back(static_cast<RewardType>(i));
    BattleTool::Shuffle(commonRewardTypeList);
    // Small and other rewards alternate: after a room with a health or resource reward only the
    // other kinds are offered, and after any other room only those two. The shuffle above puts
    // what is left in random order.
    const bool small = room && (room->m_rewardType == RewardType::hp_reward ||
                                room->m_rewardType == RewardType::resource_reward);
    std::vector<RewardType> out;
    for (RewardType t : commonRewardTypeList) {
        const bool isSmall = t == RewardType::hp_reward || t == RewardType::resource_reward;
        if (isSmall != small) out.push_back(t);
    }
    return out;
}

namespace {
// The list a kind other than the boss's draws its rooms from.
template <class Map>
auto& listFor(Map& map, RewardType type) {
    // Map is a template parameter so that the const RoomsBehind gets a const list and
    // OpenRandomRoom one it can reorder. The boss kind would fall through to mapProtoList, so both
    // callers deal with it first.
    if (type == RewardType::store_reward) return map.mapStore;
    if (type == RewardType::hp_reward || type == RewardType::commonRewardCount) return map.mapReward;
    return map.mapProtoList;
}
} // namespace

std::vector<RougeLikeRoom*> RoguelikeMap::RoomsBehind(RewardType type) const {
    // As MoveNext draws the next room.
    const int next = currentRoomIndex + 1;
    if (next > mapRoomCount) return {};
    if (next == mapRoomCount) return {bossRoom.get()};
    if (next == mapRoomCount - 1) return {mapStore.empty() ? nullptr : mapStore.front().get()};
    std::vector<RougeLikeRoom*> out;
    if (type == RewardType::boss_reward) out.push_back(bossRoom.get());
    else
        for (const auto& room : listFor(*this, type)) out.push_back(room.get());
    std::erase(out, nullptr);
    return out;
}

RougeLikeRoom* RoguelikeMap::OpenRandomRoom(RewardType type) {
    if (type == RewardType::boss_reward) return bossRoom.get();
    auto* list = &listFor(*this, type);
    if (list->empty()) {
        eng::logError("RoguelikeMap: no room for kind {}", static_cast<int>(type));
        return nullptr;
    }
    eng::Random& rng = BattleTool::rng;
    int a = rng.range(static_cast<int>(list->size()));
    // The same kind drew the same place again. The rotate moves that room to the front and shifts
    // those before it back by one, and a second draw follows: with A, B, C and last index 2 the
    // list becomes C, A, B. The room can still come up once more, but less often: with three rooms
    // in one case of nine instead of one of three. A list with a single room repeats it.
    if (type == lastRewardType && a == lastIndex) {
        std::rotate(list->begin(), list->begin() + lastIndex, list->begin() + lastIndex + 1);
        a = rng.range(static_cast<int>(list->size()));
    }
    lastRewardType = type;
    lastIndex = a;
    RougeLikeRoom* room = (*list)[static_cast<size_t>(a)].get();
    // The draw marks the room with its kind, because one list can serve several kinds and the room
    // itself does not know for which it was chosen.
    if (room) room->m_rewardType = type;
    return room;
}

void RoguelikeMap::UpdateRoomTitle() {
    // For a map named Cave, its third room of ten gives "Cave[3/10]".
    SendRoomTitle(LanguageConfig::instance().GetText(m_config.mapName) + "[" + std::to_string(currentRoomIndex) + "/" +
                  std::to_string(mapRoomCount) + "]");
}

eng::Task RoguelikeMap::MoveNext(RewardType nextRewardType) {
    RougeLikeRoom* old = currentRoom.get();
    // The last room has been passed. With a following map the request goes to the launcher, which
    // closes the area and clears the scenes, so this room is not closed here; input stays off
    // until the new map has loaded.
    if (currentRoomIndex >= mapRoomCount) {
        if (m_config.nextRoomid != 0) {
            ExternalInput::Instance().enable = false;
            BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap,
                                                             EventInfos{m_config.nextRoomid});
            co_return;
        }
        // The run is won: the page closes the room again and the map goes when it is left.
        if (GamePages* pages = GamePages::Instance())
            pages->OpenGameOverPage(true, [self = eng::Ref<RoguelikeMap>(this)] {
                RoguelikeMap* map = self.get();
                if (!map) return;
                if (RougeLikeRoom* room = map->currentRoom.get()) room->CloseRoom();
                eng::Object::destroy(map->object());
            });
        if (old) old->CloseRoom();
        co_return;
    }
    // Counted up before the choice, so the comparisons below and GetRoomPassReward already speak
    // of the room being entered.
    currentRoomIndex += 1;
    if (old) old->CloseRoom();
    RougeLikeRoom* next = nullptr;
    if (currentRoomIndex == mapRoomCount) next = bossRoom.get();
    else if (currentRoomIndex == mapRoomCount - 1) next = mapStore.empty() ? nullptr : mapStore.front().get();
    else next = OpenRandomRoom(nextRewardType);
    if (!next) {
        eng::logError("RoguelikeMap: no room {} of {}", currentRoomIndex, mapRoomCount);
        co_return;
    }
    currentRoom = next;
    // Set for the boss and store rooms too, which do not pass through OpenRandomRoom. It must come
    // before GetRoomPassReward, which reads the kind to choose the next offers.
    next->m_rewardType = nextRewardType;
    next->nextRewardTypeList = GetRoomPassReward(next);
    // The frame the room came in; it outlives this task, which dies with the room it closed.
    auto shown = std::make_shared<int64_t>(-1);
    // Started before the room's own task, so the battle is held before the room begins to build.
    // Both run on the map's tasks and go on when the closed room takes this coroutine with it.
    tasks().start(HoldBattleUntilShown(shown));
    tasks().start(next->IniteRoom([shown] { *shown = eng::Time::frameCount(); }));
    UpdateRoomTitle();
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleRoomChange);
    while (*shown < 0) {
        auto w = eng::nextFrame();
        co_await w;
    }
}

eng::Task RoguelikeMap::HoldBattleUntilShown(std::shared_ptr<const int64_t> shownFrame) {
    eng::Ref<BattleBase> battle = BattleTool::Instance().m_battle;
    // A battle that is already locked was locked by someone else, for instance at the player's
    // death. It is left alone, since the unlock at the end would lift that lock too early.
    if (!battle || battle->ifLocked) co_return;
    battle->ifLocked = true;
    // The room comes into play in a frame's tasks and is drawn at that frame's end; the battle
    // steps of the next frame would count the time of that drawing, so it goes on only in the
    // tasks of the frame after it.
    while (*shownFrame < 0 || eng::Time::frameCount() <= *shownFrame) {
        auto w = eng::nextFrame();
        co_await w;
    }
    if (BattleBase* b = battle.get()) b->ifLocked = false;
}

glm::vec3 RoguelikeMap::beginPos() const {
    RougeLikeRoom* room = currentRoom.get();
    // Without a room the map's own position serves, so a caller gets a usable point in any case.
    return room ? room->beginPosition : transform().position();
}

float RoguelikeMap::beginPosYAngle() const {
    RougeLikeRoom* room = currentRoom.get();
    return room ? room->beginPosYAngle : 0.f;
}

void RoguelikeMap::ForeachProto(const std::function<void(RougeLikeRoom*)>& action) const {
    if (!action) return;
    for (const auto& room : mapProtoList)
        if (RougeLikeRoom* r = room.get()) action(r);
}

namespace {
float roomFactor(const std::vector<float>& factors, int roomIndex) {
    if (factors.empty()) return 1.f;
    // Rooms count from 1 and entries from 0, and the last entry holds for all rooms beyond the
    // list: with factors 1, 1.5 and 2, room 2 gets 1.5 and room 5 gets 2. An index of 0, before
    // the map is set up, gives the first entry.
    const int i = std::clamp(roomIndex - 1, 0, static_cast<int>(factors.size()) - 1);
    return factors[static_cast<size_t>(i)];
}
} // namespace

float RoguelikeMap::curStandardHPFactor() const { return roomFactor(m_config.mapFloorStandardHPFactor, currentRoomIndex); }

float RoguelikeMap::curStandardAttackFactor() const {
    return roomFactor(m_config.mapFloorStandardAttackFactor, currentRoomIndex);
}
