/*
 * Lends the player one behaviour per item and times its reuse in battle frames. Initialize copies
 * the settings, OnPushInStorehouse turns the model into a behaviour object, and Use refuses until
 * that object exists. The item owns the behaviour throughout, so both remaking and destroying it
 * first end the loan.
 */
#include "progression/item/SItem_Magic.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "progression/item/SItem_MagicConfig.h"
#include "progression/inventory/BagSlot.h"

#include <algorithm>

void SItem_Magic::Initialize(std::shared_ptr<SItem_MagicConfig> config) {
    m_config = config;
    LoadTexts();
    if (!config) return;
    playerAttackModel = config->playerAttackModel;
    excuteCD = config->excuteCD;
}

SItem_Magic::SItem_Magic() = default;
SItem_Magic::~SItem_Magic() { m_lent.TakeBack(m_BattleBehavior.get()); }

void SItem_Magic::OnPushInStorehouse() {
    // The loan ends before the assignment below destroys the old object; otherwise the avatar
    // could keep a pointer to it.
    m_lent.TakeBack(m_BattleBehavior.get());
    m_BattleBehavior = playerAttackModel ? playerAttackModel->Instantiate<BattleBehavior>(0)
                                         : nullptr;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (m_BattleBehavior && player) {
        EventInfos objs{player};
        m_BattleBehavior->OnBehaviorInitialize(objs);
    }
}

bool SItem_Magic::Use() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player || !m_BattleBehavior || currentCD() > 0.f) return false;
    lastExcuteTime = BattleTool::Instance().currentFrame;
    // lastExcuteTime starts at 0, so without this flag an item never used would seem to have been
    // used at frame 0.
    m_used = true;
    m_lent.LentTo(player);
    player->DoInterruptBehavior(m_BattleBehavior.get(), glm::vec2(0.f), 0.f);
    return true;
}

void SItem_Magic::ItemApply(bool) { Use(); }

void SItem_Magic::OnBagItemUpdate(BagSlot* item) {
    if (item) item->SetMaskFillAmount(currentCDRate());
}

float SItem_Magic::currentCD() const {
    if (!m_used) return -1.f;
    // With excuteCD 0.5 and 0.2 seconds of frames elapsed, 0.3 is left and currentCDRate gives
    // 0.6.
    const float elapsed = BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - lastExcuteTime);
    return std::max(-1.f, excuteCD - elapsed);
}

float SItem_Magic::currentCDRate() const {
    const float cd = currentCD();
    if (excuteCD <= 0.02f || cd <= 0.f) return 0.f;
    return cd / excuteCD;
}
