/*
 * Keeps the list of enabled animators and updates them in afterUpdate. Animators add themselves
 * when enabled and remove themselves when disabled or destroyed. The list and the system are
 * allocated once and not freed, so an animator destroyed during static teardown can still take
 * itself out.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<Animator*>& registry() {
    static auto& r = *new std::vector<Animator*>;
    return r;
}
} // namespace

void AnimationSystem::install() {
    static AnimationSystem& system = *new AnimationSystem;
    static bool done = false;
    if (done) return;
    done = true;
    Engine::addSystem(&system);
}

void AnimationSystem::add(Animator* a) {
    auto& r = registry();
    // A second add changes nothing, so an animator is not advanced twice in a frame.
    if (std::find(r.begin(), r.end(), a) == r.end()) r.push_back(a);
}

void AnimationSystem::remove(Animator* a) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), a), r.end());
}

const std::vector<Animator*>& AnimationSystem::animators() { return registry(); }

void AnimationSystem::afterUpdate() {
    const float dt = Time::deltaTime();
    // An animator's root motion may reach code that disables others: walk a copy, skip the gone.
    auto list = registry();
    // An animator added during the walk is not in the copy and gets its first update in the next
    // call.
    for (Animator* a : list)
        if (std::find(registry().begin(), registry().end(), a) != registry().end()) a->update(dt);
}

} // namespace eng
