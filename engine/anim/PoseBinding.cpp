/*
 * Ties the part names in animation clips to objects below one root and moves poses between the
 * two. A part gets a slot, an index into m_parts, the first time its name is asked for, and pose
 * vectors use the same indices. Sampling resolves a clip's tracks to slots and writes them into a
 * pose; nothing in the scene moves until apply copies that pose to the transforms.
 */
#include "engine/anim/PoseBinding.h"

#include "engine/anim/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

namespace eng {

void PoseBinding::bind(Object* root) {
    m_root = root;
    m_parts.clear();
    m_byName.clear();
    m_clipSlots.clear();
}

int PoseBinding::slot(std::string_view name) {
    std::string key(name);
    // A name that was not found is remembered as -1 too, so the tree is searched once per name
    // until the next bind.
    if (auto it = m_byName.find(key); it != m_byName.end()) return it->second;
    Object* root = m_root.get();
    Object* o = nullptr;
    if (root) o = root->name() == name ? root : root->findDescendant(name);
    int s = -1;
    if (o) {
        s = static_cast<int>(m_parts.size());
        const Transform& t = o->transform();
        m_parts.push_back({Ref<Object>(o), {t.localPosition(), t.localRotation(), t.localScale()}});
    }
    m_byName.emplace(std::move(key), s);
    return s;
}

const std::vector<int>& PoseBinding::slotsOf(const AnimationClip& clip) {
    auto it = m_clipSlots.find(&clip);
    if (it != m_clipSlots.end()) return it->second;
    std::vector<int> slots;
    slots.reserve(clip.tracks().size());
    for (auto& t : clip.tracks()) {
        int s = slot(t.part);
        if (s < 0 && m_root)
            logWarning("clip {} moves a part {} that {} does not have", clip.name(), t.part, m_root->name());
        slots.push_back(s);
    }
    return m_clipSlots.emplace(&clip, std::move(slots)).first->second;
}

void PoseBinding::restPose(std::vector<PartPose>& out) const {
    out.resize(m_parts.size());
    for (size_t i = 0; i < m_parts.size(); ++i) out[i] = m_parts[i].rest;
}

void PoseBinding::sample(const AnimationClip& clip, float t, std::vector<PartPose>& pose) {
    // This comes before the size check because a clip's first use may add parts, and the pose must
    // have room for them.
    const std::vector<int>& slots = slotsOf(clip);
    // New slots start at rest, so parts that this clip leaves alone still hold a valid pose.
    if (pose.size() < m_parts.size()) {
        size_t old = pose.size();
        pose.resize(m_parts.size());
        for (size_t i = old; i < m_parts.size(); ++i) pose[i] = m_parts[i].rest;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        // Track i belongs to slots[i], so a missing part is skipped without shifting the others.
        if (slots[i] < 0) continue;
        auto s = static_cast<size_t>(slots[i]);
        pose[s] = clip.sample(i, t, m_parts[s].rest);
    }
}

void PoseBinding::apply(const std::vector<PartPose>& pose) const {
    size_t n = std::min(pose.size(), m_parts.size());
    for (size_t i = 0; i < n; ++i) {
        Object* o = m_parts[i].object.get();
        if (!o) continue;
        Transform& t = o->transform();
        t.setLocalPosition(pose[i].position);
        t.setLocalRotation(pose[i].rotation);
        t.setLocalScale(pose[i].scale);
    }
}

} // namespace eng
