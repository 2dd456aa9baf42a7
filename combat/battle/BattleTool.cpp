/*
 * Holds what the whole battle shares, above all the current player avatar, and the operations on
 * it. RefreshPlayer is the main path: it retires the old avatar, asks the battle manager for a new
 * one and finishes the setup in a callback. The AddAttackMode overloads bind behaviours to
 * MainAvatar and return null while it is empty, so they need that callback to have run. The
 * remaining helpers deal with object destruction, the screen mask, debug logs, layers and state
 * masks.
 */
#include "combat/battle/BattleTool.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/clip/BattleBehaviorState.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/PlayerFollowers.h"
#include "combat/battle/PlayerProgress.h"
#include "combat/weapon/AttackModelDatabase.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/resource/ResourcesManager.h"
#include "core/resource/StartProblem.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

#include <algorithm>
#include <array>

// The cast to the BattleContext base matters because BattleTool has several bases, and the pointer
// may need adjusting to reach this one.
INSTALL_SERVICE(BattleContext, [] { return static_cast<BattleContext*>(&BattleTool::Instance()); })

void BattleTool::DestroyBattleObject(eng::Object* go) {
    if (BattleManager* manager = BattleManager::instance.get()) manager->DestroyEngineObject(go);
    else eng::Object::destroy(go);
}

void BattleTool::ChangeGameScreenMask(float factor) {
    if (!screenMask) {
        eng::Object* mask = ResourcesManager::instance().LoadUITemplateSynchronous("ScreenMask");
        if (!mask) return;
        // The mask is cached in screenMask and reused by later calls, so it has to outlive scene
        // loads.
        mask->keepAcrossLoads();
        screenMask = mask;
    }
    screenMask->setActive(factor == 1.f);
}

glm::vec3 BattleTool::MainAvatarPosition() const {
    Avatar* a = MainAvatar.get();
    return a ? a->position() : glm::vec3(0.f);
}

void BattleTool::DebugLog(std::string_view message) const {
    if (enableBattleBehaviorFrameDebug) eng::Log::info(message);
}

void BattleTool::DebugLogError(std::string_view message) const {
    if (enableBattleBehaviorFrameDebug) eng::Log::error(message);
}

void BattleTool::RefreshPlayer(glm::vec3 pos, std::function<void(Avatar*)> refreshOver) {
    if (Avatar* old = MainAvatar.get()) {
        // The old avatar is only flagged for removal here, not destroyed. MainAvatar is emptied at
        // once, so until the callback sets it again, player lookups find none.
        old->isActive = false;
        old->curState = SceneObjectState::needRemove;
    }
    MainAvatar.reset();

    BattleManager* manager = BattleManager::instance.get();
    // By now the old player is already retired, so this exit leaves the battle without one and
    // reports that through a null avatar.
    if (!manager || !manager->m_battle) {
        eng::logError("BattleTool.RefreshPlayer: there is no battle manager");
        if (refreshOver) refreshOver(nullptr);
        return;
    }
    const auto& values = GlobalValuePropertyConfig::config();
    // AddAvatar gets this string as a raw pointer to write the failure reason into. The callback
    // captures the shared pointer, which keeps the string alive as long as the callback itself,
    // even after this function has returned.
    auto why = std::make_shared<std::string>();
    manager->AddAvatar(values.playerID, [this, manager, pos, refreshOver, why](Avatar* avatar) {
        if (!avatar) {
            // No row or no usable model for the player id, not even the shipped one: there is no
            // game to play, and the player is told what failed.
            const int id = GlobalValuePropertyConfig::config().playerID;
            eng::logError("BattleTool.RefreshPlayer: no player avatar {}", id);
            ShowStartProblem(fmt::format("the player (avatar {}) cannot be made: {}", id,
                                         why->empty() ? std::string("see the log") : *why));
            if (refreshOver) refreshOver(nullptr);
            return;
        }
        MainAvatar = avatar;
        // The focus light, the water and whatever else follows the player.
        PlayerFollowers::FollowPlayer(avatar->m_go.get());
        PlayerProgress* progress = PlayerProgress::Instance();
        // The camp is tested before SetObjectCamp below forces it to player. An avatar that
        // arrives with another camp therefore skips the default weapon, placement, starting gold,
        // fairy and blessing, yet still becomes the player.
        if (avatar->ObjectCamp() == Camp::player) {
            const int weaponID = GlobalValuePropertyConfig::config().playerDefaultWeaponID;
            // Without player progress, or when it refuses the item, the weapon model is put in the
            // socket directly so that the player is still armed.
            if (!progress || !progress->AddDefaultWeaponItem(weaponID)) {
                eng::logError("BattleTool.RefreshPlayer: the reward catalogue has no weapon item {}", weaponID);
                ArmDefaultWeapon(*avatar);
            }
            manager->RefreshPlayerPos(pos, true, GlobalSoundEffectConfig::config().enterBigPortal, 0.f, nullptr);
            if (progress) progress->GrantStartingGold();
            manager->AddFairy(nullptr);
            if (progress) progress->AddAutoBlessing();
        }
        avatar->SetObjectCamp(Camp::player);
        if (GameRecorder* recorder = manager->m_GameRecorder.get()) {
            recorder->OnDisable();
            recorder->OnEnable();
        }
        if (progress) progress->ApplyPlayerInfo();
        if (refreshOver) refreshOver(avatar);
    }, why.get());
}

void BattleTool::ArmDefaultWeapon(Avatar& player) {
    const int id = GlobalValuePropertyConfig::config().playerDefaultWeaponID;
    auto* agent = player.agent();
    ENG_CHECK_OR(agent && agent->weaponHandle(), return,
                 "BattleTool.RefreshPlayer: the player's model has no weapon socket for weapon {}", id);
    eng::Object* model = ResourcesManager::instance().LoadCommonItemTemplateSynchronous("Weapon/Weapon_" + std::to_string(id));
    ENG_CHECK_OR(model, return, "BattleTool.RefreshPlayer: no model for weapon {}", id);
    SetLayer(model, BattleBase::layer_avatar);
    agent->SwitchWeapon(model);
    player.SetWeaponFadeState(0.1f, 1.f);
}

Avatar* BattleTool::AddAttackMode(BattleBehavior* behaviour, InputInstruct needReplace) {
    Avatar* player = MainAvatar.get();
    if (!player || !behaviour) return nullptr;
    // Removal comes first: a new behaviour whose own instruct lies inside needReplace would
    // otherwise be taken out again right after joining.
    player->RemoveTargetAttackMode(needReplace);
    player->AddBehavior(behaviour);
    return player;
}

BattleBehavior* BattleTool::AddAttackMode(const std::shared_ptr<BattleBehaviorConfig>& config) {
    Avatar* player = MainAvatar.get();
    if (!player || !config) return nullptr;
    auto behaviour = config->Instantiate<BattleBehavior>(0);
    return behaviour ? player->AddBehavior(std::move(behaviour)) : nullptr;
}

BattleBehavior* BattleTool::AddAttackMode(const std::shared_ptr<BattleBehaviorConfig>& config, InputInstruct input) {
    Avatar* player = MainAvatar.get();
    if (!player || !config) return nullptr;
    auto behaviour = config->Instantiate<BattleBehavior>(0);
    if (!behaviour) return nullptr;
    // The instruct is set before joining because this AddBehavior call passes no input, unlike the
    // one in AddAttackModelByID.
    behaviour->SetInlineBehaviorInstruct(input);
    player->RemoveTargetAttackMode(input);
    return player->AddBehavior(std::move(behaviour));
}

void BattleTool::KillAll() {
    BattleBase* battle = m_battle.get();
    if (!battle) return;
    for (Avatar* a : battle->m_avatarObjectList)
        if (a && a->ObjectCamp() != Camp::player) a->m_property->Hp = 0.f;
}

void BattleTool::SetMainAvatarPhysicState(bool locked) {
    Avatar* player = MainAvatar.get();
    if (auto* agent = player ? player->agent() : nullptr) agent->SetPhysicsLock(locked);
}

void BattleTool::ApplyPlayerAttackModel(Avatar* avatar) {
    PlayerProgress* progress = PlayerProgress::Instance();
    if (!progress) return;
    const std::array<int32_t, 4> ids = progress->AttackModelIDs();
    AddAttackModelByID(avatar, ids[0], InputInstruct::attack_a);
    AddAttackModelByID(avatar, ids[1], InputInstruct::attack_b);
    AddAttackModelByID(avatar, ids[2], InputInstruct::attack_c);
    AddAttackModelByID(avatar, ids[3], InputInstruct::dodge);
}

void BattleTool::AddAttackModelByID(Avatar* avatar, int attackModelID, InputInstruct input) {
    BattleManager* manager = BattleManager::instance.get();
    if (!avatar || !manager) return;
    // The lambda captures locals by reference, so it must not be kept beyond this call.
    manager->ForeachAttackModelDatabase([&](const AttackModelConfig& model) {
        if (model.modelID != attackModelID || !model.playerAttackModelData) return;
        auto behaviour = model.playerAttackModelData->Instantiate<BattleBehavior>(attackModelID);
        if (behaviour) avatar->AddBehavior(std::move(behaviour), input);
    });
}

void BattleTool::SetLayer(eng::Object* go, int layer) {
    if (!go) return;
    go->setLayer(layer);
    go->visit(
        [layer](eng::Object& o) {
            o.setLayer(layer);
            return true;
        },
        false);
}

// Works on behaviour states, not input instructs. Repeated states change nothing: values 1, 4 and
// 4 give 5, and GetStateList(5) then returns the labels of bits 0 and 2, unAction and noCollision.
uint32_t BattleTool::ComputeInputInstructMask(const std::vector<BattleBehaviorState>& states) {
    uint32_t mask = 0;
    for (BattleBehaviorState s : states) mask |= static_cast<uint32_t>(s);
    return mask;
}

std::vector<std::string> BattleTool::GetStateList(uint32_t mask) {
    static const char* const labels[] = {
        "unAction---无法行动",   "invincible---无敌",   "noCollision---无碰撞",
        "moveable---可移动",     "dead---已死亡的",     "baTi---霸体",
        "OnHitting---正在受到攻击的", "showWarning---发出预警", "derateDamage---处于减伤状态",
    };
    std::vector<std::string> out;
    // The bound equals the number of labels, so a new state needs both a label at its bit position
    // and a higher bound; bits from 9 up are ignored.
    for (int bit = 0; bit < 9; ++bit)
        if (mask & (1u << bit)) out.emplace_back(labels[bit]);
    return out;
}

