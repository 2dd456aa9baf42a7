/*
 * Opens the character sheet over a player avatar and checks what its texts, tabs and weapon cards
 * show, and that input and monsters are held while it is open. SetUp prepares the page, the UI
 * manager and the main avatar, so a test can set its values and then call open(). The avatar's
 * properties, the weapons in the storehouse or the language are changed before the page opens, so
 * the expectations cover what opening fills in. The language, storehouse and battle state are
 * reached through shared instances, not owned by the fixture.
 */
#include "PageFixtures.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/language/LanguageConfig.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "ui/common/PageTools.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_Player.h"

#include <memory>
#include <string>

namespace {
// The shipped character sheet over a player avatar.
class PlayerPageTest : public ShippedPagesFixture {
protected:
    void SetUp() override {
        SetUpPages({"UI_Player"});
        pages = UIManager::Create();
        // The callback runs inside the call itself and gets no texture, so a page that asks for a
        // capture is not left waiting for a camera frame.
        UIManager::captureService = [](std::function<void(std::shared_ptr<eng::Texture>)> done) { done(nullptr); };
        manager = makeManager();
        player = addAvatar(manager, Camp::player, glm::vec3(0.f), "Avatar_Player");
        // MainAvatar is handed the bare pointer; the Ref in player holds the avatar for the length
        // of the test.
        BattleTool::Instance().MainAvatar = player.get();
    }
    // Opening again after a close gives back the same page object, so pointers into its object
    // tree taken earlier stay usable.
    UI_Player* open() {
        pages->OpenPage("UI_Player", true, nullptr, false, {});
        return pages->Page<UI_Player>();
    }
    // The path must exist under the card and carry a Text, since both lookups are followed without
    // a check.
    static std::string text(eng::Object* card, const char* path) {
        return card->findChild(path)->getComponent<eng::ui::Text>()->text();
    }

    UIManager* pages = nullptr;
    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player;
};
} // namespace

TEST_F(PlayerPageTest, CriticalValuesArePercentsRoundedHalfToEven) {
    AvatarProperty& p = *player->m_property;
    p.critsFactorPhysics(0.5f);
    p.critsProbabilityPhysics(0.125f);
    p.critsProbabilityMagic(0.375f);
    p.critsFactorMagic(1.25f);
    p.PhysicalStrength = 62.5f;
    UI_Player* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->critsFactorPhysicsText->text(), "150%");
    EXPECT_EQ(page->critsProbabilityPhysicsText->text(), "12%");
    EXPECT_EQ(page->critsProbabilityMagicText->text(), "38%");
    EXPECT_EQ(page->critsFactorMagicText->text(), "225%");
    EXPECT_EQ(page->tiliText->text(), "62.5");
    // The sheet's hp text is held to the maximum, not to the current hp.
    EXPECT_EQ(page->hpText->text(), std::to_string(p.MaxHp));
}

TEST_F(PlayerPageTest, TheNoticeShowsWithoutBuffsAndTheMissingBackupWeaponReadsUnknown) {
    auto config = std::make_shared<SItem_WeaponConfig>();
    config->desc_Info = "SItem_Weapon_30001";
    // One entry is enough, as the new weapon reads as level 1 and its card shows that first value.
    config->baseAttackInLevel = {20};
    auto weapon = std::make_shared<SItem_Weapon>();
    weapon->m_weaponConfig = config;
    StorehouseManager::Instance().currentWeapon = weapon;
    StorehouseManager::Instance().backupWeapon = nullptr;

    UI_Player* page = open();
    EXPECT_TRUE(page->noBuffMask->activeSelf());
    EXPECT_TRUE(page->buffPage->activeSelf());
    // The notice belongs to the buff tab, so it has to go together with buffPage and come back
    // with it below.
    page->ChangeToWeaponPage();
    EXPECT_FALSE(page->noBuffMask->activeSelf());
    EXPECT_FALSE(page->buffPage->activeSelf());
    eng::Object* first = page->weaponPage->findChild("Weapon01");
    eng::Object* second = page->weaponPage->findChild("Weapon02");
    EXPECT_EQ(text(first, "weaponName"), "Lv:1 Wanderer's sword");
    EXPECT_EQ(text(first, "weaponValue"), "20");
    EXPECT_EQ(text(first, "weaponType"), "Straight sword");
    EXPECT_EQ(text(second, "weaponValue"), "???");
    EXPECT_EQ(text(second, "weaponName"), "");
    auto* picture = second->findChild("WeaponPic/UserPicture")->getComponent<eng::ui::Image>();
    EXPECT_EQ(picture->sprite(), nullptr);
    // Having no sprite does not pass alone: the picture must also be fully transparent, so an
    // empty slot leaves nothing visible.
    EXPECT_EQ(picture->color.a, 0.f);
    page->ChangeToBuffPage();
    EXPECT_TRUE(page->noBuffMask->activeSelf());
}

// The two tab labels stand apart in every language the page opens in: each inside its own tab,
// with a clear gap, and large enough to read (at least 24 pixels on the 1920 x 1080 screen).
TEST_F(PlayerPageTest, TheTabLabelsStandApartInEveryLanguage) {
    LanguageConfig& lang = LanguageConfig::instance();
    lang.LoadLanguageTable();
    UI_Player* page = open();
    ASSERT_NE(page, nullptr);
    eng::Object* buff = page->object()->findChild("Panel/Tabs/BuffTab");
    eng::Object* weapon = page->object()->findChild("Panel/Tabs/WeaponTab");
    ASSERT_TRUE(buff && weapon);
    for (auto type : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                      LanguageConfig::LanguageType::Russian}) {
        // The language is switched with the page closed (Escape closes it before the settings open).
        page->OnClickClose();
        lang.ChangeLanguage(type);
        // It must be the same page object, because buff and weapon were looked up once, before the
        // loop.
        ASSERT_EQ(open(), page);
        auto* left = buff->findChild("Label")->getComponent<eng::ui::Text>();
        auto* right = weapon->findChild("Label")->getComponent<eng::ui::Text>();
        const float leftCentre = buff->getComponent<eng::ui::RectTransform>()->anchoredPosition.x;
        const float rightCentre = weapon->getComponent<eng::ui::RectTransform>()->anchoredPosition.x;
        const float tabWidth = buff->getComponent<eng::ui::RectTransform>()->sizeDelta.x;
        // The edges are reckoned from the tab centres, with each label centred in its tab. With
        // centres at -100 and 100 and labels 120 and 130 wide, the edges are -40 and 35 and the
        // gap is 75.
        const float leftEdge = leftCentre + left->preferredWidth() / 2.f;
        const float rightEdge = rightCentre - right->preferredWidth() / 2.f;
        EXPECT_GE(rightEdge - leftEdge, 12.f) << "language " << static_cast<int>(type) << ": "
                                              << left->text() << " / " << right->text();
        EXPECT_LE(left->preferredWidth(), tabWidth) << left->text();
        EXPECT_LE(right->preferredWidth(), tabWidth) << right->text();
        glm::vec2 c[4];
        buff->getComponent<eng::ui::RectTransform>()->screenCorners(c);
        // The tab's height on screen over its height in layout units gives pixels per unit: 60
        // pixels for 40 units is 1.5, so a font size of 16 just reaches 24.
        const float screenPerUnit = (c[1].y - c[0].y) / buff->getComponent<eng::ui::RectTransform>()->size().y;
        EXPECT_GE(static_cast<float>(left->fontSize()) * screenPerUnit, 24.f) << left->text();
        EXPECT_GE(static_cast<float>(right->fontSize()) * screenPerUnit, 24.f) << right->text();
    }
}

// Weapon cards name the kind in the player's language, for every kind and language of the table.
TEST_F(PlayerPageTest, WeaponKindsReadInTheCurrentLanguage) {
    LanguageConfig& lang = LanguageConfig::instance();
    lang.LoadLanguageTable();
    for (auto language : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                          LanguageConfig::LanguageType::Russian}) {
        lang.ChangeLanguage(language);
        // The kinds are walked by number, 0 to 8, so this bound has to follow the enum when a kind
        // is added.
        for (int k = 0; k < 9; ++k) {
            const auto kind = static_cast<WeaponPrototypeType>(k);
            const std::string key = std::string("WeaponType_") + WeaponPrototype::PrototypeName(kind);
            SCOPED_TRACE(key);
            // A missing key stops here, since both sides of the next comparison could otherwise
            // agree on the same fallback text.
            ASSERT_NE(lang.find(key), nullptr);
            EXPECT_EQ(PageTools::WeaponTypeText(kind), lang.GetText(key));
            EXPECT_FALSE(PageTools::WeaponTypeText(kind).empty());
        }
    }
    // The loop compares the page's text with the table only; one fixed word shows that the table
    // itself is read in the chosen language.
    lang.ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    EXPECT_EQ(PageTools::WeaponTypeText(WeaponPrototypeType::StraightSword), "直剑");
}

// The sheet, opened from the display in the middle of a fight, holds the player's keys: the
// monsters wait until it is closed.
TEST_F(PlayerPageTest, TheMonstersWaitWhileTheSheetIsOpen) {
    UI_Player* page = open();
    ASSERT_TRUE(page);
    EXPECT_FALSE(ExternalInput::Instance().enable);
    EXPECT_FALSE(BattleTool::Instance().globalAIEnable);
    // The closing handler is called directly with empty event arguments, and it alone must give
    // back both the input and the monsters' AI.
    page->OnDisableUI({});
    EXPECT_TRUE(ExternalInput::Instance().enable);
    EXPECT_TRUE(BattleTool::Instance().globalAIEnable);
}
