#pragma once
#include "engine/object/Ref.h"
#include "run/room/RougeRoomElement.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class Avatar;
class GameElement_TreasureBox;
namespace eng {
class Object;
}

// The boss room's fight: one boss from the map's list in the middle of its area with the first
// minion wave, a further wave each time the boss's hit points first fall to a threshold, and on
// the boss's death everything it brought is killed, the room is cleared and the fight time is
// announced and kept as a record.
//
// Template fields: "m_bounds", "monsterShowUpEffect", "runtimeMonsterPos" (paths of the minion
// spot nodes below the element; at least as many as the largest wave).
class RougeRoomElement_BossGroup : public RougeRoomElement {
public:
    RoomBounds m_bounds;
    std::string monsterShowUpEffect = "TeShuChuChang";
    std::vector<eng::Ref<eng::Object>> runtimeMonsterPos;
    std::vector<std::vector<int>> waveMonsterList;
    std::vector<eng::Ref<Avatar>> avaliableMonster;
    // Hit-point thresholds, descending; threshold i sends wave i + 1.
    std::vector<float> waveProcess;
    // The lowest hit-point fraction of the boss seen so far.
    float bossProcess = 1.f;
    float lastTriggerProcess = 1.f;
    int beginFrame = 0;
    int endFrame = 0;
    int waveCount = 0;
    int lastIniteFrame = 0;
    eng::Ref<Avatar> m_boss;

    void InitializeRoomElement() override;
    // The portal, then after 0.5 s of battle time the avatar.
    void AddMonster(glm::vec3 position, int monster, std::function<void(Avatar*)> callback);
    void AddMonster(int monsterID, glm::vec3 position, std::function<void(Avatar*)> callback);
    void AddWaveMonster(int index);
    void OnBossHpChange(EventInfos& infos);
    void OpenMonsterDead(EventInfos& infos);
    void KillAll();
    // Not called in the run: the group's own reward (doors, then a box paying one jade).
    void OpenReward();
    void AddResourcesReward(GameElement_TreasureBox* box);

    // The n - 1 thresholds 1 - k / n of n waves.
    static std::vector<float> WaveThresholds(int n);
    // A new lowest hit-point fraction h: the wave to send (at most one per change), or -1.
    int StepThresholds(float h);
    // "m:ss.mmm", milliseconds rounded half to even and carried.
    static std::string FormatSeconds(float totalSeconds);
    // Index of the boss drawn from a list of count: 0 .. count - 2 (the only one of one).
    static int DrawBossIndex(int count);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;
};
