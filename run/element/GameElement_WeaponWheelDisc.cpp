/*
 * Lays the weapon list out as interactive objects on a hexagonal grid and keeps the exchange of
 * weapons going. OnStart creates one object per weapon and hooks two callbacks to it, one before
 * the confirm and one on it. The first leads to OnInteractiveObjectOver, which returns the
 * previous weapon and remembers the new one in lastItem. Objects made at either point are
 * collected in m_InteractiveObject, through which OnDisable marks them for removal.
 */
#include "run/element/GameElement_WeaponWheelDisc.h"

#include "engine/object/Transform.h"
#include "run/interactive/InteractiveObject.h"
#include "run/interactive/RunItemLink.h"
#include "run/interactive/WeaponRing.h"

#include <cmath>

// Walks two axes 60 degrees apart, each step 2 * unitRange long, and keeps the points strictly
// inside the circle. With 5 and 1, e is 5, so 121 pairs are tried and 19 kept; the first is
// (-4,0,0) and the centre comes tenth.
std::vector<glm::vec3> GameElement_WeaponWheelDisc::GridSpots(float circleRange, float unitRange) {
    std::vector<glm::vec3> spots;
    // Written as a negation so that NaN is refused along with zero and negatives, before the
    // division below.
    if (!(unitRange > 0.f)) return spots;
    const glm::vec3 A = glm::vec3(1.f, 0.f, 0.f) * unitRange * 2.f;
    const glm::vec3 B = glm::vec3(0.5f, 0.f, 0.8660254f) * unitRange * 2.f;
    const int e = static_cast<int>(std::floor(circleRange / unitRange));
    for (int i = -e; i <= e; ++i)
        for (int j = -e; j <= e; ++j) {
            const glm::vec3 p = A * static_cast<float>(i) + B * static_cast<float>(j);
            if (glm::length(p) < circleRange) spots.push_back(p);
        }
    return spots;
}

void GameElement_WeaponWheelDisc::SetItemLockColor(bool ifLock, eng::Object* go) { WeaponRing::SetLockColor(ifLock, go); }

void GameElement_WeaponWheelDisc::OnStart() {
    GameElementBase::OnStart();
    m_weapons = RunItemLink::WeaponList();
    lastItem = nullptr;
    const std::vector<glm::vec3> spots = GridSpots(circleRange, unitRange);
    eng::Object* disc = m_go.get();
    for (size_t k = 0; k < m_weapons.size(); ++k) {
        const auto& weapon = m_weapons[k];
        if (!weapon) continue;
        // A weapon without an item ID is looked up as 0.
        const bool unlocked = RunItemLink::IfUnlocked(RunItemLink::ItemID(*weapon).value_or(0));
        // Shown, not taken (the detail hook is empty): the card comes without a pick-up.
        auto obj = InteractiveObject::CreatInteractiveObject(weapon, weaponRange, &lockCondition, nullptr);
        if (!obj) continue;
        eng::Object* go = obj->m_go.get();
        SetItemLockColor(unlocked, go);
        if (go && disc) {
            go->setParent(disc, false);
            // k counts skipped weapons too, so a missing one leaves its spot empty. Past the last
            // spot the index wraps: with 19 spots, weapon 19 goes to spot 0.
            if (!spots.empty()) go->transform().setLocalPosition(spots[k % spots.size()]);
            go->transform().setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        }
        obj->beforeInteractiveObjectConfirm = ExchangeRule();
        // Holds a Ref rather than a bare this, so a confirm that comes after the disc is gone does
        // nothing.
        obj->onObjectConfirm = [self = eng::Ref<GameElement_WeaponWheelDisc>(this)](InteractiveObject* o) {
            if (auto* d = self.get()) d->OpenWeaponDetialPage(o);
        };
        m_InteractiveObject.push_back(obj);
    }
    curState = SceneObjectState::active;
}

// Nothing is returned on the first pick, as lastItem is still null. Taking a sword and then a bow
// puts the sword back on the ring, removes it from the items and remembers the bow. A null obj
// returns the last weapon and leaves none remembered.
void GameElement_WeaponWheelDisc::OnInteractiveObjectOver(InteractiveObject* obj) {
    if (lastItem) {
        size_t a = 0;
        for (size_t i = 0; i < m_weapons.size(); ++i)
            if (m_weapons[i] == lastItem) a = i;
        const size_t n = m_weapons.size();
        if (n > 0 && m_weapons[a]) {
            // This one gets the condition that accepts, so it can be taken again, unlike the
            // grid's objects.
            auto back = InteractiveObject::CreatInteractiveObject(m_weapons[a], weaponRange, &unlockCondition, nullptr);
            if (back) {
                eng::Object* go = back->m_go.get();
                SetItemLockColor(true, go);
                if (go)
                    if (eng::Object* disc = m_go.get())
                        WeaponRing::Place(go, disc, static_cast<int>(a), static_cast<int>(n), weaponHigh);
                back->beforeInteractiveObjectConfirm = ExchangeRule();
                m_InteractiveObject.push_back(back);
            }
        }
        // Must come before lastItem is overwritten below, or the new weapon would be the one
        // removed.
        RunItemLink::RemoveItem(lastItem);
    }
    lastItem = obj ? obj->reward : nullptr;
}

std::function<void(InteractiveObject*)> GameElement_WeaponWheelDisc::ExchangeRule() {
    return [self = eng::Ref<GameElement_WeaponWheelDisc>(this)](InteractiveObject* o) {
        if (auto* d = self.get()) d->OnInteractiveObjectOver(o);
    };
}

void GameElement_WeaponWheelDisc::OnDisable() {
    GameElementBase::OnDisable();
    // The objects are only marked here, not destroyed, and the list keeps its entries.
    for (auto& obj : m_InteractiveObject)
        if (obj) obj->curState = SceneObjectState::needRemove;
}
