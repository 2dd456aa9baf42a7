/*
 * Runs the weapon and blessing reward pages inside the battle display: a test announces a reward
 * through the battle event group, lets frames pass until the page is up, then presses cards or
 * buttons and checks money, weapons, effects and texts. Prices and pools are shared settings, so
 * tests that need their own change them before the reward is announced. Presses are followed by a
 * few battle steps where the effect on the player is read. Later tests also read the data folder,
 * to hold the blessings' pictures and the canvas order to rules that no single page shows.
 */
#include "StoreFixture.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/reward/RewardType.h"
#include "ui/page/UI_ItemStore.h"
#include "ui/page/UI_ItemSwitch.h"
#include "ui/page/UI_WeaponSelect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
class RewardPageTest : public StoreFixture {
protected:
    // Both pages exist, hidden, before a reward is announced, so tests ask whether the page's
    // object is shown, not whether the pointer is set.
    UI_WeaponSelect* weaponPage() { return hud->m_UI_WeaponSelect.get(); }
    UI_ItemSwitch* blessingPage() { return hud->attackModelReward.get(); }
    // A cleared room's reward of that kind, as the room announces it.
    void reward(RewardType kind) {
        battleManager->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{kind});
        // The page need not open inside the dispatch, as a reward is held back while an enemy
        // lives; the frames give the display time to act on it.
        frames(2, 0.01);
    }
    static std::string text(eng::Object* card, const char* path) {
        eng::Object* o = card ? card->findChild(path) : nullptr;
        auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    static std::string text(const eng::Ref<eng::ui::Text>& t) { return t ? t->text() : std::string("<none>"); }
    // The level is looked up by the config's InstanceID, so the config taken from the pool or from
    // the page is enough to ask what the player holds.
    int effectLevel(const std::shared_ptr<EffectBaseConfig>& config) {
        return player->GetAvaterEffectLevel(config->InstanceID());
    }
};
} // namespace

TEST_F(RewardPageTest, TheWeaponRewardOpensOverTheDisplayWithTheWeaponInHandAndThePoolWithoutIt) {
    equip(30001);
    reward(RewardType::weapon_reward);
    UI_WeaponSelect* page = weaponPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page->object()));
    EXPECT_FALSE(ExternalInput::Instance().enable);
    // Entry 0 is the weapon in hand and entries 1 to 3 are the offers; the list keeps its four
    // places even when the pool is too small to fill them.
    ASSERT_EQ(page->pageWeaponList.size(), 4u);
    EXPECT_EQ(page->pageWeaponList[0]->storehouseItemID, 30001);
    for (const auto& w : page->weaponList) EXPECT_NE(w->storehouseItemID, 30001);
    EXPECT_NE(text(page->weaponUI_cur.get(), "weaponName").find("Lv1"), std::string::npos);
    // The pool holds two more weapons: the third card has nothing to show and is hidden.
    EXPECT_FALSE(shown(page->weaponUI_c.get()));
}

TEST_F(RewardPageTest, WeaponReshufflesAreAsManyAsTheirPricesEachAtItsOwnPrice) {
    // The number of prices is also the number of reshuffles, so two prices allow two. They are set
    // before the reward because the page shows the first one as it opens.
    GlobalValuePropertyConfig::config().soulStoneForRefresh = {5, 7};
    equip(30001);
    setMoney(0, 100, 0);
    reward(RewardType::weapon_reward);
    UI_WeaponSelect* page = weaponPage();
    ASSERT_TRUE(page && page->maskGO);
    EXPECT_EQ(text(page->refreshButtonText), "5");
    EXPECT_FALSE(page->maskGO->activeSelf());
    page->RefreashPage();
    // 100 - 5 = 95, then 95 - 7 = 88. The third press finds no price left, so it takes nothing and
    // refreshTimes stays at 2.
    EXPECT_EQ(profile().soulStone(), 95);
    EXPECT_EQ(text(page->refreshButtonText), "7");
    page->RefreashPage();
    EXPECT_EQ(profile().soulStone(), 88);
    EXPECT_TRUE(page->maskGO->activeSelf());
    EXPECT_EQ(text(page->refreshTipsText), LanguageConfig::instance().GetText("NoAttemptsLeft"));
    page->RefreashPage();
    EXPECT_EQ(profile().soulStone(), 88);
    EXPECT_EQ(page->refreshTimes, 2);
    // Every card still shows a weapon of the pool other than the one in hand.
    for (size_t i = 1; i < page->pageWeaponList.size(); ++i) {
        // An offer the pool could not fill is null, so it is passed over.
        if (page->pageWeaponList[i]) {
            EXPECT_NE(page->pageWeaponList[i]->storehouseItemID, 30001);
        }
    }
}

TEST_F(RewardPageTest, AReshuffleShortOfSoulStonesOnlySoundsTheRefusal) {
    GlobalValuePropertyConfig::config().soulStoneForRefresh = {5};
    equip(30001);
    // Gold comes first and soul stones second: 4 stones are one short of the price of 5.
    setMoney(30, 4, 2);
    reward(RewardType::weapon_reward);
    // Listening starts once the page is up, so the sound looked for is that of the press.
    listen();
    weaponPage()->RefreashPage();
    EXPECT_TRUE(played(sounds().buyFail));
    // The whole purse is compared, so a refusal that took another currency would fail too.
    EXPECT_EQ(money(), (Money{30, 4, 2}));
    EXPECT_EQ(weaponPage()->refreshTimes, 0);
}

TEST_F(RewardPageTest, TakingTheWeaponInHandAgainRaisesItsLevelAndGivesInputBack) {
    SItem_Weapon* sword = equip(30001);
    ASSERT_TRUE(sword);
    reward(RewardType::weapon_reward);
    // The tag is the card's place in pageWeaponList, and "0" is the weapon already in hand: it
    // stays equipped and goes from level 1 to 2.
    press(weaponPage(), "0");
    EXPECT_FALSE(shown(weaponPage()->object()));
    EXPECT_TRUE(ExternalInput::Instance().enable);
    ASSERT_TRUE(StorehouseManager::Instance().currentWeapon);
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig->storehouseItemID, 30001);
    EXPECT_EQ(StorehouseManager::Instance().curWeaponLevel(), 2);
}

TEST_F(RewardPageTest, TakingAnOfferEquipsItAtTheLevelOfTheWeaponInHand) {
    equip(30001);
    reward(RewardType::weapon_reward);
    UI_WeaponSelect* page = weaponPage();
    // The id is noted before the press, because taking the card changes the weapon in hand and
    // closes the offer.
    const int offered = page->pageWeaponList[1]->storehouseItemID;
    press(page, "1");
    ASSERT_TRUE(StorehouseManager::Instance().currentWeapon);
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig->storehouseItemID, offered);
    EXPECT_EQ(StorehouseManager::Instance().curWeaponLevel(), 1);
    // Tags that are no card do nothing.
    reward(RewardType::weapon_reward);
    // "7" is a number beyond the four cards and "x" is no number at all; both must leave the page
    // open.
    press(weaponPage(), "7");
    press(weaponPage(), "x");
    EXPECT_TRUE(shown(weaponPage()->object()));
}

TEST_F(RewardPageTest, BlessingReshufflesAreThreeAtTheFirstThreeGoldPrices) {
    // Four prices are listed, but the page stops after three reshuffles, so the price of 6 is
    // never charged: 100 - 3 = 97, 97 - 4 = 93, 93 - 5 = 88, and the fourth press leaves 88.
    GlobalValuePropertyConfig::config().goldCoinForRefresh = {3, 4, 5, 6};
    setMoney(100, 0, 0);
    reward(RewardType::buffReward01);
    UI_ItemSwitch* page = blessingPage();
    ASSERT_TRUE(page && shown(page->object()));
    EXPECT_EQ(text(page->titleText), LanguageConfig::instance().GetText("buffReward01"));
    EXPECT_EQ(text(page->refreshButtonText), "3");
    EXPECT_EQ(text(page->quitButtonText), std::to_string(GlobalValuePropertyConfig::config().soulStoneForQuit));
    const std::vector<int> goldAfter = {97, 93, 88, 88};
    for (int gold : goldAfter) {
        page->OnClickRebuild();
        EXPECT_EQ(profile().goldCoin(), gold);
    }
    EXPECT_EQ(page->rebuildCount, 3);
    ASSERT_TRUE(page->refreshButtonMask);
    EXPECT_TRUE(page->refreshButtonMask->activeSelf());
    EXPECT_EQ(text(page->refreshTipsText), LanguageConfig::instance().GetText("NoAttemptsLeft"));

    // Short of gold: the refusal sound, nothing else.
    setMoney(2, 0, 0);
    reward(RewardType::buffReward01);
    listen();
    blessingPage()->OnClickRebuild();
    EXPECT_TRUE(played(sounds().buyFail));
    EXPECT_EQ(money(), (Money{2, 0, 0}));
    // Zero shows two things: the count began afresh with the new reward, and the refused press was
    // not counted.
    EXPECT_EQ(blessingPage()->rebuildCount, 0);
}

TEST_F(RewardPageTest, BelowThreeBlessingsTheCardsWrapAndShowWhatAPickGives) {
    // The pool is the reward system's own list and is handed out as const, hence the cast. It is
    // cut to two before the reward, so the page opens on the short pool.
    auto* pool = const_cast<std::vector<std::shared_ptr<EffectBaseConfig>>*>(
        RewardSystem::Instance().GetBlessingBuff(RewardType::buffReward01));
    ASSERT_TRUE(pool && pool->size() >= 2);
    pool->resize(2);
    setMoney(1000, 0, 0);
    reward(RewardType::buffReward01);
    UI_ItemSwitch* page = blessingPage();
    ASSERT_EQ(page->itemList.size(), 3u);
    auto name = [&](int card) { return text(page->itemList[static_cast<size_t>(card)].get(), "Name"); };
    EXPECT_EQ(name(0), name(2));
    EXPECT_NE(name(0), name(1));
    // After a reshuffle past the end the cards go round again and agree with the pick.
    page->OnClickRebuild();
    // The offset moves on by a page of three without being wrapped itself; the remainder is taken
    // when an entry is looked up.
    EXPECT_EQ(page->indexOffset, 3);
    const std::string shownOnCard0 = name(0);
    // (0 + 3) % 2 = 1, so card 0 now stands for the second blessing, and the pick must give that
    // one and not the first.
    const auto given = page->blessingBuffDatabase[(0 + 3) % 2];
    EXPECT_EQ(shownOnCard0, name(2));
    press(page, "0");
    steps(2);
    EXPECT_EQ(effectLevel(given), 1);
    // The card is held only to the part of the name before its first '-'. Without a '-' find gives
    // npos, and the whole name is looked for.
    EXPECT_NE(shownOnCard0.find(given->GetDescInfo()[0].substr(0, given->GetDescInfo()[0].find('-'))), std::string::npos);
}

TEST_F(RewardPageTest, ABlessingCardShowsTheNextLevelAndAPickRaisesIt) {
    reward(RewardType::buffReward01);
    UI_ItemSwitch* page = blessingPage();
    // A card whose blessing has levels in its text ("...|5-7-10|...").
    size_t card = 0;
    for (; card < 3; ++card) {
        const auto parts = page->blessingBuffDatabase[card]->GetDescInfo();
        // Two parts are a name and a body, and two '|' in the body mark off one list of level
        // values; the substring work below relies on both.
        if (parts.size() == 2 && std::count(parts[1].begin(), parts[1].end(), '|') == 2) break;
    }
    ASSERT_LT(card, 3u);
    const auto blessing = page->blessingBuffDatabase[card];
    eng::Object* shownCard = page->itemList[card].get();
    EXPECT_EQ(text(shownCard, "Level"), "Lv1");
    const std::string body = blessing->GetDescInfo()[1];
    // In "A|5-7-10|B" the first '|' is at 1 and the next '-' at 3, so one character is taken from
    // position 2: "5", the value of the first level.
    const std::string firstValue = body.substr(body.find('|') + 1, body.find('-', body.find('|')) - body.find('|') - 1);
    EXPECT_NE(text(shownCard, "Descript").find(firstValue), std::string::npos);
    press(page, std::to_string(card));
    EXPECT_FALSE(shown(page->object()));
    steps(2);
    EXPECT_EQ(effectLevel(blessing), 1);
    // The page is closed by now, so the card is filled by a direct call; it reads the level the
    // player has just gained and shows the one after it.
    page->RefreshItem(shownCard, blessing, "0");
    // A blessing with a single level is already at its top after one pick, so the max text, with
    // its line break, is expected instead of "Lv2".
    EXPECT_EQ(text(shownCard, "Level"), blessing->maxAddLevel > 1 ? std::string("Lv2")
                                                                  : LanguageConfig::instance().GetText("AlreadyMax") + "\n");
    // At the top level: the max text and the last value listed.
    while (effectLevel(blessing) < blessing->maxAddLevel) {
        battleManager->AddEffectToPlayer(blessing);
        // The steps let the added effect take hold before the loop reads the level again; the loop
        // ends only because each addition raises it.
        steps(2);
    }
    page->RefreshItem(shownCard, blessing, "0");
    EXPECT_EQ(text(shownCard, "Level"), LanguageConfig::instance().GetText("AlreadyMax") + "\n");
    // From "A|5-7-10|B" this keeps "5-7-10", and the part after its last '-' is "10". A list of
    // one value has no '-', so rfind gives npos, npos + 1 is 0 and the whole value is used.
    const std::string levels = body.substr(body.find('|') + 1, body.rfind('|') - body.find('|') - 1);
    EXPECT_NE(text(shownCard, "Descript").find(levels.substr(levels.rfind('-') + 1)), std::string::npos);
}

TEST_F(RewardPageTest, WalkingAwayPaysSoulStonesAndTheCloseTagGivesNothing) {
    reward(RewardType::buffReward02);
    size_t before = 0;
    player->ForeachBuff([&](EffectBase*) { ++before; });
    // "-1" closes the page without a pick. The buffs are counted only after two steps, so an
    // effect that comes in late would still be seen.
    press(blessingPage(), "-1");
    steps(2);
    size_t after = 0;
    player->ForeachBuff([&](EffectBase*) { ++after; });
    EXPECT_EQ(after, before);
    EXPECT_FALSE(shown(blessingPage()->object()));

    // The page was closed above, so a new reward is needed before the paid way out can be tried.
    reward(RewardType::buffReward02);
    listen();
    blessingPage()->OnClickOut();
    // The total is exactly one payment, so the close through "-1" before it paid nothing.
    EXPECT_EQ(profile().soulStone(), GlobalValuePropertyConfig::config().soulStoneForQuit);
    EXPECT_TRUE(played(sounds().soulStoneGet));
    EXPECT_FALSE(shown(blessingPage()->object()));
}

TEST_F(RewardPageTest, KindsWithoutABlessingPoolShowNoPage) {
    for (RewardType kind : {RewardType::hp_reward, RewardType::resource_reward, RewardType::store_reward}) {
        // The page object is there for these kinds as well; it must simply stay hidden.
        reward(kind);
        EXPECT_FALSE(shown(blessingPage()->object())) << static_cast<int>(kind);
    }
}

// A room that announces its reward without a kind (the grid dungeon's fight rooms) is offered
// the cards of a blessing pool, without a complaint in the log.
TEST_F(RewardPageTest, ARewardWithoutAKindOffersBlessingCards) {
    // The capture has to exist before the dispatch, or a complaint logged during it would be
    // missed.
    eng::LogCapture log;
    // reward() always passes a kind, so the event is dispatched by hand here, without arguments.
    battleManager->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen);
    frames(2, 0.01);
    UI_ItemSwitch* page = blessingPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page->object()));
    // The page has to settle on a kind of its own, and it must be one with a pool; for other kinds
    // GetBlessingBuff gives null.
    EXPECT_NE(RewardSystem::Instance().GetBlessingBuff(page->m_rewardType), nullptr);
    EXPECT_FALSE(log.contains("without its kind"));
}

// The reward pages show the capture in their backdrop's own colour, and the half-black sheet
// when no camera frame took one.
TEST_F(RewardPageTest, TheBackdropShowsTheCaptureInTheTemplatesColour) {
    auto capture = std::make_shared<eng::Texture>(4, 4, eng::TextureFormat::RGBA8);
    UIManager::captureService = [capture](std::function<void(std::shared_ptr<eng::Texture>)> done) { done(capture); };
    equip(30001);
    // The colours are read before the first reward, while the pages still carry what their
    // templates set.
    const glm::vec4 weaponColour = weaponPage()->m_bg->color;
    const glm::vec4 blessingColour = blessingPage()->m_bg->color;
    // White would leave a texture unchanged, so with a white template the checks below could not
    // tell its colour from a plain reset.
    EXPECT_NE(weaponColour, glm::vec4(1.f));
    reward(RewardType::weapon_reward);
    EXPECT_EQ(weaponPage()->m_bg->texture(), capture);
    EXPECT_EQ(weaponPage()->m_bg->color, weaponColour);
    reward(RewardType::buffReward01);
    EXPECT_EQ(blessingPage()->m_bg->texture(), capture);
    EXPECT_EQ(blessingPage()->m_bg->color, blessingColour);
    // The page is hidden by hand so that the next reward opens it afresh and asks for a capture
    // again.
    blessingPage()->object()->setActive(false);
    UIManager::captureService = [](std::function<void(std::shared_ptr<eng::Texture>)> done) { done(nullptr); };
    reward(RewardType::buffReward01);
    EXPECT_EQ(blessingPage()->m_bg->color, glm::vec4(0.f, 0.f, 0.f, 0.5f));
    // A capture again: the template's colour comes back.
    blessingPage()->object()->setActive(false);
    UIManager::captureService = [capture](std::function<void(std::shared_ptr<eng::Texture>)> done) { done(capture); };
    reward(RewardType::buffReward01);
    EXPECT_EQ(blessingPage()->m_bg->color, blessingColour);
    // The service is static and its lambda holds the texture, so both would outlive the test if it
    // were not cleared.
    UIManager::captureService = nullptr;
}

// Each blessing pool holds two pages of blessings, every one with its texts and picture, so
// two rooms of a kind, or a room and its reshuffle, do not offer the same three cards.
TEST_F(RewardPageTest, EachBlessingPoolOffersTwoPagesOfBlessingsWithTextsAndPictures) {
    const LanguageConfig& language = LanguageConfig::instance();
    for (RewardType kind : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03,
                            RewardType::buffReward04}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto* pool = RewardSystem::Instance().GetBlessingBuff(kind);
        ASSERT_TRUE(pool);
        // A page has three cards, so six blessings are the least that fill two pages without a
        // repeat.
        EXPECT_GE(pool->size(), 6u);
        std::set<std::string> names;
        for (const auto& config : *pool) {
            ASSERT_TRUE(config);
            const std::string text = language.GetText(config->desc);
            // A key the table lacks is recognised by "_Error" in the text that comes back.
            EXPECT_EQ(text.find("_Error"), std::string::npos) << config->desc;
            EXPECT_NE(text.find('|'), std::string::npos) << config->desc << " shows its level values";
            const std::string& picture = config->itemImagePath;
            // A picture lies in a folder of its own name: "Icon/Heal_Small" is the file
            // "Icon/Heal_Small/Heal_Small.png". A path without '/' gives npos + 1 = 0 and is used
            // whole.
            const std::string last = picture.substr(picture.find_last_of('/') + 1);
            EXPECT_TRUE(std::filesystem::exists(eng::Paths::dataFolder() / "packs/texture_root" / picture / (last + ".png")))
                << picture;
            // The set drops repeats, so its size equals the pool's only if each desc is there
            // once.
            names.insert(config->desc);
        }
        EXPECT_EQ(names.size(), pool->size()) << "no blessing twice in a pool";
    }
    // Two rooms of a kind and a reshuffle: more than three different cards between them.
    std::set<std::string> shown;
    auto cards = [&] {
        for (auto& card : blessingPage()->itemList) shown.insert(text(card.get(), "Name"));
    };
    reward(RewardType::buffReward02);
    cards();
    // The gold is needed only when the reshuffle is pressed, so it can be set with the page
    // already open.
    setMoney(1000, 0, 0);
    blessingPage()->OnClickRebuild();
    cards();
    // Three names before and three after make six only if no card repeats, within a page or
    // between the two.
    EXPECT_EQ(shown.size(), 6u) << "the reshuffle shows the pool's other page";
}

// Every blessing's line fits its card, at every level and in every language.
TEST_F(RewardPageTest, EveryBlessingLineFitsItsCard) {
    LanguageConfig& language = LanguageConfig::instance();
    reward(RewardType::buffReward01);
    UI_ItemSwitch* page = blessingPage();
    ASSERT_TRUE(page && !page->itemList.empty());
    eng::Object* card = page->itemList[0].get();
    auto* line = card->findChild("Descript")->getComponent<eng::ui::Text>();
    // The height is taken once, as the loop changes only the text inside the rectangle; a line
    // fits if the height it asks for is no more than this.
    const float room = eng::ui::RectTransform::of(line->object())->size().y;
    for (auto type : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                      LanguageConfig::LanguageType::Russian}) {
        language.ChangeLanguage(type);
        for (RewardType kind : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03,
                                RewardType::buffReward04}) {
            for (const auto& config : *RewardSystem::Instance().GetBlessingBuff(kind)) {
                // One card serves for all pools: RefreshItem fills it from whatever config it is
                // given, so no page has to be opened for each kind.
                page->RefreshItem(card, config, "0");
                EXPECT_LE(line->preferredHeight(), room)
                    << "language " << static_cast<int>(type) << ": " << line->text();
            }
        }
    }
}

// The heal's cross is the heal's: a blessing that does not heal is not drawn with its shapes.
TEST_F(RewardPageTest, OnlyAHealWearsTheHealsPicture) {
    std::ifstream in(eng::Paths::dataFolder() / "../devtools/icons/buff_icons.json");
    ASSERT_TRUE(in) << "the icon recipes";
    const nlohmann::json recipes = nlohmann::json::parse(in)["icons"];
    // The shapes are compared as dumped text. The parser keeps object keys sorted, so the order of
    // keys in the file makes no difference, while the order of the shapes does.
    const std::string heal = recipes.at("Icon/Heal_Small").at("shapes").dump();
    for (RewardType kind : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03,
                            RewardType::buffReward04}) {
        for (const auto& config : *RewardSystem::Instance().GetBlessingBuff(kind)) {
            // rfind from position 0 can match only at the start, so this is a test for the prefix
            // "Heal_".
            if (config->desc.rfind("Heal_", 0) == 0) continue;
            const auto recipe = recipes.find(config->itemImagePath);
            // A picture without a recipe ends the test here, before the iterator is followed.
            ASSERT_NE(recipe, recipes.end()) << config->itemImagePath;
            EXPECT_NE((*recipe)["shapes"].dump(), heal) << config->desc;
        }
    }
}

// A reward page shows three blessings of one pool side by side, and the buff bar those of every
// pool: no two blessings share a picture, nor one picture on two backgrounds (their outlines
// inside the frame nearly match).
TEST_F(RewardPageTest, NoTwoBlessingsShareAPicture) {
    // edges holds one flag for each pixel, row by row, and count says how many are set. A count of
    // 0 also stands for a picture that could not be read or decoded.
    struct Picture {
        std::string name, path, bytes;
        std::vector<bool> edges;
        int count = 0;
    };
    auto load = [](const std::string& path) {
        Picture p;
        p.path = path;
        const std::string last = path.substr(path.find_last_of('/') + 1);
        std::ifstream in(eng::Paths::dataFolder() / "packs/texture_root" / path / (last + ".png"), std::ios::binary);
        p.bytes.assign(std::istreambuf_iterator<char>(in), {});
        const std::optional<eng::Image> image = eng::Image::decode(p.bytes);
        if (!image) return p;
        // Where the brightness steps, away from the frame every icon wears.
        const int w = image->width(), h = image->height(), mx = w / 10, my = h / 10;
        // Brightness on a scale of 0 to 255, with green weighing most, so the step limit below is
        // in the same units.
        auto luma = [&](int x, int y) {
            const glm::vec4 c = image->color(x, y) * 255.f;
            return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        };
        p.edges.assign(static_cast<size_t>(w) * h, false);
        // A tenth is left out on each side: in a 100 x 100 icon x and y run from 10 to 89. For
        // icons of at least 10 pixels a side this margin also keeps x + 1 and y + 1 inside the
        // picture.
        for (int y = my; y < h - my; ++y)
            for (int x = mx; x < w - mx; ++x) {
                const float l = luma(x, y);
                // The steps to the right and downward are added: from 100 to 130 and from 100 to
                // 85 make 30 + 15 = 45, which is over 40 and marks an edge.
                if (std::abs(luma(x + 1, y) - l) + std::abs(luma(x, y + 1) - l) > 40.f) {
                    p.edges[static_cast<size_t>(y) * w + x] = true;
                    ++p.count;
                }
            }
        return p;
    };
    // Every pool at once: the buff bar shows the blessings of all the pools a run drew from.
    std::vector<Picture> pictures;
    std::vector<std::string> seen;
    for (RewardType kind : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03,
                            RewardType::buffReward04})
        for (const auto& config : *RewardSystem::Instance().GetBlessingBuff(kind)) {
            // A blessing may stand in more than one pool; taken twice, it would be compared with
            // itself and fail.
            if (std::find(seen.begin(), seen.end(), config->desc) != seen.end()) continue;
            seen.push_back(config->desc);
            pictures.push_back(load(config->itemImagePath));
            pictures.back().name = config->desc;
            // An undecoded picture has no edges, and without this check it would surface later as
            // a confusing overlap result.
            ASSERT_GT(pictures.back().count, 0) << config->desc << " has a picture that decodes: " << config->itemImagePath;
        }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const Picture &a = pictures[i], &b = pictures[j];
            EXPECT_NE(a.path, b.path) << a.name << " / " << b.name;
            EXPECT_NE(a.bytes, b.bytes) << a.name << " / " << b.name;
            int both = 0, either = 0;
            // The shorter array sets the range, so pictures of unequal size are not read past
            // their end.
            for (size_t k = 0; k < std::min(a.edges.size(), b.edges.size()); ++k) {
                both += a.edges[k] && b.edges[k];
                either += a.edges[k] || b.edges[k];
            }
            // The measure is shared edges over edges in either. Two pictures of 300 edges that
            // share 240 have 360 between them, 0.67, and pass; sharing 250 leaves 350, 0.71, and
            // fails.
            EXPECT_LT(both, either * 0.7) << a.name << " and " << b.name << " are one picture";
        }
}

// A blessing lasts the run: taken, it is still held (on the buff bar and the character page)
// long after. The heals are spent as they heal.
TEST_F(RewardPageTest, EveryBlessingIsStillHeldLongAfterItIsTaken) {
    // The desc prefix tells the heals apart; both passes below use the same test, so they look at
    // the same blessings.
    auto lasting = [](const std::shared_ptr<EffectBaseConfig>& c) { return c->desc.rfind("Heal_", 0) != 0; };
    for (RewardType kind : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03,
                            RewardType::buffReward04}) {
        for (const auto& config : *RewardSystem::Instance().GetBlessingBuff(kind)) {
            if (!lasting(config)) continue;
            battleManager->AddEffectToPlayer(config);
            steps(2);
            // Checked right after taking, so that a failure after the long wait means the blessing
            // was lost and not that it never arrived. At least 1, because one that stands in two
            // pools is taken twice.
            ASSERT_GE(effectLevel(config), 1) << config->desc;
        }
    }
    steps(300);  // 6 s
    // The second pass starts only when the whole set has been taken, so a blessing pushed out by a
    // later one is noticed as well.
    for (RewardType kind : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03,
                            RewardType::buffReward04})
        for (const auto& config : *RewardSystem::Instance().GetBlessingBuff(kind))
            if (lasting(config)) {
                EXPECT_GE(effectLevel(config), 1) << config->desc;
            }
}

// The reward pages and the store list draw over whatever canvas a room puts over the display
// (the grid dungeon's mini-map).
TEST_F(RewardPageTest, RewardPagesDrawOverTheRoomsCanvases) {
    std::ifstream in(eng::Paths::dataFolder() / "packs/scene_root/OmbrelMap/OmbrelDungeon.tpl");
    ASSERT_TRUE(in);
    // INT_MIN marks that no canvas was found, so a canvas of order 0 or below still counts.
    int highest = INT_MIN;
    // A std::function and not auto, because the lambda calls itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            // A canvas that gives no sortingOrder counts as order 0.
            if (node.value("type", "") == "Canvas") highest = std::max(highest, node.value("sortingOrder", 0));
            // The search goes into each value, so a canvas is found at whatever depth it is
            // nested; plain numbers and strings match neither branch and end the descent.
            for (const auto& [key, value] : node.items()) walk(value);
        } else if (node.is_array()) {
            for (const auto& value : node) walk(value);
        }
    };
    walk(nlohmann::json::parse(in));
    ASSERT_GT(highest, INT_MIN) << "the mini-map's canvas";
    const std::vector<eng::Component*> pages = {blessingPage(), weaponPage(), hud->m_UI_ItemStore.get()};
    for (eng::Component* page : pages) {
        ASSERT_TRUE(page);
        auto* canvas = page->object()->getComponent<eng::ui::Canvas>();
        ASSERT_TRUE(canvas) << page->object()->name();
        // It must be strictly higher, since an equal order would not put the page on top by
        // itself. The effective order is asked for, not the number set on the canvas.
        EXPECT_GT(canvas->effectiveSortingOrder(), highest) << page->object()->name();
        EXPECT_TRUE(page->object()->getComponent<eng::ui::CanvasRaycaster>()) << page->object()->name() << " takes clicks";
    }
}

// A reward announced while a monster still stands (the wave a boss's killing blow sent, a grid
// room's reward that comes in after the player walked on into the next fight) waits until no
// enemy lives; a second one waits for the first page to close.
TEST_F(RewardPageTest, ARewardPageOpensOnlyOnceNoEnemyLives) {
    equip(30001);
    eng::Ref<Avatar> monster = admit(Camp::Enemy, AvatarType::normal, "monster");
    // Both the maximum and the current hp are set, so the killing blow below has a known size.
    monster->m_property->MaxHp = 100;
    monster->m_property->Hp = 100.f;
    // Each announcement runs two frames with the monster alive, so both rewards are pending before
    // the first check.
    reward(RewardType::buffReward01);
    reward(RewardType::weapon_reward);
    EXPECT_FALSE(shown(blessingPage()->object()));
    EXPECT_FALSE(shown(weaponPage()->object()));
    frames(10, 0.01);
    EXPECT_FALSE(shown(blessingPage()->object())) << "the fight goes on";
    // Taking away exactly what is left, 100 - 100, brings the monster to 0, and that alone must
    // release the waiting reward.
    monster->m_property->ChangeHp(-monster->m_property->Hp);
    frames(10, 0.01);
    EXPECT_TRUE(shown(blessingPage()->object()));
    EXPECT_FALSE(shown(weaponPage()->object())) << "the second reward waits for the first page";
    // Picking a card closes the blessing page, which is what lets the weapon reward, announced
    // second, come up; no new event is sent.
    press(blessingPage(), "0");
    frames(10, 0.01);
    EXPECT_FALSE(shown(blessingPage()->object()));
    EXPECT_TRUE(shown(weaponPage()->object()));
}
