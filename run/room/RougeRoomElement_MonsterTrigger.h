#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "run/room/RougeRoomElement.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

class Avatar;
class RougeRoomElement_Chest;
namespace eng {
class Object;
}

// A touch-started run of the wave table's waves: each wave shows its portals at shuffled spots
// (the monsters themselves are never made), and when the waves are done its chest opens, or
// the room's reward page when it has none.
//
// Template fields: "battleWaveID", "triggerObjects" and "positionList" (paths of nodes below
// the element), "m_RougeRoomElement_Chest" (a chest of the room), "monsterShowUpEffect".
class RougeRoomElement_MonsterTrigger : public RougeRoomElement {
public:
    int battleWaveID = 0;
    std::vector<eng::Ref<eng::Object>> triggerObjects;
    // Opened when the waves are done; without one the room's reward page opens.
    eng::Ref<RougeRoomElement_Chest> m_RougeRoomElement_Chest;
    std::vector<eng::Ref<eng::Object>> positionList;
    std::string monsterShowUpEffect = "TeShuChuChang";
    int currentWaveMonsterCount = 0;
    int currentWaveDeadMonsterCount = 0;
    int currentWaveIndex = 0;
    int lastFrame = 0;
    std::vector<glm::vec3> runtimeMonsterPos;
    bool triggered = false;
    int waveCount = 0;
    int lastIniteFrame = 0;

    void InitializeRoomElement() override;
    // The first contact by anything starts the waves.
    void OnTouched();
    void WaveStep();
    void OpenReward();
    void OpenMonsterDead(EventInfos& objs);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onTriggerEnter(const eng::Contact& contact) override;

private:
    void Spawn(glm::vec3 at);
    void ShowTriggerObjects(bool on);
    eng::Task FadeOut(eng::Ref<Avatar> avatar);
};
