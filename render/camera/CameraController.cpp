/*
 * Keeps the battle camera at an offset from a look-at point and turned towards it. On each
 * rendered frame CameraFollowSystem calls FollowTarget on the enabled controllers, and
 * GetTargetPos supplies the point: the main avatar, or tempTargetPos while CameraStoryTarget holds
 * a target. The pan coroutine moves just that point and never the camera, so story and battle
 * share one placement. Events switch initOver, which starts false, so following waits for
 * RefreshMainCamera or unlockCamera.
 */
#include "render/camera/CameraController.h"

#include "render/camera/CameraStoryTarget.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/object/ActiveList.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/base/Log.h"
#include "engine/task/Task.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/PlayerUIManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

ENG_REGISTER_COMPONENT(CameraController, "CameraController");
INSTALL_SERVICE(BattleCamera, [] { return static_cast<BattleCamera*>(CameraController::Instance()); })

namespace {
eng::ActiveList<CameraController>& following() {
    // Never deleted, so a controller destroyed late in shutdown can still take itself out of the
    // list.
    static auto& v = *new eng::ActiveList<CameraController>;
    return v;
}

// Places the following cameras while drawing, after physics has put moving bodies at their
// drawn pose between steps, so the camera keeps its offset to the avatar as it is seen.
class CameraFollowSystem : public eng::EngineSystem {
public:
    static void install() {
        static CameraFollowSystem& system = *new CameraFollowSystem;
        static bool done = false;
        // Each onEnable calls this; the flag keeps the system from being added twice.
        if (done) return;
        done = true;
        eng::Engine::addSystem(&system);
    }
    int order() const override { return -50; }
    void render() override {
        auto list = following().items();
        // Following one camera may change the list, so a pointer is used only after contains has
        // confirmed it.
        for (CameraController* c : list)
            if (following().contains(c)) c->FollowTarget();
    }
};

Avatar* mainAvatarWithAgent() {
    Avatar* avatar = BattleTool::Instance().MainAvatar.get();
    return avatar && avatar->agent() ? avatar : nullptr;
}

void placeCamera(eng::Transform& t, const glm::vec3& target, const glm::vec3& offset) {
    // The position must be set first, because the direction is computed from it. Target (2, 0, 3)
    // with offset (0, 5, -4) puts the camera at (2, 5, -1), looking along (0, -5, 4).
    t.setPosition(target + offset);
    t.lookAlong(target - t.position());
}

// The row of stamina pips on the player's panel, when the display has one.
void setStaminaPips(bool on) {
    BattleUIManager* ui = BattleUIManager::Instance();
    if (PlayerUIManager* panel = ui ? ui->m_PlayerUIManager.get() : nullptr) panel->SetPsStarts(on);
}

// Both objects are passed as Refs because either can be destroyed while the coroutine waits; they
// are resolved again after each wait.
eng::Task pan(eng::Ref<CameraController> controller, eng::Ref<eng::Object> endTrans, bool ifEndClear) {
    CameraController* c = controller.get();
    if (!c) co_return;
    setStaminaPips(false);
    // From here GetTargetPos returns tempTargetPos, which still holds the last point looked at, so
    // the glide starts without a jump.
    CameraStoryTarget::Instance().tempTarget = endTrans;
    const float duration = c->storySmoothMoveTime;
    float covered = 0.f; // the share of the time passed at the last step
    for (eng::Elapsed t(eng::Elapsed::Real);;) {
        c = controller.get();
        eng::Object* end = endTrans.get();
        if (!c || !end) co_return; // the end point is gone: the camera follows the avatar again
        const glm::vec3 endPos = end->transform().position();
        // Each step covers the share of what is left that its time is of the time left, so
        // that the glide is even and a moving end point is still reached.
        const float f = t.fraction(duration);
        // Going from 0 to 8 with f at 0.25, 0.5 and 1: the first step covers 0.25 of 8 and reaches
        // 2, the second covers 0.25 / 0.75 of the remaining 6 and reaches 4, the last sets 8
        // directly. The divisor cannot be 0, since a step with f at 1 ends the loop.
        if (f >= 1.f) c->tempTargetPos = endPos;
        else c->tempTargetPos += (endPos - c->tempTargetPos) * ((f - covered) / (1.f - covered));
        covered = f;
        auto wait = eng::realSeconds(0.02);
        co_await wait;
        if (f >= 1.f) break;
    }
    c = controller.get();
    eng::Object* end = endTrans.get();
    if (!c || !end) co_return;
    // The end point may have moved during the last wait, so its position is taken once more.
    c->tempTargetPos = end->transform().position();
    // Without ifEndClear the story target stays set and the pips stay off, so the camera rests on
    // this point until the target is cleared or replaced.
    if (ifEndClear) {
        CameraStoryTarget::Instance().tempTarget.reset();
        setStaminaPips(true);
    }
}
} // namespace

CameraController::~CameraController() { following().remove(this); }

void CameraController::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("allwoTouchRotate", allwoTouchRotate);
    f.get("cameraOffset", cameraOffset);
    m_ownOffset = cameraOffset;
    f.get("yAngle", yAngle);
    f.get("storySmoothMoveTime", storySmoothMoveTime);
}

void CameraController::onEnable() {
    s_instance = this;
    m_camera = object()->getComponent<eng::Camera>();
    if (eng::Camera* cam = m_camera.get()) m_cameraFOV = cam->fieldOfView;
    // Needed before the first RefreshMainCamera, whose handler uses _cameraOffset without
    // computing it.
    UpdateCameraOffset();
    // Never removed: the bus drops them once this controller is gone.
    auto& bus = BattleTool::Instance().m_IEventGroup;
    bus.AddEvent(AvatarBattleEventType::RefreshMainCamera, EventCallBack(this, &CameraController::OnRefreshMainCamera));
    bus.AddEvent(AvatarBattleEventType::lockCamera, EventCallBack(this, &CameraController::OnLockCamera));
    bus.AddEvent(AvatarBattleEventType::unlockCamera, EventCallBack(this, &CameraController::OnUnlockCamera));
    CameraFollowSystem::install();
    following().add(this);
}

void CameraController::onDisable() { following().remove(this); }

float CameraController::cameraFOV() const {
    eng::Camera* cam = m_camera.get();
    return cam ? cam->fieldOfView : m_cameraFOV;
}

void CameraController::cameraFOV(float fov) {
    m_cameraFOV = fov;
    if (eng::Camera* cam = m_camera.get()) cam->fieldOfView = fov;
}

void CameraController::SetFraming(float height, float distance) {
    // Height and distance fall back separately: SetFraming(0, 9) takes the template's height and a
    // distance of 9.
    cameraOffset.y = height > 0.f ? height : m_ownOffset.y;
    cameraOffset.z = distance > 0.f ? distance : m_ownOffset.z;
    UpdateCameraOffset();
}

void CameraController::UpdateCameraOffset() {
    const float a = std::fmod(yAngle, 360.f);
    // At yAngle 0 a height of 5 and a distance of 4 give (0, 5, -4), so the camera looks towards
    // +z. The horizontal length stays equal to the distance at any angle.
    _cameraOffset = glm::vec3(-std::sin(a) * cameraOffset.z, cameraOffset.y, -std::cos(a) * cameraOffset.z);
}

glm::vec3 CameraController::GetTargetPos() {
    if (CameraStoryTarget::Instance().tempTarget) return tempTargetPos;
    // Storing the avatar's position gives a later pan its starting point, and it is what is
    // returned when there is no avatar.
    if (Avatar* avatar = BattleTool::Instance().MainAvatar.get()) tempTargetPos = avatar->position();
    return tempTargetPos;
}

glm::vec3 CameraController::GetTargetDir() const {
    if (eng::Object* t = CameraStoryTarget::Instance().tempTarget.get()) return t->transform().forward();
    Avatar* avatar = BattleTool::Instance().MainAvatar.get();
    return avatar ? avatar->forward() : glm::vec3(0.f, 0.f, 1.f);
}

void CameraController::FollowTarget() {
    if (!initOver || !mainAvatarWithAgent()) return;
    // Computed every frame because SetYAngle only stores the angle.
    UpdateCameraOffset();
    placeCamera(transform(), GetTargetPos(), _cameraOffset);
}

void CameraController::SmoothForces(eng::Object* endTrans, bool ifEndClear) {
    // Two pans at once would both write tempTargetPos. The new one goes on from the point the
    // stopped one had reached.
    if (co_SmoothForces) tasks().stop(co_SmoothForces);
    co_SmoothForces = tasks().start(pan(this, endTrans, ifEndClear));
}

void CameraController::OnRefreshMainCamera(EventInfos&) {
    Avatar* avatar = mainAvatarWithAgent();
    if (!avatar) return;
    // Centres on the agent even while a story target is set; the next FollowTarget goes back to
    // the point from GetTargetPos.
    lastTargetPos = avatar->agent()->transform().position();
    placeCamera(transform(), lastTargetPos, _cameraOffset);
    initOver = true;
}

// Only the placement stops. A running pan still moves the look-at point, so unlocking shows the
// point it has reached by then.
void CameraController::OnLockCamera(EventInfos&) { initOver = false; }

void CameraController::OnUnlockCamera(EventInfos&) { initOver = true; }

void CameraController::TouchRotation() {}

void CameraController::OnDrag(eng::Object* underPointer) {
    eng::logInfo("IDragHandler.OnDrag-->{}", underPointer ? underPointer->name() : std::string("null"));
}
