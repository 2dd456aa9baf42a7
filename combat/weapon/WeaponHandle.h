#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>

class Weapon;
namespace eng {
class Material;
class Object;
} // namespace eng

// The hand socket of an avatar model: holds the current weapon and answers the weapon's hit
// test against a target circle on the ground plane.
class WeaponHandle : public eng::Component {
public:
    eng::Ref<Weapon> currentWeapon;

    Weapon* weapon() const { return currentWeapon.get(); }
    // The object's weapon component (added when it has none) is reset onto this socket and the
    // object activated.
    void SwitchWeapon(eng::Object* weaponObject);
    eng::Material* GetWeaponMat() const;
    void SetWeaponMat(std::shared_ptr<eng::Material> material);
    void BeginTrailTool();
    void EndTrailTool();
    // Whether a segment of the current weapon's hit loop meets the circle of avatarRange
    // around avatarPos on the ground plane; never for a target more than 2 above or below the
    // socket.
    bool WeaponHitJudge(glm::vec3 avatarPos, float avatarRange);

protected:
    // The first weapon among the socket's active descendants becomes current.
    void onEnable() override;
};
