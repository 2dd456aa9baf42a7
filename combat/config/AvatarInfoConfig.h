#pragma once
#include <cstdint>
#include <memory>

class AvatarConfig;

// One entry of the monster database.
struct AvatarInfoConfig {
    int32_t avatarID = 0;
    std::shared_ptr<AvatarConfig> m_AvatarConfig;
};
