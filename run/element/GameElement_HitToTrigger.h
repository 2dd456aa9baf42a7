#pragma once
#include "behaviour/clip/IHitJudgeProp.h"
#include "run/element/GameElementBase.h"
#include "run/element/GameElement_HitToTriggerSettings.h"

#include <functional>
#include <memory>
#include <vector>

class Avatar;
namespace eng {
class Material;
}

// A prop that reacts to being struck: a breakable crate, a healing shrine, a trap. Each hit
// plays a hit effect and a short wobble; every hit before the last applies one list of effects
// to the attacker, the last hit applies another, dissolves the prop and removes or disables it
// one second later.
class GameElement_HitToTrigger : public GameElementBase, public GameElement_HitToTriggerSettings, public IHitJudgeProp {
public:
    GameElement_HitToTrigger();

    // The prop's distinct materials (its own copies, shared by its renderers that shared one).
    std::vector<std::shared_ptr<eng::Material>> m_matList;
    // Struck it last; none when the hitter was no avatar.
    eng::Ref<Avatar> lastAva;
    int curTriggerTimes = 0;

    float itemRange() const override { return GameElement_HitToTriggerSettings::itemRange; }
    void OnStart() override;
    void BeHitted(SceneObject* caster) override;
    // Applies the list to lastAva, with lastAva as caster; nothing without one.
    void DoEffect(const std::vector<std::shared_ptr<EffectBaseConfig>>& list);
    void ForeachMats(const std::function<void(eng::Material&)>& action);
    void SetMatVERTEX_MOTION(bool open);

private:
    void OnTriggerOver(EventInfos& infos);
    void OnWobbleOver(EventInfos& infos);
    void SetFade(float f);
};
