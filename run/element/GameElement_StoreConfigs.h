#pragma once
#include "run/element/GameElementConfig.h"

#include <glm/glm.hpp>
#include <string>

// The weapon store stand's asset ("GameElement_Store_Config"): the page it opens and where it
// puts the player. Made by code it takes the page only; placed by a designer, both.
class GameElement_Store_Config : public GameElementConfig {
public:
    std::string uiPath = "UI_WeaponStore";
    glm::vec3 playerPosOffset{0.f};

    void read(const eng::Fields& f) override;
    GameElementType m_type() const override { return GameElementType::Store; }
    void GetInstance(const ElementCallBack& callBack) override;
    void OnGameElementAwake(eng::Object* go) override;

protected:
    void CopyFields(GameElementBase& element) override;

private:
    bool m_awaking = false;
};

// The magic item stand's asset ("GameElement_MagicCoreStore_Config"); made by code only.
class GameElement_MagicCoreStore_Config : public GameElementConfig {
public:
    GameElementType m_type() const override { return GameElementType::magicStore; }
    void GetInstance(const ElementCallBack& callBack) override;
};

// The capture-only stand's asset ("GameElement_FinalStore_Config").
class GameElement_FinalStore_Config : public GameElementConfig {
public:
    GameElementType m_type() const override { return GameElementType::finalStore; }
    void GetInstance(const ElementCallBack& callBack) override;
    void OnGameElementAwake(eng::Object* go) override;
};
