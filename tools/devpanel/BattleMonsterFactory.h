#pragma once
#include "combat/battle/BattleWaveInfo.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <queue>
#include <vector>

namespace eng {
class Object;
}

// A debug spawner of a developer scene: a rectangle on the ground that, the first time the main
// avatar stands strictly inside it, spawns the first wave, then each next wave once every monster
// of the last one died. "BossRush" (and EnableFactory, ResetInfo) re-arms it.
class BattleMonsterFactory : public eng::Component {
public:
    struct Bounds {
        glm::vec3 center{0.f};
        glm::vec3 size{0.f};
    };

    std::vector<BattleWaveInfo> waveList;
    std::vector<eng::Ref<eng::Object>> posList;
    // Relative to the component's position; only x and z are tested.
    Bounds m_bounds;
    glm::vec4 colorState{0.f};
    int currentDeadMonsterCount = 0;
    int currentWaveIndex = 0;
    bool ifTriggered = false;
    std::queue<int> monsterQueue;

    void EnableFactory(EventInfos& infos);
    void ResetInfo(EventInfos& infos);
    void BossRush();
    void AddMonster(int waveIndex);
    void OnMonsterDead(EventInfos& infos);
    // The area test of one frame (the frame call runs it).
    void UpdateArea();
    // Strictly inside the area, on x and z.
    bool Inside(const glm::vec3& pos) const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override { UpdateArea(); }

private:
    void DrawArea();
    int m_gui = 0;
    int m_gizmo = 0;
};
