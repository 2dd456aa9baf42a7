/*
 * Loads the part common to effect assets, copies it into runtime effects and derives titles and
 * icon paths from the description text. ApplyConfigData also records the asset's identity and a
 * pointer back to it, which stacking and Retire rely on later. The base makes no effect itself;
 * derived assets supply GetTargetInstance.
 */
#include "effects/framework/EffectBaseConfig.h"

#include "core/config/AssetName.h"

#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBase.h"
#include "core/table/SplitText.h"

ENG_REGISTER_CONFIG(EffectBaseConfig, "EffectBaseConfig");

namespace {
int s_nextInstanceID = 0;
}

// Incremented before use, so the first asset gets 1.
EffectBaseConfig::EffectBaseConfig() : m_instanceID(++s_nextInstanceID) {}

void EffectBaseConfig::read(const eng::Fields& f) {
    f.read<EffectBaseSettings>(*this);
    f.get("desc", desc);
    f.get("Duration", Duration);
}

void EffectBaseConfig::ApplyConfigData(eng::Tracked* obj) {
    auto* e = dynamic_cast<EffectBase*>(obj);
    if (!e) return;
    static_cast<EffectBaseSettings&>(*e) = *this;
    e->duration = Duration;
    LanguageConfig& language = LanguageConfig::instance();
    e->desc = language.GetText(desc);
    e->descLanguageType = language.CurLanguage();
    e->configName = ConfigName();
    e->instanceID = m_instanceID;
    // Gives null instead of throwing when no shared_ptr owns the asset; Retire then goes straight
    // to Release.
    e->config = weak_from_this().lock();
}

std::unique_ptr<eng::Tracked> EffectBaseConfig::GetTargetInstance(int) { return nullptr; }

std::unique_ptr<EffectBase> EffectBaseConfig::GetEffectInstance() { return Instantiate<EffectBase>(0); }

void EffectBaseConfig::RetireEffect(std::unique_ptr<EffectBase> effect) { EffectBase::Release(std::move(effect)); }

std::string EffectBaseConfig::ConfigName() const { return AssetName(*this); }

std::vector<std::string> EffectBaseConfig::GetDescInfo() const {
    std::string text = LanguageConfig::instance().GetText(desc);
    if (text.empty()) return {"????", ConfigName()};
    return SplitText(text, '+');
}

std::optional<std::string> EffectBaseConfig::ItemIconPath() const {
    auto pieces = SplitText(GetDescInfo()[0], '-');
    // "Fire-icon3" yields "SubIcon/BB_subIcon_icon3"; a title with no dash, or with two, yields no
    // icon.
    if (pieces.size() != 2) return std::nullopt;
    return "SubIcon/BB_subIcon_" + pieces[1];
}

std::optional<Sprite> EffectBaseConfig::ParseItemIconResources() const {
    auto path = ItemIconPath();
    if (!path) return std::nullopt;
    return ResourcesManager::instance().LoadSpriteSynchronous(*path, ".png");
}
