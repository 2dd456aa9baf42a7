/*
 * Keeps a list of weak object references per memory type, all ageing by one shared frame stamp.
 * AddMemoryInfo writes the stamp and ForeachMemory checks it, whereas GetMemoryCount and Clear
 * ignore it, so the count includes stale entries and objects already gone.
 */
#include "combat/battle/BattleMemory.h"

#include "combat/battle/BattleTool.h"

namespace {
// Frames after the last write during which the memory can be read.
constexpr int32_t memoryFrames = 10;
} // namespace

void BattleMemory::AddMemoryInfo(BattleMemoryType type, SceneObject* obj, bool ifClearBefore) {
    lastFrame = BattleTool::Instance().currentFrame;
    auto& list = BattleMemoryDic[type];
    if (ifClearBefore) list.clear();
    list.emplace_back(obj);
}

int BattleMemory::GetMemoryCount(BattleMemoryType type) const {
    auto it = BattleMemoryDic.find(type);
    return it == BattleMemoryDic.end() ? 0 : static_cast<int>(it->second.size());
}

void BattleMemory::Clear(BattleMemoryType type) {
    auto it = BattleMemoryDic.find(type);
    if (it != BattleMemoryDic.end()) it->second.clear();
}

void BattleMemory::ForeachMemory(BattleMemoryType type, const std::function<void(SceneObject*)>& callBack) const {
    auto it = BattleMemoryDic.find(type);
    if (it == BattleMemoryDic.end() || !callBack) return;
    // With the last write at frame 100, entries are still visited at frame 110 and skipped from
    // 111 on.
    if (BattleTool::Instance().currentFrame - lastFrame > memoryFrames) return;
    // A copy: the callback may write to the memory.
    const auto list = it->second;
    for (const auto& entry : list)
        if (SceneObject* o = entry.get()) callBack(o);
}
