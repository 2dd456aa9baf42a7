// light_shots: pictures of the rooms that carry the game's lights, fog, mirrors and captures,
// as the follow camera would frame them (see README.md).
#include "core/resource/ResourcesManager.h"
#include "devtools/shotkit/ShotKit.h"
#include "engine/anim/ModelAsset.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/gfx/Texture.h"
#include "engine/resource/Resources.h"
#include "render/topdown/GPU_ClusterUnitDriver.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
using shotkit::frames;
void shot(const std::filesystem::path& folder, const std::string& name) { shotkit::shot(folder, "lights-" + name); }

// Only the look is wanted: the flow of maps and rooms needs a running game.
void switchOffComponents(eng::Object* o) {
    for (size_t i = 0; i < o->componentCount(); ++i) o->componentAt(i)->setEnabled(false);
}

struct Room {
    const char* map;   // the map template whose sun lights the room
    const char* room;  // the room's node in that map
    const char* name;  // picture name
    glm::vec3 look;    // where the camera looks, in the room's space
    glm::vec3 offset;  // camera offset from there
};

// Shows one room of a map with its sun, the player standing at `look`.
void showRoom(const std::filesystem::path& out, const Room& r) {
    eng::Object* map = ResourcesManager::instance().LoadSceneTemplateSynchronous(std::string("DefaultMap/") + r.map);
    if (!map) return;
    switchOffComponents(map);
    eng::Object* room = map->findChild(r.room);
    if (!room) {
        std::fprintf(stderr, "no room %s in %s\n", r.room, r.map);
        eng::Object::destroyImmediate(map);
        return;
    }
    switchOffComponents(room);
    room->setActive(true);
    const glm::vec3 at = room->transform().position() + r.look;
    eng::Object* player = nullptr;
    if (auto model = eng::ModelAsset::load("Models/Player/Player")) {
        player = model->instantiate();
        player->setLayerRecursive(8);
        player->transform().setPosition(at);
    }
    auto* cam = eng::Object::create("Main Camera")->addComponent<eng::Camera>();
    cam->transform().setPosition(at + r.offset);
    cam->transform().lookAlong(-r.offset);
    frames(20);
    shot(out, r.name);
    eng::Object::destroyImmediate(cam->object());
    if (player) eng::Object::destroyImmediate(player);
    eng::Object::destroyImmediate(map);
    eng::RenderSettings::reset();
    frames(2);
}
// The camp yard captured from above once, as the top-down capture keeps it.
void captureFromAbove(const std::filesystem::path& out) {
    eng::Object* map = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/FirstBattleMap");
    if (!map) return;
    switchOffComponents(map);
    eng::Object* room = map->findChild("Room_CampYard");
    if (room) {
        switchOffComponents(room);
        room->setActive(true);
        eng::Engine::frame(1.0 / 60.0);
        eng::Object* o = eng::Object::create("Capture");
        o->setActive(false);
        o->transform().setPosition(room->transform().position());
        auto* d = o->addComponent<GPU_ClusterUnitDriver>();
        d->mbounds.size = {26.f, 8.f, 26.f};
        d->resolution = 512;
        d->topDownRenderData = eng::Resources::load<eng::RendererAsset>("Render/TopDownRenderer");
        o->setActive(true);
        if (d->runtimeAreaBuffer) {
            const auto path = out / "lights-topdown-capture.png";
            if (d->runtimeAreaBuffer->read().writePng(path)) std::printf("%s\n", path.string().c_str());
        }
        if (eng::Camera* c = d->topDownCamera.get()) eng::Object::destroyImmediate(c->object());
        eng::Object::destroyImmediate(o);
    }
    eng::Object::destroyImmediate(map);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: light_shots <output folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    eng::App app;
    if (!shotkit::start(app)) return 1;

    const Room rooms[] = {
        {"FirstBattleMap", "Room_CampBoss", "boss-cluster", {0.f, 0.f, -2.f}, {0.f, 11.f, -10.f}},
        {"TheEndlessSea", "Room_SeaCove", "cove-fog-clouds", {0.f, 0.f, -3.f}, {0.f, 8.f, -11.f}},
        {"GoblinWoods", "Spring", "spring-irradiance", {0.f, 0.f, -2.f}, {0.f, 8.f, -10.f}},
        {"GoblinWoods", "Throne", "throne-mirror", {0.f, 0.f, 1.f}, {0.f, 6.f, -9.f}},
    };
    for (const Room& r : rooms) showRoom(out, r);
    captureFromAbove(out);
    eng::Engine::stop();
    return 0;
}
