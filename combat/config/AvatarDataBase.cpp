/*
 * Reads id and template pairs, then indexes them in a map for lookup. GetAvatarConfig consults
 * only runTimeDic, so afterLoad must run after read, and again after any change to
 * m_AvatarDatabase.
 */
#include "combat/config/AvatarDataBase.h"

#include "combat/config/AvatarConfig.h"
#include "core/config/HeldConfig.h"

ENG_REGISTER_CONFIG(AvatarDataBase, "AvatarDataBase");

void AvatarDataBase::read(const eng::Fields& f) {
    // Cleared first, so an asset without a valid array leaves the database empty.
    m_AvatarDatabase.clear();
    if (!f.has("m_AvatarDatabase") || !f.json()["m_AvatarDatabase"].is_array()) return;
    for (const auto& entry : f.json()["m_AvatarDatabase"]) {
        eng::Fields e(entry, f.owner());
        AvatarInfoConfig info;
        e.get("avatarID", info.avatarID);
        e.get("m_AvatarConfig", info.m_AvatarConfig);
        m_AvatarDatabase.push_back(std::move(info));
    }
}

void AvatarDataBase::afterLoad() {
    runTimeDic.clear();
    for (const auto& info : m_AvatarDatabase) {
        if (runTimeDic.count(info.avatarID)) eng::logInfo("注意，有重复的怪物ID：{}", info.avatarID);
        runTimeDic[info.avatarID] = info.m_AvatarConfig;
    }
}

std::shared_ptr<AvatarDataBase> AvatarDataBase::Instance() { return CachedConfig<AvatarDataBase>::get(); }

// Null can mean an unknown id or an entry whose template is null.
std::shared_ptr<AvatarConfig> AvatarDataBase::GetAvatarConfig(int32_t id) const {
    auto it = runTimeDic.find(id);
    return it == runTimeDic.end() ? nullptr : it->second;
}
