/*
 * Checks what an avatar's agent writes into its materials: the look set up at the start, the rim
 * colour that follows the state mask, and the dissolve fade, all compared with the shared settings
 * asset. The tests mostly set a mask or call the agent, run a frame where colouring needs one, and
 * read the materials back. Because colouring happens only when the mask changes, the order of
 * mask, frame and reading matters.
 */
#include "AgentFixture.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "support/StateBit.h"

#include <string>

namespace {
using testing_support::bit;

// The helpers gather the materials anew on each call, so renderers added or destroyed between two
// calls change what they report.
class AvatarMaterialTest : public AgentFixture {
protected:
    // Whether every material of the avatar has the rim on, and the colour it shows.
    static bool rimOn(KernoAgentSpace::KernoAvatarAgent& agent, glm::vec4* color = nullptr) {
        auto ms = materialsOf(agent);
        // An avatar without materials counts as having no rim, and the colour passed in is then
        // left untouched.
        bool on = !ms.empty();
        for (eng::Material* m : ms) on = on && m->isKeywordEnabled("RIM_LIGHT");
        if (color && !ms.empty()) *color = ms.front()->getColor("_RimColor");
        return on;
    }
    // Writing to a material raises its version, so equal sums mean that nothing was written. Two
    // sums can be compared only while the avatar keeps the same set of renderers.
    static uint64_t versions(KernoAgentSpace::KernoAvatarAgent& agent) {
        uint64_t sum = 0;
        for (eng::Material* m : materialsOf(agent)) sum += m->version();
        return sum;
    }
};
} // namespace

TEST_F(AvatarMaterialTest, SetUpWritesOutlineRimShapeAndTheBackLineOfTheCamp) {
    const auto& s = GloableMaterialSettingConfig::config();
    Avatar* player = this->player();
    Avatar* dummy = this->dummy({3.f, 0.f, 0.f});
    ASSERT_TRUE(player && dummy);
    // If the two colours were equal, a line picked for the wrong camp would go unnoticed.
    ASSERT_NE(s.playerBackLineColor, s.npcBackLineColor);
    for (Avatar* a : {player, dummy}) {
        auto ms = materialsOf(*a->agent());
        ASSERT_GE(ms.size(), 1u);  // one skinned mesh per character
        const glm::vec4 backline = a == player ? s.playerBackLineColor : s.npcBackLineColor;
        for (eng::Material* m : ms) {
            EXPECT_EQ(m->getColor("_OutlineColor_"), s._OutlineColor_);
            EXPECT_EQ(m->getColor("backlineColor"), backline);
            EXPECT_FLOAT_EQ(m->getFloat("_OutlineWidth_"), s._OutlineWidth_);
            EXPECT_FLOAT_EQ(m->getFloat("_OutlineZ_"), s._OutlineZ_);
            EXPECT_FLOAT_EQ(m->getFloat("_RimThreshod"), s.rimThreshod);
            EXPECT_FLOAT_EQ(m->getFloat("_RimSmooth"), s.rimSmooth);
            // A new avatar starts with the dissolve off and its amount at 1, the same state that
            // ending a fade restores.
            EXPECT_FALSE(m->isKeywordEnabled("_CLIP_FADE"));
            EXPECT_EQ(m->getFloat("fadeBlockRange"), 1.f);
        }
    }
    // Each avatar writes its own instances: the shared model material keeps its values.
    EXPECT_NE(eng::Material::load("Models/Materials/Avatar")->getColor("backlineColor"), s.npcBackLineColor);
}

TEST_F(AvatarMaterialTest, TheRimColourFollowsTheFirstMatchingStateRule) {
    const auto& s = GloableMaterialSettingConfig::config();
    Avatar* dummy = this->dummy();
    ASSERT_NE(dummy, nullptr);
    auto& agent = *dummy->agent();
    struct Case {
        uint32_t mask;
        bool rim;
        glm::vec4 color;
    };
    // The rows with several bits fix the order of the rules: dead turns the rim off whatever else
    // is set, baTi wins over OnHitting, and OnHitting wins over showWarning. Invincible has a
    // colour only together with baTi; alone it gives no rim.
    const Case cases[] = {
        {bit(avatarState::OnHitting), true, s.HitColor},
        {bit(avatarState::showWarning), true, s.warningColor},
        {bit(avatarState::OnHitting) | bit(avatarState::showWarning), true, s.HitColor},
        {bit(avatarState::baTi) | bit(avatarState::OnHitting), true, s.baTiColor},
        {bit(avatarState::baTi) | bit(avatarState::invincible), true, s.invincibleColor},
        {bit(avatarState::invincible), false, {}},
        {bit(avatarState::dead) | bit(avatarState::baTi) | bit(avatarState::OnHitting), false, {}},
        {bit(avatarState::unAction), false, {}},
    };
    for (const Case& c : cases) {
        // The mask is written directly, and the frame that follows does the colouring.
        dummy->stateMask = c.mask;
        frames(1, 0.02);
        glm::vec4 color;
        EXPECT_EQ(rimOn(agent, &color), c.rim) << c.mask;
        // The mask is remembered in rows without a rim as well, so the next comparison starts from
        // the right value.
        EXPECT_EQ(agent.m_materialAgents->lastFrameMask, c.mask);
        if (c.rim) {
            EXPECT_EQ(color, c.color) << c.mask;
        }
    }
}

// The materials are written only in a frame whose mask differs from the one last coloured; the
// stored mask starts empty, so an empty first mask leaves the asset's rim state alone.
TEST_F(AvatarMaterialTest, MaterialsAreWrittenOnlyWhenTheMaskChanges) {
    Avatar* dummy = this->dummy();
    ASSERT_NE(dummy, nullptr);
    auto& agent = *dummy->agent();
    // The rim is switched on by hand as a marker: colouring for the empty mask would switch it
    // off. This changes the versions, so the sum is taken only afterwards.
    for (eng::Material* m : materialsOf(agent)) m->enableKeyword("RIM_LIGHT");
    uint64_t v = versions(agent);
    frames(3, 0.02);
    EXPECT_EQ(versions(agent), v);
    EXPECT_TRUE(rimOn(agent));

    dummy->stateMask = bit(avatarState::OnHitting);
    frames(1, 0.02);
    // The frame before this one wrote the new colour, so the sum is taken again before checking
    // that five more frames with the same mask add nothing.
    v = versions(agent);
    frames(5, 0.02);
    EXPECT_EQ(versions(agent), v) << "the same mask writes nothing";
    EXPECT_EQ(agent.m_materialAgents->currentStateMask, bit(avatarState::OnHitting));

    // A renderer added since keeps its look until the mask changes again.
    eng::Object* sword = eng::Object::create("Sword", dummy->m_go.get());
    auto* blade = sword->addComponent<eng::MeshRenderer>();
    blade->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
    agent.m_materialAgents->AddRender(blade);
    // The second call with the same renderer is deliberate; the count at the end shows that it is
    // held once.
    agent.m_materialAgents->AddRender(blade);
    EXPECT_FALSE(blade->material()->isKeywordEnabled("RIM_LIGHT"));
    frames(1, 0.02);
    EXPECT_FALSE(blade->material()->isKeywordEnabled("RIM_LIGHT"));
    // A different mask makes the agent colour all its renderers again, and this is when the blade
    // gets its rim.
    dummy->stateMask = bit(avatarState::showWarning);
    frames(1, 0.02);
    EXPECT_TRUE(blade->material()->isKeywordEnabled("RIM_LIGHT"));
    size_t seen = 0;
    // The comparison adds 1 for each visit to the blade, so a renderer held twice would give 2.
    agent.m_materialAgents->ForeachAllAvatarRenders([&](eng::MeshRenderer& r) { seen += &r == blade; });
    EXPECT_EQ(seen, 1u) << "added once";
}

TEST_F(AvatarMaterialTest, VisitorsSkipRenderersThatAreGoneOrHaveNoMaterial) {
    Avatar* dummy = this->dummy();
    ASSERT_NE(dummy, nullptr);
    auto& agent = *dummy->agent();
    const size_t all = materialsOf(agent).size();
    eng::Object* bare = eng::Object::create("Bare", dummy->m_go.get());
    // This renderer has no material, so it is registered but adds nothing to the list of
    // materials.
    agent.m_materialAgents->AddRender(bare->addComponent<eng::MeshRenderer>());
    EXPECT_EQ(materialsOf(agent).size(), all);

    // A second renderer with a material, then gone.
    eng::Object* extra = eng::Object::create("Extra", dummy->m_go.get());
    auto* leaf = extra->addComponent<eng::MeshRenderer>();
    leaf->setSharedMaterial(eng::Material::load("Models/Materials/Avatar"));
    agent.m_materialAgents->AddRender(leaf);
    EXPECT_EQ(materialsOf(agent).size(), all + 1);
    // The renderer is destroyed without being removed from the agent first, so later visits have
    // to cope with an entry whose renderer is gone.
    eng::Object::destroy(extra);
    frames(1, 0.02);
    EXPECT_EQ(materialsOf(agent).size(), all);
    dummy->stateMask = bit(avatarState::OnHitting);
    frames(1, 0.02); // recolours the rest
    EXPECT_TRUE(rimOn(agent));
    agent.m_materialAgents->RemoveRender(bare->getComponent<eng::MeshRenderer>());
}

TEST_F(AvatarMaterialTest, TheDissolveFadeSwitchesAndSetsTheAmount) {
    Avatar* dummy = this->dummy();
    ASSERT_NE(dummy, nullptr);
    auto& agent = *dummy->agent();
    // Switching the fade on also sets the amount to 0, so a fade-in starts from hidden.
    agent.SetAvatarFadeState(true);
    for (eng::Material* m : materialsOf(agent)) {
        EXPECT_TRUE(m->isKeywordEnabled("_CLIP_FADE"));
        EXPECT_EQ(m->getFloat("fadeBlockRange"), 0.f);
    }
    // This changes only the amount; the keyword stays as the call above set it.
    agent.SetAvatarFadeProcess(0.4f);
    for (eng::Material* m : materialsOf(agent)) EXPECT_FLOAT_EQ(m->getFloat("fadeBlockRange"), 0.4f);
    // Switching the fade off puts the amount back to 1 as well, so the 0.4 does not linger in the
    // material.
    agent.SetAvatarFadeState(false);
    for (eng::Material* m : materialsOf(agent)) {
        EXPECT_FALSE(m->isKeywordEnabled("_CLIP_FADE"));
        EXPECT_EQ(m->getFloat("fadeBlockRange"), 1.f);
    }
}

TEST_F(AvatarMaterialTest, TheSettingsAssetLoadsByNameAndItsAbsenceFallsBackToTheClassDefaults) {
    const auto& shipped = GloableMaterialSettingConfig::config();
    EXPECT_EQ(shipped.name(), "GloableMaterialSettingConfig");
    EXPECT_NE(shipped.baTiColor, GloableMaterialSettingConfig().baTiColor) << "the shipped colours are ours";

    useDataFolder();
    // The settings are held once loaded, so they must be dropped before the next config() call
    // looks in the new folder, where the asset is absent. The reference taken above is not read
    // after this point.
    GloableMaterialSettingConfig::ResetConfig();
    // The capture starts before config(), because the missing asset is reported during that call.
    eng::LogCapture log;
    const auto& fallback = GloableMaterialSettingConfig::config();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GloableMaterialSettingConfig"));
    EXPECT_FLOAT_EQ(fallback.shakeTime, 0.35f);
    EXPECT_FLOAT_EQ(fallback.shakeFrequence, 6000.f);
    EXPECT_FLOAT_EQ(fallback.rimThreshod, 0.9f);
    EXPECT_EQ(fallback.HitColor, glm::vec4(1.f));
    EXPECT_EQ(fallback.defaultOutlineColor, glm::vec4(0.f, 0.f, 0.f, 1.f));
    // An equal address shows that the fallback is held like a loaded asset, so later calls do not
    // build another one.
    EXPECT_EQ(&GloableMaterialSettingConfig::config(), &fallback) << "kept once made";
}
