#pragma once
#include "combat/battle/AvatarBattleEventType.h"
#include "combat/battle/BattleTime.h"
#include "core/battle/BattleContext.h"
#include "core/battle/BattleRandom.h"
#include "core/event/GameEventType.h"
#include "core/event/IEventGroup.h"
#include "core/input/InputInstruct.h"
#include "combat/launcher/InteractiveMode.h"
#include "core/singleton/SingleClass.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Avatar;
class BattleBase;
class BattleBehavior;
class BattleBehaviorConfig;
class BattleManager;
enum class BattleBehaviorState : uint32_t;
namespace eng {
class Object;
}

// The global battle context, made on first use and kept for the process. Its currentFrame is
// the global battle frame, counted by the battle step from 0. It is the core services'
// BattleContext.
class BattleTool : public BattleTime, public BattleContext, public Utility::SingleClass<BattleTool> {
public:
    static BattleTool& Instance() { return instance(); }

    bool enableBattleBehaviorFrameDebug = false;
    bool globalAIEnable = true;
    InteractiveMode m_InteractiveMode = InteractiveMode::Keyboard;
    // The global avatar bus and the game bus.
    IEventGroup<AvatarBattleEventType> m_IEventGroup;
    IEventGroup<GameEventType> m_GameEventGroup;

    // The full-screen mask page, loaded on first use.
    eng::Ref<eng::Object> screenMask;
    eng::Ref<Avatar> MainAvatar;
    // The battle manager itself is reached as BattleManager::instance.
    eng::Ref<BattleBase> m_battle;
    float GameProcess = 0.f;

    // The shared random source (BattleRandom), drawn by every shuffle.
    static inline eng::Random& rng = BattleRandom::rng;

    // The player avatar's position, zero without one.
    glm::vec3 MainAvatarPosition() const;
    bool IfKeyBoard() const override { return m_InteractiveMode == InteractiveMode::Keyboard; }
    int32_t GlobalBattleFrame() const override { return currentFrame; }
    IEventGroup<GameEventType>& GameEventGroup() override { return m_GameEventGroup; }
    // Through the battle manager when there is one.
    void DestroyBattleObject(eng::Object* go) override;
    // Written only while enableBattleBehaviorFrameDebug is set.
    void DebugLog(std::string_view message) const;
    void DebugLogError(std::string_view message) const;

    // Retires the current player avatar and builds a new one from the global values' player id.
    void RefreshPlayer(glm::vec3 pos, std::function<void(Avatar*)> refreshOver);

    // On the player avatar: the behaviours bound inside needReplace go, the behaviour joins with
    // its own instruct (a weapon's attacks), lent: the caller keeps it. Returns the player it
    // was bound to, none without a player or behaviour.
    Avatar* AddAttackMode(BattleBehavior* behaviour, InputInstruct needReplace);
    // A new behaviour of the configuration joins the player with the instruct it carries.
    // Returns it, none without a player or configuration.
    BattleBehavior* AddAttackMode(const std::shared_ptr<BattleBehaviorConfig>& config);
    // A new behaviour of the configuration bound to input: the player's behaviours bound inside
    // input go first.
    BattleBehavior* AddAttackMode(const std::shared_ptr<BattleBehaviorConfig>& config, InputInstruct input);
    // The profile's four attack models bound to attack_a, attack_b, attack_c and dodge.
    void ApplyPlayerAttackModel(Avatar* avatar);
    // A new behaviour of every model of the attack-model database with that id, carrying the id,
    // bound to input on the avatar.
    void AddAttackModelByID(Avatar* avatar, int attackModelID, InputInstruct input);

    // Every admitted avatar not of the player camp gets 0 hit points, without events; each dies
    // at its own next update.
    void KillAll();
    // Locks (true) or unlocks the player avatar's body.
    void SetMainAvatarPhysicState(bool locked);

    // The full-screen mask "ScreenMask" shown when factor is exactly 1, hidden otherwise.
    void ChangeGameScreenMask(float factor);

    // The layer of the object and of every active descendant; nothing for none.
    static void SetLayer(eng::Object* go, int layer);

    // In place, every permutation equally likely; draws nothing for fewer than two entries.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            size_t k = static_cast<size_t>(rng.range(static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // One label per set state bit, in bit order; empty for 0.
    static std::vector<std::string> GetStateList(uint32_t mask);
    // The states or-ed together.
    static uint32_t ComputeInputInstructMask(const std::vector<BattleBehaviorState>& states);

private:
    // When the reward catalogue lacks the default weapon item: its model in the player's socket,
    // resting on its back.
    static void ArmDefaultWeapon(Avatar& player);
};
