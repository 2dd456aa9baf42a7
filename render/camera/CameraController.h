#pragma once
#include "combat/battle/BattleCamera.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {
class Camera;
}

// The follow camera of a battle, on the main camera's object: it stands at a fixed offset from
// a look-at point (the main avatar, or during a story scene a point gliding to the story's focus)
// and looks at it. lockCamera freezes it, unlockCamera and RefreshMainCamera release it.
// Template fields: "cameraOffset" (y height, z distance), "yAngle", "storySmoothMoveTime",
// "allwoTouchRotate".
class CameraController : public eng::Component, public BattleCamera {
public:
    // The controller enabled last.
    static CameraController* Instance() { return s_instance.get(); }

    eng::Ref<eng::Camera> m_camera;
    // Written by the battle manager (SetTouchRotate); nothing here reads it.
    bool allwoTouchRotate = true;
    // y: height above the look-at point, z: horizontal distance; x unused.
    glm::vec3 cameraOffset{0.f};
    // Yaw around the look-at point: reduced modulo 360 and used as radians.
    float yAngle = 0.f;
    // Seconds of a look-at pan.
    float storySmoothMoveTime = 1.f;
    // Following is on.
    bool initOver = false;
    // World offset from the look-at point to the camera.
    glm::vec3 _cameraOffset{0.f};
    // The avatar position of the last re-centre.
    glm::vec3 lastTargetPos{0.f};
    // While CameraStoryTarget's tempTarget is set, the look-at point is tempTargetPos instead
    // of the main avatar.
    // The current look-at point.
    glm::vec3 tempTargetPos{0.f};
    // The running pan (a task of this controller), 0 for none.
    uint64_t co_SmoothForces = 0;

    // The battle manager's settings.
    void SetTouchRotate(bool allow) override { allwoTouchRotate = allow; }
    void SetYAngle(float angle) override { yAngle = angle; }
    void SetFraming(float height, float distance) override;

    float cameraFOV() const;
    void cameraFOV(float fov);

    // Stops a running pan and glides the look-at point to endTrans over storySmoothMoveTime
    // seconds of real time (a step every 0.02 s), then waits one step more; with ifEndClear the
    // camera follows the avatar again at the end.
    void SmoothForces(eng::Object* endTrans, bool ifEndClear) override;
    // tempTargetPos while a story target is set; else the main avatar's position (kept).
    glm::vec3 GetTargetPos();
    glm::vec3 GetTargetDir() const;
    void UpdateCameraOffset();
    // Does nothing: the camera has no drag rotation.
    void TouchRotation();
    // A drag on the camera is only logged, with the object under the pointer.
    void OnDrag(eng::Object* underPointer);
    // Once per rendered frame while following, the main avatar and its agent exist: placed at
    // the look-at point plus the offset, looking at it.
    void FollowTarget();

    void OnRefreshMainCamera(EventInfos& infos);
    void OnLockCamera(EventInfos& infos);
    void OnUnlockCamera(EventInfos& infos);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    ~CameraController() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float m_cameraFOV = 60.f;
    // cameraOffset as the template gave it.
    glm::vec3 m_ownOffset{0.f};
    static inline eng::Ref<CameraController> s_instance;
};
