#include "run/map/RoguelikeMap.h"

#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/object/Template.h"
#include "run/map/RougeLikeMapConfig.h"

ENG_REGISTER_COMPONENT(RoguelikeMap, "RoguelikeMap");

void RoguelikeMap::onEnable() { current = this; }

void RoguelikeMap::onDisable() {
    if (current.get() == this) current.reset();
}

eng::Task RoguelikeMap::InitRoguelikeMap(RLMapConfig config, std::function<void()> callback) {
    m_config = std::move(config);
    currentRoomIndex = 1;
    mapRoomCount = m_config.mapRoomCount;
    auto& values = GlobalValuePropertyConfig::config();
    values.curStandardValueOfHpFactor =
        m_config.mapFloorStandardHPFactor.empty() ? 1.f : m_config.mapFloorStandardHPFactor.front();
    values.curStandardValueOfAttackFactor =
        m_config.mapFloorStandardAttackFactor.empty() ? 1.f : m_config.mapFloorStandardAttackFactor.front();
    if (callback) callback();
    co_return;
}

int RoguelikeMap::curRoomMonsterCount() const { return RougeLikeMapConfig::RoomMonsterCount(m_config, currentRoomIndex); }

int RoguelikeMap::GetRoomRandomMonsterID() const {
    return RougeLikeMapConfig::PickRoomMonster(m_config, currentRoomIndex);
}

glm::vec3 RoguelikeMap::beginPos() const { return transform().position(); }

float RoguelikeMap::beginPosYAngle() const { return 0.f; }
