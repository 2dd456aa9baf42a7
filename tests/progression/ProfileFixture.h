#pragma once
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/settings/Settings.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/profile/PlayerLevelSystem.h"
#include "support/EngineFixture.h"
#include "ui/battle/BattleUIManager.h"

#include <nlohmann/json.hpp>
#include <string>

// A fresh engine and fresh profile services per test (the fixture resets every service).
class ProfileFixture : public testing_support::EngineFixture {
protected:

    // A restart: the in-memory store and the manager are forgotten; the file stays.
    static void restart() {
        PlayerInfoManager::ResetInstance();
        eng::Settings::reload();
    }
    static void store(const std::string& text) {
        eng::Settings::set(PlayerInfoManager::StoredKey, text);
        eng::Settings::flush();
    }
    static std::string stored() { return eng::Settings::getString(PlayerInfoManager::StoredKey); }
    static nlohmann::ordered_json storedJson() { return nlohmann::ordered_json::parse(stored()); }
};
