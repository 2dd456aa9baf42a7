/*
 * Checks shipped attack behaviours in two ways: by reading their assets and by playing one. The
 * first test loads each listed config and walks its windows and clips, so it needs no scene and no
 * avatar. The second builds the training ground, hands the player an instance of the finisher and
 * steps the game until an enabled slash is found on the target. The avatar value table it loads
 * sits in a singleton shared with other tests, so it empties the table when it is done.
 */
#include "behaviour/clip/AddParticleEffectBehaviorClip.h"
#include "behaviour/clip/AudioBehaviorClip.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "core/GameFixture.h"
#include "core/resource/ResourcesManager.h"
#include "core/table/EffectPathDatabase.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "render/slash/SlashRender.h"

#include <string>
#include <vector>

namespace {
class PresentationContentTest : public GameFixture {};

// Paths below BattleConfig/Behavior/, without an extension. A behaviour listed here must hold at
// least one audio clip, or the test fails for it.
const std::vector<std::string> kBehaviours{
    "Player/Player_LightAttack1",           "Player/Player_LightAttack2",
    "Player/Player_LightAttack3",           "Player/Player_HeavyAttack",
    "Player/Player_GreatswordAttack1",      "Player/Player_GreatswordAttack2",
    "Player/Player_GreatswordHeavy",        "GoblinBrute/GoblinBrute_Chop",
    "GoblinBrute/GoblinBrute_HeavySmash",   "GoblinSkirmisher/GoblinSkirmisher_Stab",
    "GoblinSkirmisher/GoblinSkirmisher_Flurry", "GoblinSkirmisher/GoblinSkirmisher_Lunge",
    "GoblinShaman/GoblinShaman_StaffSwing", "HornedWarlord/HornedWarlord_Overhead",
    "HornedWarlord/HornedWarlord_Cleave",
};
} // namespace

// Every swing sound the attacks name is a shipped clip, and every effect they show is in the
// effect table.
TEST_F(PresentationContentTest, TheAttacksSoundsAndEffectsExist) {
    EffectPathDatabase effects;
    effects.RefreshDatabase();
    for (const std::string& name : kBehaviours) {
        SCOPED_TRACE(name);
        auto config = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/" + name);
        ASSERT_NE(config, nullptr);
        int sounds = 0;
        for (const auto& w : *config->behaviorTimelineClipList)
            for (const auto& c : w.clipConfigList) {
                // The windows hold clips of mixed kinds behind a base pointer; a cast that yields
                // null just means the clip is of another kind.
                if (auto audio = std::dynamic_pointer_cast<AudioBehaviorClip>(c)) {
                    ++sounds;
                    EXPECT_TRUE(eng::Resources::locate("Audio/" + audio->audioName, {".wav", ".ogg"}).has_value()) << audio->audioName;
                }
                if (auto fx = std::dynamic_pointer_cast<AddParticleEffectBehaviorClip>(c)) {
                    std::string path;
                    EXPECT_TRUE(effects.TryGetValue(fx->effectsPath, path)) << fx->effectsPath;
                }
            }
        EXPECT_GE(sounds, 1);
    }
}

// The player's finisher strikes a monster in front of it and leaves a slash on it.
TEST_F(PresentationContentTest, TheFinisherSlashesTheMonsterItStrikes) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    BattleTool::Instance().globalAIEnable = false;
    BattleManager* manager = makeManager();
    ASSERT_NE(eng::Templates::instantiate("Scenes/TrainingGround"), nullptr);
    Avatar* player = nullptr;
    manager->AddAvatar(1100, [&](Avatar* a) { player = a; });
    ASSERT_NE(player, nullptr);
    player->setPosition({0.f, 0.f, 0.f});
    auto target = addAvatar(manager, Camp::Enemy, {0.f, 0.f, 1.2f}, "target");
    frames(2, 0.02);

    auto config = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/Player/Player_LightAttack3");
    ASSERT_NE(config, nullptr);
    auto b = config->Instantiate<BattleBehavior>(0);
    EventInfos infos{player};
    // The behaviour learns its owner from these infos, so they go in before it is started.
    b->OnBehaviorInitialize(infos);
    player->DoInterruptBehavior(std::move(b), {}, 0.f);
    bool slashed = false;
    // Looks after every frame, for up to 30 frames of 0.02 s (0.6 s), because a slash switches
    // itself off again and a single look at the end could miss it.
    for (int i = 0; i < 30 && !slashed; ++i) {
        frames(1, 0.02);
        eng::Object* go = target->agent()->object()->findChild("SlashRender");
        slashed = go && go->getComponent<SlashRender>() && go->getComponent<SlashRender>()->enabled();
    }
    EXPECT_TRUE(slashed);
    GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
}
