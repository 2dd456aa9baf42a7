#pragma once
#include "core/GameFixture.h"
#include "core/audio/AudioManager.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "progression/profile/PlayerInfoManager.h"

#include <memory>
#include <string>
#include <vector>

// A display that only keeps the floating texts asked of it.
struct TextRecorder : BattleUIManager {
    struct Text {
        eng::Object* at;
        std::string text;
        TextInfoType type;
        bool critical;
        float duration;
    };
    std::vector<Text> texts;

    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
    void AddTextInfo(eng::Object* target, const std::string& info, TextInfoType type, bool crit, float duration) override {
        texts.push_back({target, info, type, crit, duration});
    }
    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(t.text);
        return out;
    }
};

// An attacker and a target in a running battle, a recording display, and hits applied as the
// hit clips apply them.
class HitFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        attacker = addAvatar(manager, Camp::player, {0, 0, 0}, "attacker");
        target = addAvatar(manager, Camp::Enemy, {0, 0, 2}, "target");
        steps(1);
        hud = eng::Object::create("HUD")->addComponent<TextRecorder>();
        BattleUIManager::instance = hud;
    }

    template <typename T>
    static std::shared_ptr<T> asset(const std::string& name) {
        auto a = std::make_shared<T>();
        a->setName("BattleConfig/Test/" + name);
        return a;
    }
    // Made from the asset with the attacker as base caster and queued on the target; it
    // starts at the target's next update.
    static EffectBase* queue(EffectBaseConfig& a, Avatar& on, Avatar* by) {
        auto e = a.GetEffectInstance();
        e->IniteProcessData(by);
        EffectBase* queued = e.get();
        on.AddEffect(std::move(e));
        return queued;
    }
    // The names of the live pooled visuals.
    static std::vector<std::string> liveVisuals() {
        std::vector<std::string> out;
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            for (const auto& o : pool->activeObjectList) out.push_back(o->info);
        return out;
    }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> attacker, target;
    TextRecorder* hud = nullptr;
};
