#pragma once
#include "combat/config/AvatarInfoConfig.h"
#include "engine/resource/ConfigAsset.h"

#include <map>
#include <memory>
#include <vector>

// Monster ids to avatar templates ("Avatar_Database/LowpolyAvatarDataBase").
class AvatarDataBase : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "Avatar_Database/LowpolyAvatarDataBase";

    std::vector<AvatarInfoConfig> m_AvatarDatabase;
    std::map<int32_t, std::shared_ptr<AvatarConfig>> runTimeDic;

    void read(const eng::Fields& f) override;
    // Rebuilds runTimeDic; a repeated id is logged and the later entry wins.
    void afterLoad() override;

    // The loaded database: loaded on first use and again whenever the held one is gone; none
    // when the asset is missing or not a database.
    static std::shared_ptr<AvatarDataBase> Instance();
    // The template of an id, or none.
    std::shared_ptr<AvatarConfig> GetAvatarConfig(int32_t id) const;
};
