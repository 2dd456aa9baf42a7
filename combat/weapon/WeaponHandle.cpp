/*
 * Connects an avatar's hand socket to one current weapon and forwards material, trail and hit
 * calls to it. The weapon is picked up on enable or set by SwitchWeapon, and both go through
 * Weapon::ResetWeapon, which writes currentWeapon back here. Without a weapon the calls do nothing
 * and return null or false.
 */
#include "combat/weapon/WeaponHandle.h"

#include "combat/weapon/Weapon.h"
#include "combat/geometry/GizmosHelper.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

#include <cmath>

ENG_REGISTER_COMPONENT(WeaponHandle, "WeaponHandle");

void WeaponHandle::onEnable() {
    Weapon* w = Weapon::FindOnActiveParts<Weapon>(object());
    // Assigned before the null check, so enabling a socket without a weapon clears an earlier
    // reference.
    currentWeapon = w;
    if (!w) return;
    w->object()->setActive(true);
    w->setEnabled(true);
    w->ResetWeapon(this);
}

void WeaponHandle::SwitchWeapon(eng::Object* weaponObject) {
    if (!weaponObject) return;
    Weapon* w = weaponObject->getComponent<Weapon>();
    if (!w) w = weaponObject->addComponent<Weapon>();
    // Reset before activation, so the trail and box collider are already off when the object
    // becomes active. The model search accepts an inactive root.
    w->ResetWeapon(this);
    weaponObject->setActive(true);
}

eng::Material* WeaponHandle::GetWeaponMat() const {
    Weapon* w = weapon();
    return w ? w->GetWeaponMat() : nullptr;
}

void WeaponHandle::SetWeaponMat(std::shared_ptr<eng::Material> material) {
    if (Weapon* w = weapon()) w->SetWeaponMat(std::move(material));
}

void WeaponHandle::BeginTrailTool() {
    if (Weapon* w = weapon()) w->BeginTrailTool();
}

void WeaponHandle::EndTrailTool() {
    if (Weapon* w = weapon()) w->EndTrailTool();
}

bool WeaponHandle::WeaponHitJudge(glm::vec3 avatarPos, float avatarRange) {
    Weapon* w = weapon();
    if (!w) return false;
    // Height is settled here, so the circle's centre can drop it. With the socket at height 1, a
    // target at 3 still counts and one at 3.5 does not.
    if (std::abs(avatarPos.y - transform().position().y) > 2.f) return false;
    const glm::vec3 centre(avatarPos.x, 0.f, avatarPos.z);
    return w->ForeachHitLine([&](const glm::vec3& from, const glm::vec3& to) {
        glm::vec3 hit;
        return Geometry2D::GizmosHelper::CheckLineInCircle(from, to, centre, avatarRange, hit);
    });
}
