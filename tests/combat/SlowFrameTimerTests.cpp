/*
 * Runs the battle's timed effects at a low frame rate and checks that each ends within one frame
 * of its nominal length. The fixture supplies what the effects act on: a player, a weapon with a
 * material, and a prop that receives values from the manager. A timed case pairs a name and a
 * length with one function that starts the effect and one that tells when it is over, read from
 * the state the effect leaves behind.
 */
#include "AgentFixture.h"
#include "combat/agent/RagdollComponent.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "engine/gfx/MeshRenderer.h"
#include "render/area/VirtualArea_PostProcessManager.h"
#include "support/SlowFrames.h"

namespace {
// The player on a floor, a weapon with a model in a hand socket, a prop for the manager's
// smoothing.
class SlowFrameTimerTest : public AgentFixture {
protected:
    void SetUp() override {
        AgentFixture::SetUp();
        avatar = standingPlayer();
        ASSERT_NE(avatar, nullptr);
        eng::Object* socket = eng::Object::create("WeaponHand");
        auto* handle = socket->addComponent<WeaponHandle>();
        // The blade is a child of the socket that holds the handle, and SwitchWeapon below then
        // makes it the current weapon.
        eng::Object* blade = eng::Object::create("Blade", socket);
        weapon = blade->addComponent<Weapon>();
        // The weapon's flash is read from this material, so without a renderer GetWeaponMat would
        // have nothing to give.
        blade->addComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
        handle->SwitchWeapon(blade);
    }
    KernoAgentSpace::KernoAvatarAgent& agent() const { return *avatar->agent(); }
    // Reads the first material only, taking it to stand for the whole model.
    float fade() const { return materialsOf(agent()).front()->getFloat("fadeBlockRange"); }

    // Keeps the last value delivered, so reaching exactly 1 marks the end of the manager's
    // smoothing.
    struct Prop : eng::Tracked {
        float last = 0.f;
        void Fade(float f) { last = f; }
    };
    Avatar* avatar = nullptr;
    Weapon* weapon = nullptr;
    Prop prop;
};
} // namespace

// At five frames a second each fade, flash, shake and glide of the battle ends within a frame
// of its length (counting the old 0.02 s or 0.05 s a wait, each took ten or four times as long).
TEST_F(SlowFrameTimerTest, TheBattlesTimersHoldTheirLengthAtFiveFramesASecond) {
    using testing_support::TimedCase;
    RagdollComponent* ragdoll = avatar->m_go->getComponent<RagdollComponent>();
    ASSERT_NE(ragdoll, nullptr);
    eng::Material* blade = weapon->GetWeaponMat();
    ASSERT_NE(blade, nullptr);
    const float shake = GloableMaterialSettingConfig::config().shakeTime;
    // Remembers that the fade was once seen below 1. The value may still be 1 from before the
    // stand-up, and without this the case would count as over before its fade began.
    bool faded = false;
    // The area's length gets 0.2 s on top, one frame at five frames a second, because its growth
    // only starts after its first frame.
    testing_support::expectEachEndsWithinAFrame({
        {"the fade-in of a placed player", 0.6, [&] { agent().DoAvatarFadeIn(0.6f); },
         [&] { return !agent().physicsLocked(); }},
        {"the shake of a hit", shake, [&] { agent().BeginShake({1.f, 0.f, 0.f}); },
         [&] { return !materialsOf(agent()).front()->isKeywordEnabled("VERTEX_MOTION"); }},
        {"the weapon's warning flash (engine time)", 0.5, [&] { weapon->SetAttackTips(0.5f); },
         [&] { return !blade->isKeywordEnabled("RIM_LIGHT"); }},
        {"a prop's fade through the manager (engine time)", 1.0,
         [&] { manager->SmoothDoSomething(1.f, Delegate<float>(&prop, &Prop::Fade)); },
         [&] { return prop.last == 1.f; }},
        {"the battle area's growth, after its first frame", 2.0 + 0.2,
         [&] { manager->DoVirtualAreaProcessOpen(glm::vec3(0.f), Action([] {}), false); },
         [&] { return manager->m_VirtualArea_PostProcess && manager->m_VirtualArea_PostProcess->range == 25.f; }},
        {"the ragdoll's stand-up: 0.04 s, then its fade-in", 0.04 + ragdoll->matFadeTime,
         [&] {
             // The body first falls for 0.4 s in short frames, as preparation; the effect being
             // timed starts with the switch off.
             ragdoll->setEnabled(true);
             frames(20, 0.02);
             ragdoll->setEnabled(false);
         },
         [&] { return (faded = faded || fade() < 1.f) && fade() >= 1.f; }},
        {"the fade-out of the dead", 1.0, [&] { agent().BeginAvatarFadeOut(1.f); }, [&] { return fade() == 0.f; }},
    });
}
