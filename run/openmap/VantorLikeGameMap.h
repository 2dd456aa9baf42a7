#pragma once
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class AvatarConfig;
class Avatar;
class GameElement_Turret;
class MagicBall_Physic;
enum class StiffLevel;
class VantorLikeGameMapElement;

// One open map: registers itself and its elements when enabled.
class VantorLikeGameMap : public eng::Component {
public:
    // The map most recently enabled.
    static inline eng::Ref<VantorLikeGameMap> currentMap;
    eng::Ref<eng::Object> mapBeginPosTrans;
    std::vector<eng::Ref<VantorLikeGameMapElement>> m_Element;

    void EnableMapState();
    void DisableEnableMapState();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};

// Base of the open map's elements.
class VantorLikeGameMapElement : public eng::Component {
public:
    eng::Ref<VantorLikeGameMap> m_map;
    bool elementActive = false;

    virtual void OnElementEnable() { elementActive = true; }
    virtual void OnElementDisable() { elementActive = false; }
};

// A battle area that would bring its monsters when the player comes near; it brings none yet.
class VantorLikeGameMapElement_BattleArea : public VantorLikeGameMapElement {
public:
    std::vector<std::shared_ptr<AvatarConfig>> monsterConfigList;
    std::vector<eng::Ref<eng::Object>> posList;
    float distanceToLoad = 20.f;
    float distanceToShow = 10.f;
    int loadTimes = 0;
    bool ifLoadOver = false;
    std::vector<eng::Ref<Avatar>> monsterList;

    void AddMonster(const std::shared_ptr<AvatarConfig>& config, glm::vec3 position) { (void)config; (void)position; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};

// A portal: an avatar walking in moves to targetPos.
class VantorLikeGameMapElement_Portal : public VantorLikeGameMapElement {
public:
    eng::Ref<eng::Object> targetPos;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void onTriggerEnter(const eng::Contact& contact) override;
};

// A turret built on its own object each time the element is enabled.
class VantorLikeGameMapElement_Turret : public VantorLikeGameMapElement {
public:
    int baseAttack = 25;
    float force = 2.f;
    std::shared_ptr<MagicBall_Physic> targetMagicBall;
    glm::vec3 posOffset{0.f};
    float fireInterval = 2.f;
    int toughnessDispel = 5;
    int stiffLevel = 1;
    bool ifAuto = false;
    float triggerDistance = 30.f;

    void OnElementEnable() override;
    void OnElementDisable() override { elementActive = false; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
