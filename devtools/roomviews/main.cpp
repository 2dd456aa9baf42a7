// room_views: a room as the follow camera shows it with the player standing at given spots and
// the camera at given yaws (see README.md).
#include "core/resource/ResourcesManager.h"
#include "devtools/shotkit/ShotKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelAsset.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "render/camera/CameraController.h"
#include "run/room/RougeLikeRoom.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

// The start scene's camera (its field of view, lens shift and follow offset), not following.
eng::Object* gameCamera() {
    auto scene = eng::Templates::find("Scenes/Start");
    if (!scene) return nullptr;
    for (const auto& child : scene->value("children", nlohmann::json::array()))
        if (child.value("name", "") == "Main Camera") {
            // Only this node of the scene is built, so the scene's other children do not come to
            // life alongside it.
            eng::Object* rig = eng::Templates::instantiateNode(child);
            if (auto* c = rig ? rig->getComponent<CameraController>() : nullptr) c->initOver = false;
            return rig;
        }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Four arguments are the least: the program, the folder, the room and one spot. Wrong usage
    // exits with 2, a failed setup with 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: room_views <output folder> <room template> <x,z,yaw>...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    eng::App app;
    if (!shotkit::start(app)) return 1;

    eng::Object* room = ResourcesManager::instance().LoadSceneTemplateSynchronous(argv[2]);
    if (!room) {
        std::fprintf(stderr, "no room %s\n", argv[2]);
        return 1;
    }
    // Only the room's look: its flow needs a run.
    room->setActive(false);
    // Done while the room is inactive, so its flow is already disabled when the room is switched
    // on again below.
    if (auto* r = room->getComponent<RougeLikeRoom>()) r->setEnabled(false);
    for (const char* n : {"MonsterGroup", "BossGroup"})
        if (eng::Object* o = room->findChild(n)) o->setActive(false);
    room->setActive(true);

    // Set up once before the loop, so all the pictures share the same light.
    eng::Object* sunObject = eng::Object::create("Sun");
    sunObject->transform().setEulerAngles({52.f, 35.f, 0.f});
    auto* sun = sunObject->addComponent<eng::Light>();
    sun->intensity = 1.1f;
    sun->shadows = true;
    sun->ambientColor = {0.46f, 0.5f, 0.6f, 1.f};

    eng::Object* rig = gameCamera();
    auto* controller = rig ? rig->getComponent<CameraController>() : nullptr;
    if (!controller) return 1;
    auto playerModel = eng::ModelAsset::load("Models/Player/Player");
    eng::Object* player = playerModel ? playerModel->instantiate() : nullptr;
    if (!player) return 1;
    player->setLayerRecursive(8);
    if (auto* a = player->getComponent<eng::Animator>()) a->play("Idle", 0, 0.f);

    const std::string name = std::filesystem::path(argv[2]).filename().string();
    for (int i = 3; i < argc; ++i) {
        float x = 0.f, z = 0.f, yaw = 0.f;
        // sscanf returns how many numbers it read: "3,4" gives 2, so that spot is reported and
        // skipped while the rest still get their pictures.
        if (std::sscanf(argv[i], "%f,%f,%f", &x, &z, &yaw) != 3) {
            std::fprintf(stderr, "not x,z,yaw: %s\n", argv[i]);
            continue;
        }
        // Spots are given on the floor plan only; the height comes from the room.
        const glm::vec3 at(x, room->transform().position().y, z);
        player->transform().setPosition(at);
        // The yaw must be set before UpdateCameraOffset(), whose result the next lines use. The
        // camera stands at the player plus the offset and looks back along it: an offset of (0, 8,
        // -6) gives a view along (0, -8, 6), straight at the player's position.
        controller->yAngle = yaw;
        controller->UpdateCameraOffset();
        rig->transform().setPosition(at + controller->_cameraOffset);
        rig->transform().lookAlong(-controller->_cameraOffset);
        shotkit::frames(3);
        // The spot goes into the name rounded: room "Yard" at 3,-2.5,0.5 gives
        // "Yard_3.0_-2.5_0.50". Spots need to differ after rounding to get names of their own.
        shotkit::shot(out, fmt::format("{}_{:.1f}_{:.1f}_{:.2f}", name, x, z, yaw));
    }
    eng::Engine::stop();
    return 0;
}
