// render_shots: pictures of the training ground, or of a room, with each render feature on and
// off (see README.md).
#include "combat/weapon/MeleeWeaponTrail.h"
#include "core/resource/ResourcesManager.h"
#include "devtools/shotkit/ShotKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelAsset.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/PostProcessVolume.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "render/antialiasing/AntialiasingRenderFeature.h"
#include "render/environment/PrefabLightmapData.h"
#include "render/light/AutoForcusLight.h"
#include "render/trail/TrailTool.h"
#include "run/room/RougeLikeRoom.h"
#include "render/slash/AfterImageCreator.h"
#include "render/slash/SlashRender.h"
#include "world/water/DynamicWater.h"
#include "world/water/DynamicWaterTarget.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using shotkit::frames;
std::string g_prefix = "render-";

void shot(const std::filesystem::path& folder, const std::string& name) { shotkit::shot(folder, g_prefix + name); }

// The player (playing its first attack) at `at` and a goblin beside it, both on the characters' layer.
struct Cast {
    eng::Object* player = nullptr;
    eng::Object* monster = nullptr;
};
Cast placeCast(const glm::vec3& at, const glm::vec3& monsterAt, float monsterYaw) {
    auto playerModel = eng::ModelAsset::load("Models/Player/Player");
    auto monsterModel = eng::ModelAsset::load("Models/Grunt/Grunt");
    eng::Object* player = playerModel ? playerModel->instantiate() : nullptr;
    if (!player) return {};
    player->setLayerRecursive(8);
    player->transform().setPosition(at);
    if (auto* a = player->getComponent<eng::Animator>()) a->play("Attack1", 0, 0.15f);
    eng::Object* monster = monsterModel ? monsterModel->instantiate() : playerModel->instantiate();
    monster->setLayerRecursive(8);
    monster->transform().setPosition(monsterAt);
    monster->transform().setRotation(eng::yawRotation(monsterYaw));
    return {player, monster};
}

// A stand-in blade with the weapon trail, held at the player's hand height; off until swung.
struct Blade {
    eng::Object* pivot = nullptr;
    eng::Object* sword = nullptr;
    MeleeWeaponTrail* trail = nullptr;
};
Blade bladeFor(eng::Object* player) {
    Blade b;
    b.pivot = eng::Object::create("Pivot", player);
    b.pivot->transform().setLocalPosition({0.f, 1.f, 0.f});
    b.sword = eng::Object::create("Sword", b.pivot);
    b.sword->transform().setLocalPosition({0.f, 0.f, 0.6f});
    eng::Object* base = eng::Object::create("Base", b.sword);
    eng::Object* tip = eng::Object::create("Tip", b.sword);
    tip->transform().setLocalPosition({0.f, 0.3f, 1.f});
    b.sword->setActive(false);
    b.trail = b.sword->addComponent<MeleeWeaponTrail>();
    b.trail->_base = base;
    b.trail->_tip = tip;
    b.trail->_material = eng::Material::load("Models/Materials/WeaponTrail");
    b.trail->_lifeTime = 0.35f;
    b.trail->_colors = {glm::vec4(0.86f, 0.95f, 1.f, 0.8f), glm::vec4(0.45f, 0.7f, 1.f, 0.35f), glm::vec4(0.3f, 0.5f, 1.f, 0.f)};
    b.trail->_sizes = {1.f, 0.7f};
    return b;
}

// The blade on and swung round over 14 frames.
void swing(const Blade& b) {
    b.sword->setActive(true);
    for (int i = 0; i < 14; ++i) {
        b.pivot->transform().setLocalRotation(eng::yawRotation(-2.4f + 0.3f * static_cast<float>(i)));
        eng::Engine::frame(1.0 / 60.0);
    }
}

// A blow across the goblin's body, falling from its left shoulder; the blow is kept for more.
eng::Object* slashAcross(eng::Object* monster) {
    monster->addComponent<eng::CapsuleCollider>()->setCenter({0.f, 1.f, 0.f});
    eng::Object* blow = eng::Object::create("Blow");
    blow->transform().setEulerAngles({0.f, 20.f, 35.f});
    SlashRender::AddSlash(monster, blow->transform());
    return blow;
}

// The goblin leaving after-images as it slides 12 cm a frame for 24 frames from `from`.
AfterImageCreator* slideWithAfterImages(eng::Object* monster, const glm::vec3& from) {
    monster->setActive(false);
    auto* after = monster->addComponent<AfterImageCreator>();
    after->IntervalTime = 0.08f;
    monster->setActive(true);
    for (int i = 0; i < 24; ++i) {
        monster->transform().setPosition(from + glm::vec3(0.12f * static_cast<float>(i), 0.f, 0.f));
        eng::Engine::frame(1.0 / 60.0);
    }
    return after;
}

// After 30 frames, the plain picture with anti-aliasing off, then with it on (and off again
// when `offToo`); it is left off. Null when the renderer has no anti-aliasing.
AntialiasingRenderFeature* baseAndAntialiasing(const std::filesystem::path& out, bool offToo) {
    frames(30);
    auto* aa = AntialiasingRenderFeature::instance;
    if (aa) aa->active = false;
    shot(out, "base");
    if (aa) {
        aa->active = true;
        aa->aa_quality = Quality::ExtremeQuality;
        shot(out, "fxaa-on");
        aa->active = false;
        if (offToo) shot(out, "fxaa-off");
    }
    return aa;
}

// The player wading 5 cm a frame for 40 frames from `from`.
void wade(eng::Object* player, const glm::vec3& from) {
    for (int i = 0; i < 40; ++i) {
        player->transform().setPosition(from + glm::vec3(0.05f * static_cast<float>(i), 0.f, 0.f));
        eng::Engine::frame(1.0 / 60.0);
    }
}

// A room as a battle shows it: its sun, the follow camera's view of the player and a goblin,
// then each feature on by itself and off again, and all of them together.
int roomShots(const std::filesystem::path& out, const std::string& roomPath) {
    eng::Object* room = ResourcesManager::instance().LoadSceneTemplateSynchronous(roomPath);
    if (!room) {
        std::fprintf(stderr, "no room %s\n", roomPath.c_str());
        return 1;
    }
    // The room's own flow (doors, waves) needs a run; only its look is wanted here.
    room->setActive(false);
    if (auto* r = room->getComponent<RougeLikeRoom>()) r->setEnabled(false);
    for (const char* n : {"MonsterGroup", "BossGroup"})
        if (eng::Object* o = room->findChild(n)) o->setActive(false);
    eng::Object* baked = room->findChild("BakedLighting");
    eng::Object* shallows = room->findChild("Shallows");
    if (baked) baked->setActive(false);
    if (shallows) shallows->setActive(false);
    room->setActive(true);
    eng::RenderSettings::reset();

    eng::Object* sunObject = eng::Object::create("Sun");
    sunObject->transform().setEulerAngles({52.f, 35.f, 0.f});
    auto* sun = sunObject->addComponent<eng::Light>();
    sun->color = {1.f, 0.94f, 0.84f, 1.f};
    sun->intensity = 1.1f;
    sun->shadows = true;
    sun->shadowStrength = 0.7f;
    sun->shadowDistance = 30.f;
    sun->ambientColor = {0.46f, 0.5f, 0.6f, 1.f};

    // Where the follow camera stands at the rooms' default yaw: 9 behind on +z, 6 up.
    const glm::vec3 target(0.f, 0.f, 0.f);
    auto* cam = eng::Object::create("Main Camera")->addComponent<eng::Camera>();
    cam->fieldOfView = 42.f;
    cam->transform().setPosition(target + glm::vec3(0.f, 6.f, 9.f));
    cam->transform().lookAlong(-glm::vec3(0.f, 6.f, 9.f));

    const glm::vec3 monsterAt(1.3f, 0.f, -1.2f);
    const auto [player, monster] = placeCast(target, monsterAt, 0.4f);
    if (!player) return 1;
    player->transform().setRotation(eng::yawRotation(3.1415925f));

    // The player's blade, swung round at hand height.
    const Blade blade = bladeFor(player);
    blade.trail->_minVertexDistance = 0.05f;

    // A rune mat on the floor whose stripes scroll.
    eng::Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.set(x, y, ((x + y) / 8) % 2 ? glm::u8vec4(255, 214, 120, 255) : glm::u8vec4(70, 40, 110, 255));
    auto stripeTex = eng::Texture::fromImage(stripes, "Stripes");
    stripeTex->setRepeat(true);
    eng::Object* mat = eng::Object::create("RuneMat");
    mat->setActive(false);
    mat->transform().setPosition({-2.2f, 0.03f, 0.6f});
    auto* matRenderer = mat->addComponent<eng::MeshRenderer>();
    {
        std::vector<eng::Vertex> v(4);
        const glm::vec3 corners[4] = {{-0.9f, 0.f, -0.9f}, {0.9f, 0.f, -0.9f}, {0.9f, 0.f, 0.9f}, {-0.9f, 0.f, 0.9f}};
        const glm::vec2 uvs[4] = {{0.f, 0.f}, {2.f, 0.f}, {2.f, 2.f}, {0.f, 2.f}};
        for (int i = 0; i < 4; ++i) {
            v[static_cast<size_t>(i)].position = corners[i];
            v[static_cast<size_t>(i)].uv = uvs[i];
            v[static_cast<size_t>(i)].normal = {0.f, 1.f, 0.f};
            v[static_cast<size_t>(i)].color = glm::vec4(1.f);
        }
        auto quad = std::make_shared<eng::Mesh>("RuneMat");
        quad->set(std::move(v), {0, 2, 1, 0, 3, 2});
        matRenderer->setMesh(quad);
    }
    auto runeMaterial = std::make_shared<eng::Material>(eng::Shader::find("Unlit"), "RuneMat");
    runeMaterial->setTexture("_MainTex", stripeTex);
    matRenderer->setSharedMaterial(runeMaterial);
    matRenderer->castShadows = false;
    auto* scroll = mat->addComponent<UVScroll>();
    scroll->SpeedX = 0.6f;
    scroll->SpeedY = 0.f;
    scroll->setEnabled(false);
    mat->setActive(true);

    // The focus light over the player.
    eng::Object* focus = eng::Object::create("FocusLight");
    focus->setActive(false);
    eng::Object* lamp = eng::Object::create("Lamp", focus);
    auto* lampLight = lamp->addComponent<eng::Light>();
    lampLight->type = eng::Light::Type::Point;
    lampLight->color = {1.f, 0.86f, 0.68f, 1.f};
    lampLight->intensity = 0.9f;
    lampLight->range = 6.f;
    auto* focusLight = focus->addComponent<AutoForcusLight>();
    focusLight->m_light = lampLight;
    focusLight->target = player;

    AntialiasingRenderFeature* aa = baseAndAntialiasing(out, true);

    swing(blade);
    shot(out, "trail-on");
    blade.sword->setActive(false);
    shot(out, "trail-off");

    eng::Object* blow = slashAcross(monster);
    shot(out, "slash-on");
    frames(40);
    shot(out, "slash-off");

    AfterImageCreator* after = slideWithAfterImages(monster, monsterAt);
    shot(out, "afterimage-on");
    after->HideAllAfterImage();
    shot(out, "afterimage-off");
    monster->transform().setPosition(monsterAt);

    scroll->setEnabled(true);
    frames(40);
    shot(out, "uvscroll-on");
    scroll->setEnabled(false);
    shot(out, "uvscroll-off");

    // The focus light shows only while the sun is dim.
    sun->intensity = 0.5f;
    shot(out, "focuslight-off");
    focus->setActive(true);
    frames(2);
    shot(out, "focuslight-on");
    focus->setActive(false);
    sun->intensity = 1.1f;

    if (baked) {
        baked->setActive(true);
        frames(2);
        shot(out, "lightmap-on");
        baked->setActive(false);
        frames(2);
        shot(out, "lightmap-off");
    }

    if (shallows) {
        DynamicWaterTarget::Instance().targetTrans = player;
        shallows->setActive(true);
        wade(player, target);
        shot(out, "water-on");
        shallows->setActive(false);
        shot(out, "water-off");
    }

    if (baked) baked->setActive(true);
    if (shallows) shallows->setActive(true);
    if (aa) aa->active = true;
    scroll->setEnabled(true);
    sun->intensity = 0.7f;
    focus->setActive(true);
    swing(blade);
    SlashRender::AddSlash(monster, blow->transform());
    shot(out, "all-on");
    eng::Engine::stop();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_shots <output folder> [<room template> [<file prefix>]]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string roomPath = argc >= 3 ? argv[2] : "";
    if (argc >= 4) g_prefix = argv[3];
    std::filesystem::create_directories(out);
    eng::App app;
    if (!shotkit::start(app)) return 1;
    if (!roomPath.empty()) return roomShots(out, roomPath);

    eng::Object* scene = eng::Templates::instantiate("Scenes/TrainingGround");
    if (!scene) return 1;
    // The plain picture first: the scene's own lighting and effects off.
    std::vector<eng::Object*> sceneLook;
    for (const char* n : {"Environment", "BakedLighting", "Pond", "FocusLight"})
        if (eng::Object* o = scene->findChild(n)) {
            o->setActive(false);
            sceneLook.push_back(o);
        }
    eng::RenderSettings::reset();
    // The follow camera needs a battle; here the camera stands where it would follow the player.
    eng::Object* camObject = scene->findChild("Main Camera");
    eng::Camera* cam = camObject ? camObject->getComponent<eng::Camera>() : nullptr;
    if (!cam) return 1;
    const glm::vec3 target(0.f, 0.f, -2.f);
    cam->transform().setPosition(target + glm::vec3(0.f, 6.f, -9.f));
    cam->transform().lookAlong(-glm::vec3(0.f, 6.f, -9.f));

    const glm::vec3 monsterAt(1.2f, 0.f, 0.f);
    const auto [player, monster] = placeCast(target, monsterAt, 3.3f);
    if (!player) return 1;

    // Weapon trail on a stand-in blade swung round the player at hand height.
    const Blade blade = bladeFor(player);

    // Shallow water around them.
    eng::Object* water = eng::Object::create("Water");
    water->setActive(false);
    water->transform().setPosition({0.f, 0.06f, 0.f});
    water->addComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Material::load("Material/ShallowWater"));
    auto* w = water->addComponent<ShallowWater>();
    w->m_CustomOrthographicRender.bounds.size = {24.f, 4.f, 24.f};
    w->m_CustomOrthographicRender.renderLayer = eng::Camera::layerBit(8);

    auto* volume = eng::Object::create("Volume")->addComponent<eng::PostProcessVolume>();
    volume->profile.bloom = std::make_unique<eng::BloomSettings>();
    volume->profile.depthOfField = std::make_unique<eng::DepthOfFieldSettings>();
    volume->profile.depthOfField->focusDistance = 11.f;
    volume->profile.depthOfField->focusRange = 4.f;

    AntialiasingRenderFeature* aa = baseAndAntialiasing(out, false);
    volume->profile.bloom->active = true;
    shot(out, "bloom-on");
    volume->profile.bloom->active = false;
    volume->profile.depthOfField->active = true;
    shot(out, "dof-on");
    volume->profile.depthOfField->active = false;

    eng::RenderSettings::fog = true;
    eng::RenderSettings::fogMode = eng::FogMode::Linear;
    eng::RenderSettings::fogColor = {0.55f, 0.6f, 0.7f, 1.f};
    eng::RenderSettings::fogStartDistance = 6.f;
    eng::RenderSettings::fogEndDistance = 30.f;
    shot(out, "fog-on");
    eng::RenderSettings::fog = false;

    if (auto lm = eng::Texture::load("Textures/Lightmaps/TrainingGround")) {
        eng::RenderSettings::lightmaps = {{lm, nullptr, nullptr}};
        if (eng::Object* floor = scene->findChild("Floor"))
            for (auto* r : floor->getComponentsInChildren<eng::MeshRenderer>()) {
                r->lightmapIndex = 0;
                r->lightmapScaleOffset = {1.f, 1.f, 0.f, 0.f};  // the floor fills its map
            }
        shot(out, "lightmap-on");
    }

    swing(blade);
    shot(out, "trail-on");
    blade.sword->setActive(false);

    slashAcross(monster);
    shot(out, "slash-on");
    frames(40);

    slideWithAfterImages(monster, monsterAt);
    shot(out, "afterimage-on");

    water->setActive(true);
    wade(player, target);
    shot(out, "water-on");
    water->setActive(false);

    // The scene as the game shows it: its baked lighting, fog, volume, pond and focus light.
    eng::RenderSettings::reset();
    for (auto* r : scene->getComponentsInChildren<eng::MeshRenderer>()) r->lightmapIndex = -1;
    for (eng::Object* o : sceneLook) o->setActive(true);
    if (aa) aa->active = true;
    frames(10);
    shot(out, "all-on");
    eng::Engine::stop();
    return 0;
}
