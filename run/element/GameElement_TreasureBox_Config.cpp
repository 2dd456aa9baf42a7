/*
 * Reads a treasure box's settings from its asset and passes them to the boxes made from it. read
 * fills the configuration once, GetInstance asks the standard factory for a box, and CopyFields
 * hands the values over. The three lists go across as shared pointers, while the force, door name
 * and angles are plain copies.
 */
#include "run/element/GameElement_TreasureBox_Config.h"

#include "combat/battle/BattleManager.h"
#include "core/config/ConfigBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "run/element/GameElement_TreasureBox.h"

ENG_REGISTER_CONFIG(GameElement_TreasureBox_Config, "GameElement_TreasureBox_Config");

void GameElement_TreasureBox_Config::read(const eng::Fields& f) {
    GameElementConfig::read(f);
    // Without an array under this key the list keeps what it held; with one it is emptied first,
    // so a second read does not add to the first.
    if (f.has("rewardList") && f.json()["rewardList"].is_array()) {
        rewardList->clear();
        for (auto& entry : f.json()["rewardList"])
            if (auto item = f.configFrom(entry)) rewardList->push_back(std::move(item));
            else eng::logWarning("{}: an item of rewardList is missing", f.owner());
    }
    f.get("rewardBuffList", *rewardBuffList);
    f.get("rewardCount", *rewardCount);
    f.get("rewardForce", rewardForce);
    f.get("doorName", doorName);
    f.get("begineEulerangle", begineEulerangle);
    f.get("endEulerangle", endEulerangle);
    f.get("m_rewardType", m_rewardType);
}

void GameElement_TreasureBox_Config::CopyFields(GameElementBase& element) {
    auto* box = dynamic_cast<GameElement_TreasureBox*>(&element);
    if (!box) return;
    // Shared, not copied: the box sees its configuration's lists as they are.
    box->rewardList = rewardList;
    box->rewardBuffList = rewardBuffList;
    box->rewardCount = rewardCount;
    box->rewardForce = rewardForce;
    box->doorName = doorName;
    box->begineEulerangle = begineEulerangle;
    box->endEulerangle = endEulerangle;
}

void GameElement_TreasureBox_Config::GetInstance(const ElementCallBack& callBack) {
    // callBack is captured by reference, so this lambda must not outlive the caller's function
    // object.
    StandardInstance<GameElement_TreasureBox>([&callBack](GameElementBase* element) {
        if (BattleManager* manager = BattleManager::instance.get())
            if (eng::Object* go = element->m_go.get()) go->setParent(manager->object());
        if (callBack) callBack(element);
    });
}
