#pragma once
#include "combat/battle/GameDifficulty.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

class AvatarConfig;
class BattleManager;
class EffectBaseConfig;

// The test harness of a developer scene: keeps two debug switches of the battle context in step,
// spawns avatarID in front of the player on key M, and draws the developer panel ("GM"): a
// toggle and four buttons that build a test battle, clear it, add gold and delete the save.
// While open, the panel also shows the developer GUI's registered sections.
class BattleTest : public eng::Component {
public:
    GameDifficulty m_GameDifficulty = GameDifficulty::Easy;
    bool enableBattleBehaviorFrameDebug = false;
    bool globalAIEnable = true;
    bool loadInAB = false;
    std::shared_ptr<AvatarConfig> playerConfig;
    std::shared_ptr<EffectBaseConfig> effectConfig;
    int avatarID = 0;
    eng::Ref<BattleManager> m_manager;
    bool debugPanelState = false;

    // The panel's buttons, as the GUI presses them.
    void ToggleDebugPanel() { debugPanelState = !debugPanelState; }
    void BuildTestBattle();
    void ClearTestBattle();
    void AddGold();
    void DeleteSave();
    // Key M: avatarID one unit in front of the main avatar, on the current battle manager.
    void SpawnTestAvatar();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void OnGUI();
    int m_gui = 0;
};
