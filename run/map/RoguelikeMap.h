#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "run/map/RLMapConfig.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

// The map in play: the root component of a map template. Scene clearing destroys its object.
class RoguelikeMap : public eng::Component {
public:
    static inline eng::Ref<RoguelikeMap> current;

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

protected:
    void onEnable() override;
    void onDisable() override;
};
