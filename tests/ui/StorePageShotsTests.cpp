#include "combat/avatar/GameAvatarValueConfig.h"
#include "PageFixtures.h"
#include "core/language/LanguageConfig.h"
#include "engine/app/App.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/BattleSetup.h"
#include "ui/battle/SceneAvatarUIInfo.h"
#include "ui/battle/ScreenClearance.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "progression/reward/RewardType.h"
#include "run/element/StorePages.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/UI_WeaponDetial.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventReceiver.h"
#include "ui/page/UI_Guide.h"
#include "ui/page/UI_Setting.h"
#include "ui/page/UI_ItemStore.h"
#include "ui/page/UI_ItemSwitch.h"
#include "ui/page/UI_WeaponSelect.h"
#include "ui/page/UI_WeaponStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Every reward and store page drawn over a blurred still of the training ground, in a
// (hidden) window. Set GAME_SHOTS_DIR to a folder to keep a screenshot of each.
class StorePageShotsTest : public TrainingGroundWindowFixture {
protected:
    void SetUp() override {
        // Drawn small unless screenshots are kept: the software renderer of a headless run
        // spends its time on pixels, and nothing here reads them.
        const bool shots = std::getenv("GAME_SHOTS_DIR") != nullptr;
        SetUpWindow(shots ? 1280 : 480, shots ? 720 : 270, "Store pages", [] {
            if (const char* lang = std::getenv("GAME_SHOTS_LANGUAGE"))
                LanguageConfig::instance().curLanguage = static_cast<LanguageConfig::LanguageType>(std::atoi(lang));
            BattleTool::rng.seed(11);
        });
        if (HasFatalFailure()) return;
        hud = ui->m_BattleUIManager.get();
        ASSERT_TRUE(hud);
        auto& info = PlayerInfoManager::Instance().m_PlayerInfo;
        info.m_soulStone = 240;
        info.m_goldCoin = 320;
        info.m_jade = 3;
    }
    // Frames until the page shows, and a few more for its layout.
    bool settle(UI_EventReceiver* page) {
        for (int i = 0; i < 20 && !(page && page->object()->activeInHierarchy()); ++i) frames(1, kDt);
        frames(4, kDt);
        return page && page->object()->activeInHierarchy();
    }
    static bool blurred(UI_EventReceiver* page) {
        eng::ui::RawImage* bg = page ? page->m_bg.get() : nullptr;
        return bg && bg->texture() != nullptr;
    }
    // A stand's page over a capture, as the stand opens it.
    UI_EventReceiver* openStand(const std::string& name) {
        UI_EventReceiver* page = nullptr;
        StorePages* pages = StorePages::Instance();
        pages->RequestBlurCapture([&](std::shared_ptr<eng::Texture> capture) {
            page = dynamic_cast<UI_EventReceiver*>(pages->LoadStorePage(name, nullptr));
            pages->ShowStorePage(page, std::move(capture));
        });
        for (int i = 0; i < 20 && !page; ++i) frames(1, kDt);
        return page;
    }

    // No two of the display's parts cover the same spot, each as it is drawn (a text by its
    // lines): the player's panel, the buff bar, the room title, the boss bar, the hit counter,
    // the key help, the weapon's hints, the top buttons, the counters and the two slots.
    void expectPartsApart(Avatar* boss, const std::string& when, std::initializer_list<const char*> drawn) {
        std::vector<std::pair<std::string, ScreenClearance::Box>> parts;
        auto add = [&](const std::string& name, eng::Object* o) {
            if (auto box = ScreenClearance::DrawnBox(o)) parts.emplace_back(name, *box);
        };
        eng::Object* root = hud->object();
        for (const char* name : {"PlayerPanel", "BuffBar", "RoomTitle", "HitCount", "GameButtonTips", "SettingsButton",
                                 "PlayerPageButton", "Gold", "SoulStone", "Jade", "Potion", "BackupWeapon"}) {
            eng::Object* o = root->findDescendant(name);
            ASSERT_TRUE(o) << name;
            add(name, o);
        }
        SceneAvatarUIInfo* bar = hud->AvatarBar(boss);
        ASSERT_TRUE(bar);
        add("the boss bar", bar->object());
        UI_Guide* guide = ui->Page<UI_Guide>();
        ASSERT_TRUE(guide);
        for (const GuideInfo& tip : guide->m_SSwordGuideInfo) add("a weapon hint", tip.guideTipsItem.get());
        // Each of these draws something now.
        for (const char* name : drawn)
            EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; })) << name << " " << when;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.overlaps(parts[j].second)) << parts[i].first << " over " << parts[j].first << " " << when;
    }

    BattleUIManager* hud = nullptr;
};
} // namespace

TEST_F(StorePageShotsTest, EveryPageOpensOverABlurredStillOfTheGame) {
    manager->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{RewardType::weapon_reward});
    ASSERT_TRUE(settle(hud->m_UI_WeaponSelect.get()));
    EXPECT_TRUE(blurred(hud->m_UI_WeaponSelect.get()));
    shot("stores-weapon-reward.png");
    hud->m_UI_WeaponSelect->OnDisableUI({});

    manager->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{RewardType::buffReward01});
    ASSERT_TRUE(settle(hud->attackModelReward.get()));
    EXPECT_TRUE(blurred(hud->attackModelReward.get()));
    shot("stores-blessing-reward.png");
    hud->attackModelReward->object()->setActive(false);

    for (const char* name : {"UI_WeaponStore", "UI_BossStore", "UI_GlobalLevel"}) {
        UI_EventReceiver* page = openStand(name);
        ASSERT_TRUE(settle(page)) << name;
        EXPECT_TRUE(blurred(page)) << name;
        // The weapon store shows a weapon with an effect, the longest detail.
        if (auto* store = dynamic_cast<UI_WeaponStore*>(page)) {
            store->SelectItem(1);
            frames(2, kDt);
        }
        shot(std::string("stores-") + name + ".png");
        page->OnClickClose();
        frames(2, kDt);
    }

    std::vector<StoreItemInfo> lines;
    for (const auto& w : RewardSystem::Instance().GetWeaponList()) lines.push_back({w, 1, w->itemPrice});
    StorePages::Instance()->OpenStoreList(lines, nullptr, [](StorehouseItemConfig* c) {
        return std::vector<std::string>{c->GetDescName(), c->GetDescInfo(), std::to_string(c->itemPrice) + "G"};
    });
    ASSERT_TRUE(settle(hud->m_UI_ItemStore.get()));
    shot("stores-item-list.png");
    hud->CloseStorePage();

    hud->RefreshWeaponDetial(RewardSystem::Instance().GetWeaponItemConfig(30200), Action([] {}));
    frames(4, kDt);
    ASSERT_TRUE(hud->m_UI_WeaponDetial && hud->m_UI_WeaponDetial->object()->activeInHierarchy());
    shot("stores-weapon-pickup.png");
}

// The display in a boss fight: the boss bar, a running hit counter, the key help and the
// weapon's hints open, none over another; then the key help folded (the hints with it), still
// apart.
TEST_F(StorePageShotsTest, TheDisplayInABossFightKeepsItsPartsApart) {
    auto boss = testing_support::addAvatar(manager, Camp::Enemy, {0, 0, 4}, "Boss");
    boss->m_property->m_AvatarType = AvatarType::boss;
    frames(2, kDt);
    ASSERT_TRUE(hud->AvatarBar(boss.get()));
    manager->curHitCount = 12;
    hud->m_hitCountTrans->setActive(true);
    hud->SetHitCountProcess(0.6f);
    if (hud->roomTips) hud->roomTips->setText(LanguageConfig::instance().GetText("MapName_GoblinWoods") + "[6/6]");
    ui->OpenPage("UI_Guide", false, false, EventInfos{std::string("m_SSwordGuideInfo")});
    frames(40, kDt);
    expectPartsApart(boss.get(), "with the key help open",
                     {"PlayerPanel", "RoomTitle", "HitCount", "GameButtonTips", "the boss bar", "a weapon hint"});
    shot("hud-boss-fight-a.png");
    hud->SwitchGameButtonTips();
    frames(40, kDt);
    expectPartsApart(boss.get(), "with the key help folded", {"PlayerPanel", "RoomTitle", "GameButtonTips", "the boss bar"});
    shot("hud-boss-fight-b.png");

    // The tutorial's pages over the fight.
    ui->OpenSettingPage(true, 5);
    frames(6, kDt);
    for (int i = 1; i <= 5; ++i) {
        shot("settings-tutorial-" + std::to_string(i) + ".png");
        ui->m_settingPage->ToNextTutorial();
        frames(2, kDt);
    }
    ui->m_settingPage->OnClickClose();
    ui->OpenUI_MainPage();
    frames(6, kDt);
    shot("main-page.png");
}
