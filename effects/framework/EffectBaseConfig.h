#pragma once
#include "combat/avatar/avatarState.h"
#include "core/config/ConfigBase.h"
#include "behaviour/clip/RotationState.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EffectBase;
class EffectBaseConfig;
struct Sprite;

// What every effect asset and the effects made from it share: read from the asset once and
// copied into each effect as it is. Each kind adds a settings record of its own beside it.
struct EffectBaseSettings {
    // Replacement key: a newly started effect ends the carrier's running effects of other
    // assets with the same non-empty key.
    std::string effectKey;
    std::string itemImagePath = "Icon/Default";
    // Pooled visual shown at start; empty = none.
    std::string effectsPath;
    float effectDuration = 2.f;
    RotationState effectRotationState = RotationState::Config;
    glm::vec3 effectsPosOffset{0.f};
    // Euler degrees.
    glm::vec3 effectsRotationOffset{0.f};
    // Only x is used, as the visual's uniform scale.
    glm::vec3 effectsTemplateScale{1.f};
    // The visual is placed again on every physics step while it lives.
    bool ifFloowAvatar = false;
    // Started on the carrier when the effect ends, sharing its process data.
    std::vector<std::shared_ptr<EffectBaseConfig>> linkEffectList;
    // State bits held on the carrier while the effect runs.
    std::vector<avatarState> effectStateList;
    // Highest stacking level; 0 = neither stacks nor replaces.
    int maxAddLevel = 1;

    template <typename F>
    void fields(F&& f) {
        f("effectKey", effectKey);
        f("itemImagePath", itemImagePath);
        f("effectsPath", effectsPath);
        f("effectDuration", effectDuration);
        f("effectRotationState", effectRotationState);
        f("effectsPosOffset", effectsPosOffset);
        f("effectsRotationOffset", effectsRotationOffset);
        f("effectsTemplateScale", effectsTemplateScale);
        f("ifFloowAvatar", ifFloowAvatar);
        f("linkEffectList", linkEffectList);
        f("effectStateList", effectStateList);
        f("maxAddLevel", maxAddLevel);
    }
};

// The asset of an effect. Each kind of effect derives its own configuration, whose
// GetTargetInstance makes that kind's runtime effect (with MakeInstance); the base makes none.
class EffectBaseConfig : public ConfigBase, public EffectBaseSettings, public std::enable_shared_from_this<EffectBaseConfig> {
public:
    EffectBaseConfig();

    // Language key of the title and description.
    std::string desc = "Default";
    // Seconds; 0 = no time limit.
    float Duration = 0.03f;

    void read(const eng::Fields& f) override;

    // Copies the asset into an EffectBase (other objects are left alone).
    void ApplyConfigData(eng::Tracked* obj) override;
    // The base makes nothing; configID is not used.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
    // GetTargetInstance(0) as an effect, or none; the caller owns it and hands it to its carrier.
    virtual std::unique_ptr<EffectBase> GetEffectInstance();
    // An effect this asset made comes back here when its owner lets it go (it ended, or its
    // carrier was destroyed); the default releases it (EffectBase::Release).
    virtual void RetireEffect(std::unique_ptr<EffectBase> effect);

    // The language text of desc cut at '+': title (with an optional "-icon") and body;
    // "????" and the asset's name when the text is empty.
    std::vector<std::string> GetDescInfo() const;
    // The small icon named after the '-' of the title: "SubIcon/BB_subIcon_" + key (".png").
    std::optional<std::string> ItemIconPath() const;
    std::optional<Sprite> ParseItemIconResources() const;

    // Stable and distinct for each loaded asset (never 0, which no asset has).
    int InstanceID() const { return m_instanceID; }
    // The asset's own name: the last segment of its resource name.
    std::string ConfigName() const;

protected:
    // The base copy, then a kind's own settings S into obj when it is an effect of kind T (which
    // derives S, as the kind's asset does); that effect, or none.
    template <typename T, typename S>
    T* ApplySettings(eng::Tracked* obj, const S& settings) {
        EffectBaseConfig::ApplyConfigData(obj);
        auto* e = dynamic_cast<T*>(obj);
        if (e) static_cast<S&>(*e) = settings;
        return e;
    }
    // A new effect of kind T with this asset applied (the most derived ApplyConfigData).
    template <typename T>
    std::unique_ptr<eng::Tracked> MakeInstance() {
        auto effect = std::make_unique<T>();
        ApplyConfigData(effect.get());
        return effect;
    }

private:
    int m_instanceID;
};
