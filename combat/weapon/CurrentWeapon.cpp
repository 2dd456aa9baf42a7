/*
 * Clears the installed callback on a service reset, after which Prototype() answers none.
 */
#include "combat/weapon/CurrentWeapon.h"

#include "engine/app/Services.h"

ENG_SERVICE_RESET(CurrentWeapon, [] { CurrentWeapon::prototype = nullptr; })
