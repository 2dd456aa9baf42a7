#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

// The older tutorial arena ("DefaultMap/FirstBattleRoom"): fixed monsters at their spots, then
// a monster from a list at the portal every addMonsterInterval seconds; the player's death leads
// home. The run does not enter it (the first battle is map 1000); scene clearing destroys its
// object.
class RoguelikeFirstBattleRoom : public eng::Component {
public:
    static inline eng::Ref<RoguelikeFirstBattleRoom> curRogueFirstBattleRoom;

    eng::Ref<eng::Object> beginTrans;
    // Radians.
    float camerYAngle = 3.1415925f;
    float addMonsterInterval = 5.f;
    eng::Ref<eng::Object> portalTrans;
    std::vector<eng::Ref<eng::Object>> fixedPosition;
    std::vector<int> fixedMonsterID;
    std::vector<int> randomMonsterID;
    int bossID = 0;
    float playerDeadDelay = 1.f;
    int lastAddMonsterFrame = 0;
    bool enableAutoAdd = false;

    // Sends the title, makes the room, and a frame later sets it up, places the player, calls
    // back and, with a player, starts the fight.
    static eng::Task EnterPlayerRoom(std::function<void(RoguelikeFirstBattleRoom*)> callback);

    void IniteFixedMonster();
    void AddMonster(int monsterID, glm::vec3 pos);
    void OnPlayerDead(EventInfos& infos);
    void OnNPCDead(EventInfos& infos) { (void)infos; }
    glm::vec3 BeginPos() const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
    void onDestroy() override;

private:
    void OnDeadDelayOver(EventInfos& infos);
};
