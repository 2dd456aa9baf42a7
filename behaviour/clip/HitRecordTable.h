#pragma once
#include "combat/scene/SceneObject.h"
#include "engine/object/Ref.h"

#include <vector>

// The hits one use of a hit clip has dealt: per target, how many and the behaviour frame of the
// last one. Both repeat rules of the hit clips read and write it; a clip keeps one table per
// window use (in its clip state) and clears it at the window start. Targets are held weakly, so a
// destroyed target simply no longer matches. A "once per window" rule (the weapon clip's props) is
// TryHit(target, frame, 1, 0) on a table of its own.
class HitRecordTable {
public:
    struct Record {
        eng::Ref<SceneObject> target;
        int count = 0;
        int frame = 0;
    };

    void Clear() { m_records.clear(); }
    // The target's record; none when it has taken no hit (or is gone).
    const Record* Find(const SceneObject* target) const;

    // Per-target interval rule: a new target is entered with (1, frame); a known one is refused
    // at maxCount hits or before its last frame + minInterval, else it becomes (count + 1, frame).
    bool TryHit(SceneObject* target, int frame, int maxCount, int minInterval);
    // One-repeat-per-frame rule: a new target is entered with 1; a known one is refused at
    // maxCount hits or when the clip has already hit in this frame (lastHitFrame == frame).
    // Every hit taken sets lastHitFrame, which the caller keeps.
    bool TryHitOncePerFrame(SceneObject* target, int frame, int maxCount, int& lastHitFrame);

private:
    Record* find(const SceneObject* target);
    std::vector<Record> m_records;
};
