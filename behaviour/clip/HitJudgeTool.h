#pragma once
#include "effects/stiff/StiffLevel.h"
#include "engine/object/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

class Avatar;
class EffectBaseConfig;
class GameElement_HitToTrigger;
class ProcessData;
class SceneObject;

// What the hit clips share: who may be hit, the repeat rules, the hit events, hit-stop, the
// beat-back and the effects queued with the hit's facts.
class HitJudgeTool {
public:
    // Hits taken by each target in one window, and the frame of each one's last hit.
    class HitTable {
    public:
        struct Entry {
            eng::Ref<SceneObject> target;
            int count = 0;
            int frame = 0;
        };
        void clear() { m_entries.clear(); }
        // The target's entry, or none; a target that is gone has none.
        Entry* find(SceneObject* target);
        int count(SceneObject* target);

        // The weapon clip's rule. A new target is entered with 1 and lastHitFrame = frame; a
        // known one is refused at maxCount hits or when lastHitFrame already is this frame (the
        // clip hit someone in it), else counted and lastHitFrame = frame.
        bool CountOncePerFrame(SceneObject* target, int frame, int maxCount, int& lastHitFrame);
        // The shape clip's rule. A new target is entered with (1, frame); a known one is refused
        // at maxCount hits or before its last hit's frame + minInterval, else (count + 1, frame).
        bool CountWithInterval(SceneObject* target, int frame, int maxCount, int minInterval);

    private:
        Entry& enter(SceneObject* target, int frame);
        std::map<const SceneObject*, Entry> m_entries;
    };

    // A target the owner may hit: its agent still holds it, and its camp is not the owner's
    // (every other camp is hit, whatever the hostility rules say).
    static bool IfHitCandidate(const Avatar& owner, const Avatar& target);
    // The scene object as a breakable prop, or none.
    static GameElement_HitToTrigger* AsHitProp(SceneObject* obj);

    // avatarHitOther with [owner, target]: on the global avatar bus when the owner is the
    // player, then on the owner's own bus.
    static void DispatchHitOther(Avatar& owner, Avatar& target);
    // avatarBeHitted with [owner] on the target's own bus (a melee hit).
    static void DispatchBeHitted(Avatar& owner, Avatar& target);
    // The owner's animation runs at scale for duration battle seconds (none for 0).
    static void AddHitStop(Avatar& owner, float scale, float duration);
    // speed times the unit vector from the target to the owner; zero where they coincide.
    static glm::vec3 BeatBackToOwner(const glm::vec3& ownerPos, const glm::vec3& targetPos, float speed);

    // An effect from each configuration in order, its process data begun with the owner as
    // base caster and written by writeKeys, queued on the carrier.
    static void QueueEffects(const std::vector<std::shared_ptr<EffectBaseConfig>>& configs, Avatar& carrier, Avatar& owner,
                             const std::function<void(ProcessData&)>& writeKeys);
};
