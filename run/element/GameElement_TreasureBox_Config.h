#pragma once
#include "run/element/GameElementConfig.h"
#include "run/element/GameElement_TreasureBox.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

// The asset of a treasure box ("GameElement_TreasureBox_Config"): the items it drops, the
// effects it gives the player, and the index key it is filed under.
class GameElement_TreasureBox_Config : public GameElementConfig {
public:
    // Inventory item assets dropped on opening, rewardCount[i] copies of entry i. The boxes
    // share these lists.
    std::shared_ptr<GameElement_TreasureBox::ItemList> rewardList = std::make_shared<GameElement_TreasureBox::ItemList>();
    std::shared_ptr<GameElement_TreasureBox::EffectList> rewardBuffList =
        std::make_shared<GameElement_TreasureBox::EffectList>();
    std::shared_ptr<std::vector<int>> rewardCount = std::make_shared<std::vector<int>>();
    float rewardForce = 1.f;
    std::string doorName;
    glm::vec3 begineEulerangle{0.f};
    glm::vec3 endEulerangle{0.f};
    GameElementType m_rewardType = GameElementType::reward;

    void read(const eng::Fields& f) override;
    GameElementType m_type() const override { return m_rewardType; }
    // The standard factory; the box goes under the battle manager before the callback.
    void GetInstance(const ElementCallBack& callBack) override;

protected:
    void CopyFields(GameElementBase& element) override;
};
