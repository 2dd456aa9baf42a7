/*
 * Checks how effect texts are read from the language table and shown to the player. An asset's
 * desc is a key into the table; the text found there is split into title and body, a tag in the
 * title names the small icon, and a value list in the body is narrowed to the player's level.
 * LanguageConfig is a singleton whose state outlives a test, so both fixtures load the test table
 * and restore the game's own at the end.
 */
#include "ProbeEffect.h"
#include "core/GameFixture.h"
#include "core/PackFixture.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/Sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace {
using Lang = LanguageConfig::LanguageType;

// '+' divides title from body, '-' in the title comes before the icon's name, and |10-20-30| lists
// one value per level. Plain has no '+', Ward has neither icon nor values, and Empty is blank in
// each language.
const char* kTable =
    "id,Chinese,English,Russian\r\n"
    "Burn,灼烧-Fire+造成|10-20-30|点伤害,Burn-Fire+Deals |10-20-30| damage,Ожог-Fire+Урон |10-20-30|\r\n"
    "Plain,护盾,Shield,Щит\r\n"
    "Ward,守护+抵挡伤害,Ward+Blocks damage,Оберег+Блок\r\n"
    "Empty,,,\r\n";

// Language texts of a test table, restored to the game's own afterwards.
void loadTable() { LanguageConfig::instance().LoadLanguageTable(); }
// Both fixtures call this after the base teardown; with the test's data folder still in use, the
// reload would read the test table again.
void restoreTable() {
    LanguageConfig::instance().ChangeLanguage(Lang::Chinese);
    LanguageConfig::instance().LoadLanguageTable();
}

std::shared_ptr<ProbeEffectConfig> asset(const std::string& name, const std::string& desc) {
    auto a = std::make_shared<ProbeEffectConfig>();
    a->setName("BattleConfig/Test/" + name);
    a->desc = desc;
    a->Duration = 0.f;
    return a;
}

class EffectTextTest : public GameFixture {
protected:
    // Table and language have to be in place before a test makes an effect, because the effect
    // takes its text at creation.
    void SetUp() override {
        GameFixture::SetUp();
        useDataFolder();
        writeResource("GlobalConfig/Language.csv", kTable);
        loadTable();
        LanguageConfig::instance().ChangeLanguage(Lang::English);
    }
    void TearDown() override {
        GameFixture::TearDown();
        restoreTable();
    }
};
} // namespace

TEST_F(EffectTextTest, TheAssetSplitsItsDescriptionAndNamesItsSmallIcon) {
    auto burn = asset("Burn", "Burn");
    EXPECT_EQ(burn->GetDescInfo(), (std::vector<std::string>{"Burn-Fire", "Deals |10-20-30| damage"}));
    EXPECT_EQ(burn->ItemIconPath(), "SubIcon/BB_subIcon_Fire");
    EXPECT_EQ(asset("Ward", "Ward")->ItemIconPath(), std::nullopt); // no '-' in the title
    EXPECT_EQ(asset("Odd", "Plain")->GetDescInfo(), (std::vector<std::string>{"Shield"}));
    // An empty text: "????" and the asset's name.
    EXPECT_EQ(asset("Nameless", "")->GetDescInfo(), (std::vector<std::string>{"????", "Nameless"}));
    LanguageConfig::instance().ChangeLanguage(Lang::Chinese);
    EXPECT_EQ(asset("Blank", "Empty")->GetDescInfo(), (std::vector<std::string>{"????", "Blank"}));
}

// The level comes from the player's buffer, not from shown: held is made from the same asset and
// so has the same instanceID. Level 2 picks the second of 10-20-30, level 5 stays at the last
// value, and level 0 takes the first. The icon tag is left out of the title.
TEST_F(EffectTextTest, TitleAndBodyPickTheValueOfThePlayersLevel) {
    auto* manager = makeManager();
    auto player = addAvatar(manager, Camp::player, {}, "Player");
    steps(1);
    auto burn = asset("Burn", "Burn");
    auto shown = burn->GetEffectInstance();
    auto held = burn->GetEffectInstance();
    struct Case {
        int playerLevel; // 0: the player holds no such effect
        std::string title, body;
    };
    const std::vector<Case> cases = {
        {0, "Lv0 Burn", "Deals 10 damage"}, {1, "Lv1 Burn", "Deals 10 damage"}, {2, "Lv2 Burn", "Deals 20 damage"},
        {3, "Lv3 Burn", "Deals 30 damage"}, {5, "Lv5 Burn", "Deals 30 damage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        player->effectBuffer.clear();
        held->currentLevel = c.playerLevel;
        if (c.playerLevel > 0) player->effectBuffer.push_back(held.get());
        EXPECT_EQ(shown->GetParseTitleAndDesc(), std::make_pair(c.title, c.body));
    }
    player->effectBuffer.clear(); // held is the test's own
    // Without per-level values the body stays; without '+' the title is unknown.
    EXPECT_EQ(asset("Ward", "Ward")->GetEffectInstance()->GetParseTitleAndDesc(),
              std::make_pair(std::string("Ward"), std::string("Blocks damage")));
    EXPECT_EQ(asset("Plain", "Plain")->GetEffectInstance()->GetParseTitleAndDesc(),
              std::make_pair(std::string("???"), std::string("Shield")));
}

// The effect keeps its text together with the language it was read in, and GetDesc reads it again
// once the current language differs. The level tips are single numeral characters, not Latin
// letters.
TEST_F(EffectTextTest, TheDescriptionFollowsTheLanguageAndTheLevelTipsAreRomanFromTwoToFive) {
    auto e = asset("Ward", "Ward")->GetEffectInstance();
    EXPECT_EQ(e->desc, "Ward+Blocks damage");
    EXPECT_EQ(e->descLanguageType, Lang::English);
    LanguageConfig::instance().ChangeLanguage(Lang::Chinese);
    EXPECT_EQ(e->GetDesc(), "守护+抵挡伤害");
    EXPECT_EQ(e->descLanguageType, Lang::Chinese);

    const std::vector<std::pair<int, std::string>> tips = {{0, ""}, {1, ""}, {2, "Ⅱ"}, {3, "Ⅲ"},
                                                           {4, "Ⅳ"}, {5, "Ⅴ"}, {6, ""}};
    for (const auto& [level, tip] : tips) {
        e->currentLevel = level;
        EXPECT_EQ(e->GetLevelTips(), tip) << level;
    }
}

namespace {
class EffectIconTest : public testing_support::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        // The pack's path is the icon path in lower case under texture_root, while the sprite
        // inside keeps its mixed case.
        packs["texture_root/subicon/bb_subicon_fire.u"] = {{"BB_subIcon_Fire.png", eng::AssetKind::Texture, png(16, 8)}};
        writePacks();
        useDataFolder();
        writeResource("GlobalConfig/Language.csv", kTable);
        loadTable();
        LanguageConfig::instance().ChangeLanguage(Lang::English);
    }
    void TearDown() override {
        PackFixture::TearDown();
        restoreTable();
    }
};
} // namespace

TEST_F(EffectIconTest, TheSmallIconIsTheSpriteNamedInTheTitle) {
    auto sprite = asset("Burn", "Burn")->ParseItemIconResources();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 16, 8));
    EXPECT_FALSE(asset("Ward", "Ward")->ParseItemIconResources());
}
