#pragma once
#include "core/GameFixture.h"
#include "core/pool/DynamicPoolObject.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "combat/geometry/Geometry2DCircle.h"
#include "effects/magic/MagicBallBase.h"
#include "effects/magic/MagicBallToken.h"
#include "engine/object/Transform.h"
#include "support/VecNear.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// An effect that stays until ended, so a test can read what a hit wrote into it.
class StayingBallEffect : public EffectBaseConfig {
public:
    StayingBallEffect() { Duration = 0.f; }
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override { return MakeInstance<EffectBase>(); }
};

// A running battle, avatars standing still where they are put, the hits they take by battle
// frame, and the tokens of the casts made through cast().
class MagicBallFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        effect = std::make_shared<StayingBallEffect>();
        effect->setName("BattleConfig/Test/BallHit");
    }

    eng::Ref<Avatar> avatar(Camp camp, glm::vec3 pos, const std::string& name = "Avatar") {
        auto a = addAvatar(manager, camp, pos, name);
        steps(1);
        Avatar* key = a.get();
        a->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted,
                                 EventCallBack([this, key](EventInfos&) { hits[key].push_back(frame()); }));
        return a;
    }
    // The asset cast by caster; the tokens made are kept.
    template <typename Ball>
    std::vector<MagicBallToken*> cast(Ball& ball, Avatar& caster,
                                      const MagicBallBase::TokenCallBack& fill = nullptr) {
        std::vector<MagicBallToken*> made;
        ball.GetRunTimeInstance(&caster, [&](MagicBallToken& t) {
            made.push_back(&t);
            if (fill) fill(t);
        });
        return made;
    }
    template <typename T>
    static std::shared_ptr<T> asset(const std::string& name) {
        auto a = std::make_shared<T>();
        a->setName("BattleConfig/Test/" + name);
        return a;
    }
    static std::shared_ptr<Geometry2D::Geometry2DCircle> circle(float radius, glm::vec3 at = glm::vec3(0.f)) {
        auto c = std::make_shared<Geometry2D::Geometry2DCircle>();
        c->beginePos = c->endPos = at;
        c->begineRange = c->endRange = radius;
        return c;
    }
    // Whether the battle still holds the token.
    bool inBattle(const MagicBallToken* t) const {
        for (const auto& o : manager->m_battle->m_sceneObjectList)
            if (o == t) return true;
        for (const auto& o : manager->m_battle->m_sceneObjectBuffer)
            if (o == t) return true;
        return false;
    }
    // The effects of the test asset that the avatar has queued or carries.
    std::vector<EffectBase*> effectsOn(Avatar& a) const {
        std::vector<EffectBase*> out;
        for (auto& e : a.effectBuffer)
            if (e->configName == "BallHit") out.push_back(e);
        for (auto& e : a.effectQueue)
            if (e->configName == "BallHit") out.push_back(e);
        return out;
    }
    // Positions in these tests are good to a millimetre.
    static void expectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
        testing_support::expectNear(actual, expected, eps);
    }

    BattleManager* manager = nullptr;
    std::shared_ptr<StayingBallEffect> effect;
    std::map<Avatar*, std::vector<int>> hits;
};
