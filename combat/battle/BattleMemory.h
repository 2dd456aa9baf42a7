#pragma once
#include "combat/battle/BattleMemoryType.h"
#include "combat/scene/SceneObject.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// A short memory of the battle, held by the battle manager: per type, the objects written
// lately. It reads as empty once more than 10 battle frames have passed since the last write
// of any type.
class BattleMemory {
public:
    std::map<BattleMemoryType, std::vector<eng::Ref<SceneObject>>> BattleMemoryDic;
    // Global battle frame of the last write.
    int32_t lastFrame = 0;

    // Appends (repeats allowed), after emptying the type's list when ifClearBefore is set.
    void AddMemoryInfo(BattleMemoryType type, SceneObject* obj, bool ifClearBefore);
    int GetMemoryCount(BattleMemoryType type) const;
    void Clear(BattleMemoryType type);
    // Each entry that still exists, in order; nothing once the memory is stale.
    void ForeachMemory(BattleMemoryType type, const std::function<void(SceneObject*)>& callBack) const;
};
