/*
 * Runs a developer scene's battle by hand. While enabled, the component copies its two debug
 * switches into BattleTool every frame and registers a GUI window whose buttons call the battle,
 * gold and save methods. BuildTestBattle creates the manager and remembers it in m_manager; the
 * clear, gold and save buttons do nothing while that reference is empty. The spawn on key M goes
 * through BattleManager::instance instead, so it does not depend on m_manager.
 */
#include "tools/devpanel/BattleTest.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/Battle_ARPG.h"
#include "combat/config/AvatarConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/app/App.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "progression/profile/PlayerInfoManager.h"
#include "tools/devpanel/GuiRect.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"

ENG_REGISTER_COMPONENT(BattleTest, "BattleTest");

namespace {
// Null when there is no UI manager or it holds no battle HUD, so callers test the result.
BattleUIManager* Hud() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->m_BattleUIManager.get() : nullptr;
}

// One unit in front of the main avatar, where the test spawns stand.
void PlaceBeforePlayer(Avatar* avatar) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!avatar || !player) return;
    avatar->setPosition(player->position() + player->forward());
}
} // namespace

void BattleTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_GameDifficulty", m_GameDifficulty);
    f.get("enableBattleBehaviorFrameDebug", enableBattleBehaviorFrameDebug);
    f.get("globalAIEnable", globalAIEnable);
    f.get("loadInAB", loadInAB);
    f.get("playerConfig", playerConfig);
    f.get("effectConfig", effectConfig);
    f.get("avatarID", avatarID);
}

void BattleTest::onEnable() {
    ResourcesManager::instance()._useResPack = loadInAB;
    if (eng::App* app = eng::App::instance()) app->setDisplayMode(1920, 1080, true);
    // The callback captures this, so the window must not outlive the component; onDisable removes
    // it by the id kept in m_gui.
    m_gui = eng::DebugGui::addWindow("BattleTest", [this] { OnGUI(); });
}

void BattleTest::onDisable() {
    eng::DebugGui::remove(m_gui);
    m_gui = 0;
}

void BattleTest::update() {
    BattleTool& tool = BattleTool::Instance();
    // Written every frame, so a change of either field takes effect at the next update and
    // overrides a value set elsewhere.
    tool.globalAIEnable = globalAIEnable;
    tool.enableBattleBehaviorFrameDebug = enableBattleBehaviorFrameDebug;
    if (eng::Input::released(eng::Key::M)) SpawnTestAvatar();
}

void BattleTest::SpawnTestAvatar() {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The placement is a callback that receives the avatar to move; the player's position is read
    // when it runs.
    manager->AddAvatar(avatarID, [](Avatar* a) { PlaceBeforePlayer(a); });
}

// The first press builds the manager and starts a battle; while that manager lives, a further
// press resets the battle instead of making a second manager. Both paths then set the difficulty
// and request a camera refresh.
void BattleTest::BuildTestBattle() {
    BattleManager* manager = m_manager.get();
    // Without the launcher nobody has read the avatar rows yet.
    if (GameAvatarValueConfig::instance().avatarPropertyConfigDic.empty()) GameAvatarValueConfig::instance().LoadTable();
    if (!manager) {
        if (playerConfig) playerConfig->SetOriginal(transform().position(), transform().eulerAngles());
        eng::Object* go = eng::Object::create("BattleManager");
        manager = go->addComponent<BattleManager>();
        m_manager = manager;
        manager->IniteBattle(std::make_unique<Battle_ARPG>());
        // The player avatar: the game's player id (1001 in older tables).
        manager->AddAvatar(GlobalValuePropertyConfig::config().playerID, nullptr);
        go->keepAcrossLoads();
        if (BattleUIManager* hud = Hud()) hud->RegisetUIEvent();
    } else {
        manager->ReSetBattle();
    }
    BattleTool& tool = BattleTool::Instance();
    // Looked up only after the battle was created or reset above, so the difficulty goes to the
    // battle that is current now.
    if (BattleBase* battle = tool.m_battle.get()) battle->m_gameDifficulty = m_GameDifficulty;
    tool.m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
}

void BattleTest::ClearTestBattle() {
    BattleManager* manager = m_manager.get();
    if (!manager) return;
    // The counterpart of RegisetUIEvent in BuildTestBattle, run while the manager still exists.
    if (BattleUIManager* hud = Hud()) hud->ClearUIEvent();
    eng::Object* go = manager->object();
    go->setActive(false);
    eng::Object::destroyImmediate(go);
    // The empty reference sends the next BuildTestBattle down the creating branch.
    m_manager = nullptr;
}

void BattleTest::AddGold() {
    if (!m_manager) return;
    PlayerInfoManager::Instance().AddGoldCoin(1000, true);
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::goldCoinChange);
}

void BattleTest::DeleteSave() {
    if (!m_manager) return;
    PlayerInfoManager::DeletAll();
}

void BattleTest::OnGUI() {
    // The column of buttons on the right edge of the screen.
    const GuiRect column{1820, 0, 100, 680};
    // The column ends at y 680, exactly where the last button does (600 + 80). GuiRect scales it:
    // on a window 960 wide it starts at x 910 and is 50 wide.
    ImGui::SetNextWindowPos(column.pos());
    ImGui::SetNextWindowSize(column.size());
    // The buttons are as wide as the window, so any padding would leave them less room than they
    // need.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImGui::Begin("##GM", nullptr, flags);
    // A press flips the state at once, so the buttons below appear or vanish in the same frame.
    if (GuiButtonAt({1820, 0, 100, 100}, debugPanelState ? "关闭GM面板" : "打开GM面板")) ToggleDebugPanel();
    if (debugPanelState) {
        if (GuiButtonAt({1820, 100, 100, 100}, "生成战斗测试")) BuildTestBattle();
        if (GuiButtonAt({1820, 400, 100, 80}, "清除战斗")) ClearTestBattle();
        if (GuiButtonAt({1820, 500, 100, 80}, "添加金币")) AddGold();
        if (GuiButtonAt({1820, 600, 100, 80}, "删除存档")) DeleteSave();
    }
    ImGui::End();
    // Popped before the next window begins, so the sections there keep the normal padding.
    ImGui::PopStyleVar();

    // The other tools' sections, beside the buttons while the panel is open.
    if (debugPanelState && !eng::DebugGui::sectionNames().empty()) {
        // Left of the buttons, as small as its contents.
        const GuiRect anchor{1800, 0, 0, 0};
        // The pivot (1, 0) puts the window's upper right corner at x 1800, 20 units left of the
        // buttons. The position applies on first use only, so a window dragged elsewhere stays
        // there.
        ImGui::SetNextWindowPos(anchor.pos(), ImGuiCond_FirstUseEver, ImVec2(1, 0));
        ImGui::Begin("开发者面板", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        eng::DebugGui::drawSections();
        ImGui::End();
    }
}
