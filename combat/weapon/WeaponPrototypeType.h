#pragma once

// The weapon types; each has its prototype asset (WeaponPrototype).
enum class WeaponPrototypeType {
    StraightSword = 0,
    CurvedSword = 1,
    Dagger = 2,
    ThrustingSword = 3,
    Greatsword = 4,
    Hammer = 5,
    Axe = 6,
    Spear = 7,
    Staff = 8,
};
