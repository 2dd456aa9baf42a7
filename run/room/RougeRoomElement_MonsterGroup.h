#pragma once
#include "engine/base/Random.h"
#include "engine/object/Ref.h"
#include "run/room/RougeRoomElement.h"

#include <glm/glm.hpp>
#include <vector>

class Avatar;

// A spawn area of a room ("m_bounds": {"center": [x, y, z] relative to the element, "size":
// [x, y, z]}).
struct RoomBounds {
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
};
bool readValue(const nlohmann::json& v, RoomBounds& out);

// The fight of a normal room: the room's monsters drawn from the map's weights come in small
// batches at free spots of its area, each behind a portal; deaths are refilled up to
// perfectMonsterCount, drop coins, health and now and then a weapon, and the last death reports
// the room cleared.
class RougeRoomElement_MonsterGroup : public RougeRoomElement {
public:
    RoomBounds m_bounds;
    std::string monsterShowUpEffect = "TeShuChuChang";
    int perfectMonsterCount = 3;
    std::vector<glm::vec3> runtimeMonsterPos;
    std::vector<int> waveMonsterList;
    int totalMonsterCount = 0;
    int deadMonsterCount = 0;
    // Index in waveMonsterList of the last monster whose spawn began; -1 for none.
    int monsterIndex = -1;
    // Monsters on the field (counted when the avatar is made).
    int currentMonsterCount = 0;
    std::vector<eng::Ref<Avatar>> avaliableMonster;
    bool hadClear = false;
    int totalDropWeaponCount = 2;
    int curDropWeaponCount = 0;
    int waveCount = 0;
    int lastIniteFrame = 0;
    // The group's own random source: every draw of the group, re-seeded from the battle frame
    // after a weapon drop (the battle's shared source is left alone).
    eng::Random rng;

    void InitializeRoomElement() override;
    void InitializeWaveMonster();
    void UpdatePosArray(int targetPosCount);
    // Portal first, the avatar after monsterPortalDelay seconds of battle time.
    void AddMonster(glm::vec3 position, int monster, float hostileValue);
    void AddMonster(int monsterID, glm::vec3 position, float hostileValue);
    void OpenMonsterDead(EventInfos& infos);
    std::vector<int> GetRandomMonsterList() { return {}; }

    // How many come after a death: min(max(1, perfect - current), total - index - 1); 0 when
    // nothing is left to spawn or the field is full.
    static int RefillCount(int perfect, int current, int total, int index);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;

private:
    void SpawnBatch(int n, bool first);
    void Drop(Avatar* dead);
    // A monster is out (fallen, or never made): the next ones come, or the room is clear at `at`.
    void AfterMonsterGone(glm::vec3 at);
    void ReportClear(glm::vec3 at);
};
