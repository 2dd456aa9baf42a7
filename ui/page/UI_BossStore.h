#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/page/UI_EventReceiver.h"

#include <cstdint>

namespace eng::ui {
class Text;
}

// The boss store (template "UI_BossStore"): currency trades, a potion, one level of a random
// blessing and the boss bounty; results go to the record lines. Any accepted press locks
// every offer for 0.5 s of real time.
// Template fields: "textItem0" … "textItem5", "killBossRewardPrice", "hpBottlePrice",
// "upGradeBuffPrice" ({"$ref"} texts); buttons call BuySoulStone, SoulStoneBuyCoin,
// JadeBuyCoin, BuyHpAgentia, Upgrade and KillBoss.
class UI_BossStore : public UI_EventReceiver {
public:
    eng::Ref<eng::ui::Text> textItem0, textItem1, textItem2, textItem3, textItem4, textItem5;
    eng::Ref<eng::ui::Text> killBossRewardPrice, hpBottlePrice, upGradeBuffPrice;
    bool buttonState = true;
    int upgradeTimes = 0;

    static constexpr double kPressLock = 0.5;

    void BuySoulStone();
    void SoulStoneBuyCoin();
    void JadeBuyCoin();
    void BuyHpAgentia();
    void Upgrade();
    void KillBoss();
    // Upgrade track 0 to 4 of the forwarder's tag, paid as on the upgrade page.
    void OnPointerUp(EventInfos objs) override;
    // A bounty is waiting for a boss kill (its stake is in the profile, BossBounty).
    bool BountyRunning() const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // False when the press lock holds; else it starts the lock.
    bool TakePress();
    static eng::Task PressLock(eng::Ref<UI_BossStore> page);
    void Refuse(const char* textId);
    uint64_t m_lockTask = 0;
};
