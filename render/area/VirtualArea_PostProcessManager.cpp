#include "render/area/VirtualArea_PostProcessManager.h"

#include "combat/battle/BattleManager.h"
#include "engine/app/Services.h"
#include "render/area/VirtualArea_PostProcess.h"

#include <algorithm>

VirtualArea_PostProcessManager& VirtualArea_PostProcessManager::Instance() {
    static VirtualArea_PostProcessManager m;
    return m;
}

void VirtualArea_PostProcessManager::prune() {
    m_stack.erase(std::remove_if(m_stack.begin(), m_stack.end(), [](const auto& r) { return !r; }), m_stack.end());
}

bool VirtualArea_PostProcessManager::IfProcessRunning() {
    prune();
    return !m_stack.empty();
}

VirtualArea_PostProcess* VirtualArea_PostProcessManager::Peek() {
    prune();
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

void VirtualArea_PostProcessManager::Push(VirtualArea_PostProcess* area) {
    if (!area) return;
    Remove(area);
    m_stack.emplace_back(area);
}

void VirtualArea_PostProcessManager::Remove(VirtualArea_PostProcess* area) {
    m_stack.erase(std::remove_if(m_stack.begin(), m_stack.end(), [area](const auto& r) { return !r || r.get() == area; }),
                  m_stack.end());
}

void VirtualArea_PostProcessManager::RefreshFeatureState() {
    VirtualArea_PostProcess* top = Peek();
    featureEnabled = top != nullptr;
    if (top) {
        WriteAreaInfo(top);
        if (BattleManager* m = BattleManager::instance.get()) m->virtualAreaInfo = VirtualAreaInfo;
    } else if (BattleManager* m = BattleManager::instance.get()) {
        m->virtualAreaInfo = glm::vec4(0.f, 0.f, 0.f, -1.f);
    }
}

void VirtualArea_PostProcessManager::WriteAreaInfo(VirtualArea_PostProcess* area) {
    if (area) VirtualAreaInfo = glm::vec4(area->Pos(), area->range);
}

ENG_SERVICE_RESET(VirtualArea_PostProcessManager, [] { VirtualArea_PostProcessManager::Instance() = {}; })
