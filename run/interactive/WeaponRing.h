#pragma once

namespace eng {
class Object;
}

// Weapons shown as world items around a stand.
namespace WeaponRing {
// The rim of one weapon: ifLock true switches it off, false gives it a white rim.
void SetLockColor(bool ifLock, eng::Object* go);
// Ring radius for n weapons: 1.2 n / pi, so neighbours stand 2.4 apart.
float Radius(int n);
// Weapon i of n under parent on the ring at the height, lying down.
void Place(eng::Object* go, eng::Object* parent, int i, int n, float height);
} // namespace WeaponRing
