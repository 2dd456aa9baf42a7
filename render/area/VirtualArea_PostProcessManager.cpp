/*
 * Keeps the stack of battle areas and publishes its top one to the shaders, the post-process
 * switch and the battle manager. AddArea puts a new area on top at once, while RemoveArea uncovers
 * the one below and starts a glide that moves it from the removed area's place and size to its
 * own. The glide writes into the uncovered area itself, and RefreshFeatureState passes each step
 * on. The list holds Refs, so an entry may have gone null and is tested before use.
 */
#include "render/area/VirtualArea_PostProcessManager.h"

#include "combat/battle/BattleManager.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "render/area/VirtualArea_PostProcess.h"
#include "render/postprocess/CustomPostProcessPass.h"

#include <algorithm>

namespace {
// The battle manager that hosts the last glide: task ids are per host.
eng::Ref<BattleManager> g_smoothHost;
} // namespace

// The battle and the run reach the stack through VirtualAreaStack.
INSTALL_SERVICE(VirtualAreaStack, [] { return static_cast<VirtualAreaStack*>(&VirtualArea_PostProcessManager::Instance()); })

VirtualArea* VirtualArea_PostProcessManager::CreateArea(eng::Object* go) {
    if (!go) return nullptr;
    // Added while the object is inactive, so that it never enters the stack until enabled.
    const bool wasActive = go->activeSelf();
    go->setActive(false);
    auto* area = go->addComponent<VirtualArea_PostProcess>();
    area->setEnabled(false);
    go->setActive(wasActive);
    return area;
}

void VirtualArea_PostProcessManager::AddArea(VirtualArea_PostProcess* target) {
    if (!target) return;
    if (!runtimeList.empty())
        if (VirtualArea_PostProcess* top = runtimeList.back().get()) top->ifEnable = false;
    // An area already in the list is not added again, so each one has a single entry to remove.
    const bool stacked = std::any_of(runtimeList.begin(), runtimeList.end(), [target](const auto& r) { return r.get() == target; });
    if (stacked) return;
    runtimeList.emplace_back(target);
    RefreshFeatureState();
}

void VirtualArea_PostProcessManager::RemoveArea(VirtualArea_PostProcess* target) {
    if (runtimeList.empty()) return;
    if (runtimeList.back().get() == target) {
        runtimeList.pop_back();
    } else if (std::any_of(runtimeList.begin(), runtimeList.end(), [target](const auto& r) { return r.get() == target; })) {
        // Taking an area from the middle also drops entries whose area no longer exists.
        std::erase_if(runtimeList, [target](const auto& r) { return !r || r.get() == target; });
    }
    if (runtimeList.empty()) {
        RefreshFeatureState();
        return;
    }
    // Also when the target was not stacked at all: the top glides from it.
    if (VirtualArea_PostProcess* top = runtimeList.back().get()) top->ifEnable = true;
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // Two glides would write the same range and position against each other, so the earlier one is
    // stopped first. Its id means something only to the manager that started it, hence the host
    // check.
    if (smoothCoro && g_smoothHost.get() == manager) manager->tasks().stop(smoothCoro);
    g_smoothHost = manager;
    smoothCoro = manager->tasks().start(SmoothProcessVirtualArea(target, runtimeList.back()));
}

eng::Task VirtualArea_PostProcessManager::SmoothProcessVirtualArea(eng::Ref<VirtualArea_PostProcess> last,
                                                                   eng::Ref<VirtualArea_PostProcess> current) {
    VirtualArea_PostProcess* c = current.get();
    if (!c) {
        Instance().RefreshFeatureState();
        co_return;
    }
    // The goal is read before the loop starts overwriting the area's own range and position.
    const float endRange = c->range;
    const glm::vec3 endPos = c->Pos();
    const VirtualArea_PostProcess* l = last.get();
    // If the removed area is already gone, start and end are equal and the area simply stays where
    // it is.
    const float lastRange = l ? l->range : endRange;
    const glm::vec3 lastPos = l ? l->Pos() : endPos;
    for (eng::Elapsed t(eng::Elapsed::Real);;) {
        c = current.get();
        if (!c) co_return;
        const float f = t.fraction(kSmoothSeconds);
        // Linear in elapsed real time: going from range 10 to range 4, the halfway step gives 10 +
        // (4 - 10) * 0.5 = 7. The position moves the same way.
        c->range = lastRange + (endRange - lastRange) * f;
        c->transform().setPosition(lastPos + (endPos - lastPos) * f);
        Instance().RefreshFeatureState();
        if (f >= 1.f) break;
        auto wait = eng::realSeconds(kSmoothWait);
        co_await wait;
    }
    auto frame = eng::nextFrame();
    co_await frame;
    // Writes the exact goal once more a frame later, so that no rounding from the interpolation
    // remains.
    if ((c = current.get())) {
        c->range = endRange;
        c->transform().setPosition(endPos);
    }
    Instance().RefreshFeatureState();
}

bool VirtualArea_PostProcessManager::IfProcessRunning() { return !runtimeList.empty(); }

VirtualArea_PostProcess* VirtualArea_PostProcessManager::Peek() {
    return runtimeList.empty() ? nullptr : runtimeList.back().get();
}

void VirtualArea_PostProcessManager::RefreshFeatureState() {
    // The effect is on exactly while the list has entries; the area data below is published only
    // if the top one still exists.
    CustomPostProcessPass::cPostProcessStateDic[kFeatureName] = !runtimeList.empty();
    VirtualArea_PostProcess* top = Peek();
    if (!top) {
        ResetVirtualAreaInfo();
        return;
    }
    const glm::vec4 v(top->Pos(), top->range);
    eng::ShaderGlobals::setVector(kShaderInfo, v);
    if (BattleManager* manager = BattleManager::instance.get()) manager->virtualAreaInfo = v;
}

void VirtualArea_PostProcessManager::Clear() {
    runtimeList.clear();
    ResetVirtualAreaInfo();
}

void VirtualArea_PostProcessManager::ResetVirtualAreaInfo() {
    // With no area to show, the battle manager's copy gets a range of -1. The shader vector is not
    // written here.
    if (BattleManager* manager = BattleManager::instance.get()) manager->virtualAreaInfo = glm::vec4(0.f, 0.f, 0.f, -1.f);
}
