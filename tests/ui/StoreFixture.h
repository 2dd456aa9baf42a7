#pragma once
#include "DisplayFixture.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/ui/PointerEvent.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "run/element/StorePages.h"
#include "ui/page/UI_EventAgent.h"

#include <algorithm>
#include <memory>
#include <string>

// The shipped battle display and store pages, an English table, sound (so that what is played
// can be asked), a player with the game's own weapons and a profile with no money.
class StoreFixture : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_TRUE(startSound());
        LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::English;
        for (const char* page : {"UI_WeaponStore", "UI_BossStore", "UI_GlobalLevel"}) packs->shippedPage(page);
        player = admit(Camp::player, AvatarType::normal, "player");
        setMoney(0, 0, 0);
    }

    static PlayerInfoManager& profile() { return PlayerInfoManager::Instance(); }
    static void setMoney(int gold, int soul, int jade) {
        auto& info = profile().m_PlayerInfo;
        info.m_goldCoin = gold;
        info.m_soulStone = soul;
        info.m_jade = jade;
    }
    struct Money {
        int gold, soul, jade;
        bool operator==(const Money&) const = default;
    };
    static Money money() { return {profile().goldCoin(), profile().soulStone(), profile().jadeCount()}; }

    // The weapon of the reward pool with that id.
    static std::shared_ptr<SItem_WeaponConfig> weapon(int id) { return RewardSystem::Instance().GetWeaponItemConfig(id); }
    // Takes the weapon into the run inventory, which equips it.
    static SItem_Weapon* equip(int id) {
        StorehouseItemBase* made = nullptr;
        StorehouseManager::Instance().AddItem(weapon(id), false, [&made](StorehouseItemBase* item) { made = item; });
        return static_cast<SItem_Weapon*>(made);
    }

    // Sounds asked for from now on.
    void listen() {
        if (AudioManager* audio = AudioManager::Instance()) audio->audioCilpDic.clear();
    }
    static bool played(const std::string& clip) {
        AudioManager* audio = AudioManager::Instance();
        return audio && audio->audioCilpDic.count(clip) > 0;
    }
    static const GlobalSoundEffectConfig& sounds() { return GlobalSoundEffectConfig::config(); }
    bool recorded(const std::string& textId) const {
        const std::string line = LanguageConfig::instance().GetText(textId);
        return std::any_of(hud->gameTextInfoDic.begin(), hud->gameTextInfoDic.end(),
                           [&](const auto& l) { return l.first == line; });
    }

    // A page of the store stands, loaded and opened as a stand opens it.
    template <typename T>
    T* openStorePage(const std::string& name) {
        StorePages* pages = StorePages::Instance();
        if (!pages) return nullptr;
        eng::Component* page = pages->LoadStorePage(name, nullptr);
        pages->ShowStorePage(page, nullptr);
        return dynamic_cast<T*>(page);
    }
    // A press released on a control tagged info of the page.
    void press(UI_EventReceiver* page, const std::string& info) {
        eng::Object* o = eng::Object::create("Control");
        auto* agent = o->addComponent<UI_EventAgent>();
        agent->m_receiver = page;
        agent->information = info;
        eng::ui::PointerEvent e;
        agent->onPointerUp(e);
        eng::Object::destroyImmediate(o);
    }

    eng::Ref<Avatar> player;
};
