#pragma once
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class MeleeWeaponTrail;
class WeaponHandle;
namespace eng {
class Material;
class MeshRenderer;
class Object;
} // namespace eng

// The component on a weapon model: its hit loop (anchor points whose closed chain of segments
// sweeps the ground plane during a hit window), its melt-in, its warning rim flash and its
// swing trail. Template fields: "hitPointList", "hitPointList2" (lists of part references),
// "fadeSpeed".
class Weapon : public eng::Component {
public:
    // A segment of the hit loop in world space; true ends the walk.
    using JudgeFun = std::function<bool(const glm::vec3& from, const glm::vec3& to)>;

    // The hit loop, used when it has at least 2 points.
    std::vector<eng::Ref<eng::Object>> hitPointList;
    // Used only when the first loop has fewer than 2 points.
    std::vector<eng::Ref<eng::Object>> hitPointList2;
    // The visible model, found when the weapon is reset.
    eng::Ref<eng::MeshRenderer> weaponModel;
    // Drop of the melt threshold per rendered frame.
    float fadeSpeed = 0.01f;
    // The loop's world positions, refilled at every walk.
    std::vector<glm::vec3> posList;
    eng::Ref<MeleeWeaponTrail> m_TrailTool;
    eng::Ref<WeaponHandle> m_handle;
    float targetFade = 0.f;
    // The melt-in has finished.
    bool ifFadeOver = true;

    glm::vec3 ModelScale() const;
    void ModelScale(const glm::vec3& scale);

    // The weapon belongs to the handle and is its current weapon; the model is the first mesh
    // renderer on the weapon or its active parts; trail off; a box collider on it disabled.
    void ResetWeapon(WeaponHandle* handle);
    // Enables the weapon and starts melting it in from fadeThreshod ("_MeltThreshod").
    void SetWeaponFadeState(float fadeThreshod);
    // The warning rim flash over fadeTime seconds of engine time; restarts a running one.
    void SetAttackTips(float fadeTime);
    void BeginTrailTool();
    void EndTrailTool();
    // The model's own material, or none without a model.
    eng::Material* GetWeaponMat() const;
    void SetWeaponMat(std::shared_ptr<eng::Material> material);
    // The segments of the hit loop, closed from the last point back to the first, until one
    // answers true. False (logged) without a loop of at least 2 points.
    bool ForeachHitLine(const JudgeFun& judge);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

    // The first T on root or on its descendants that are active themselves. Unlike a look-up in
    // the active hierarchy it also works from an enable call while root's parts are being
    // activated after it.
    template <typename T>
    static T* FindOnActiveParts(eng::Object* root) {
        T* found = nullptr;
        if (!root) return nullptr;
        root->visit(
            [&](eng::Object& o) {
                if (found || (&o != root && !o.activeSelf())) return false;
                found = o.getComponent<T>();
                return !found;
            },
            true);
        return found;
    }

protected:
    // The melt-in step.
    void update() override;

private:
    MeleeWeaponTrail* trail();
    // The running flash, 0 for none.
    uint64_t m_flashTask = 0;
};
