// The follow camera against the shipped rooms: from every yaw a room can give it, nothing drawn
// opaque stands between the camera and the player anywhere the player can stand, and a monster
// shooting at the player from its reach is in the picture.
#include "core/resource/ResourcesManager.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/config/AvatarConfig.h"
#include "engine/app/App.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"
#include "engine/physics/Collider.h"
#include "engine/resource/Resources.h"
#include "render/camera/CameraController.h"
#include "run/RunFixture.h"
#include "run/dungeon/OmbrelDungeonFlow.h"
#include "run/dungeon/OmbrelRoomDoor.h"
#include "run/element/GameElement_Turret_Config.h"
#include "run/room/RoguelikeFirstBattleRoom.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "world/block/BlockFieldPainters.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

// What the camera must see of the player: the shoulders and the head, in metres above the feet;
// and the player's body radius.
constexpr float kSeenHeights[] = {1.2f, 1.6f};
constexpr float kBodyRadius = 0.4f;
constexpr float kGrid = 0.5f;
// Below this queue a material draws opaque.
constexpr int kTransparentQueue = 2500;

struct Triangle {
    glm::vec3 a, b, c;
};

// Triangles of one drawn renderer in world space, in runs of a few with their bounds (the runs
// follow the mesh's own order, so each holds one shape or a part of one).
struct Occluder {
    std::string name;
    struct Run {
        eng::Bounds bounds;
        std::vector<Triangle> tris;
    };
    std::vector<Run> runs;
    eng::Bounds bounds;
};

std::string pathOf(const eng::Object* o, const eng::Object* root) {
    std::string out = o->name();
    for (const eng::Object* p = o->parent(); p && p != root; p = p->parent()) out = p->name() + "/" + out;
    return out;
}

// Shown once the room is: active itself and every parent up to the room.
bool shownUnder(const eng::Object* o, const eng::Object* root) {
    for (; o && o != root; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

bool segmentHitsBox(glm::vec3 from, glm::vec3 to, const eng::Bounds& b) {
    const glm::vec3 d = to - from;
    float t0 = 0.f, t1 = 1.f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (from[i] < b.min[i] || from[i] > b.max[i]) return false;
            continue;
        }
        float a = (b.min[i] - from[i]) / d[i], c = (b.max[i] - from[i]) / d[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

// Möller–Trumbore, hits strictly inside the segment.
bool segmentHitsTriangle(glm::vec3 from, glm::vec3 to, const Triangle& t) {
    const glm::vec3 d = to - from;
    const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const glm::vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    const glm::vec3 s = from - t.a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.f || u > 1.f) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    const float k = glm::dot(e2, q) * inv;
    return k > 1e-4f && k < 1.f - 1e-4f;
}

bool drawsOpaque(const eng::MeshRenderer& r) {
    if (r.sharedMaterials().empty()) return false;
    for (const auto& m : r.sharedMaterials())
        if (!m || r.queueOf(*m) >= kTransparentQueue) return false;
    return true;
}

// One mesh drawn with a world matrix, as runs of triangles.
void addMesh(std::vector<Occluder>& out, std::string name, const eng::Mesh& mesh, const glm::mat4& m) {
    Occluder o;
    o.name = std::move(name);
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (o.runs.empty() || o.runs.back().tris.size() >= 12) o.runs.emplace_back();
        Triangle t{glm::vec3(m * glm::vec4(v[idx[i]].position, 1.f)), glm::vec3(m * glm::vec4(v[idx[i + 1]].position, 1.f)),
                   glm::vec3(m * glm::vec4(v[idx[i + 2]].position, 1.f))};
        auto& run = o.runs.back();
        for (const glm::vec3& p : {t.a, t.b, t.c}) {
            run.bounds.add(p);
            o.bounds.add(p);
        }
        run.tris.push_back(t);
    }
    if (!o.runs.empty()) out.push_back(std::move(o));
}

// Everything the room draws opaque (with `glowing`, its see-through glows too): its renderers
// and its painted blocks.
std::vector<Occluder> occluders(eng::Object* room, bool glowing = false) {
    std::vector<Occluder> out;
    for (eng::MeshRenderer* r : room->getComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::Mesh* mesh = r->mesh().get();
        if (!mesh || !r->enabled() || !(glowing || drawsOpaque(*r)) || !shownUnder(r->object(), room)) continue;
        addMesh(out, pathOf(r->object(), room), *mesh, r->worldMatrix());
    }
    for (BlockBatchPainter* p : room->getComponentsInChildren<BlockBatchPainter>(true)) {
        if (!p->m_mesh || !p->enabled() || !shownUnder(p->object(), room)) continue;
        for (size_t i = 0; i < p->drawList.size(); ++i)
            addMesh(out, pathOf(p->object(), room) + " block " + std::to_string(i), *p->m_mesh, p->drawList[i]);
    }
    return out;
}

// The room as it stands in play, without its flow (doors, waves), which needs a run: its
// builders (borders, block fields) run when it is shown.
eng::Object* showRoom(const std::string& name) {
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(name);
    if (!go) return nullptr;
    go->setActive(false);
    if (auto* r = go->getComponent<RougeLikeRoom>()) r->setEnabled(false);
    if (auto* r = go->getComponent<RoguelikePlayerRoom>()) r->setEnabled(false);
    if (auto* r = go->getComponent<RoguelikeFirstBattleRoom>()) r->setEnabled(false);
    for (const char* n : {"MonsterGroup", "BossGroup"})
        if (eng::Object* o = go->findChild(n)) o->setActive(false);
    go->setActive(true);
    return go;
}

// The first opaque thing between the two points and the bounds of the part struck, or null.
const Occluder* firstOccluder(const std::vector<Occluder>& list, glm::vec3 from, glm::vec3 to, eng::Bounds* part) {
    for (const Occluder& o : list) {
        if (!segmentHitsBox(from, to, o.bounds)) continue;
        for (const auto& run : o.runs) {
            if (!segmentHitsBox(from, to, run.bounds)) continue;
            for (const Triangle& t : run.tris)
                if (segmentHitsTriangle(from, to, t)) {
                    *part = run.bounds;
                    return &o;
                }
        }
    }
    return nullptr;
}

// What stands in the way of the camera, one line per part struck, with how often and one place.
class Hidden {
public:
    explicit Hidden(std::vector<Occluder> list) : m_list(std::move(list)) {}
    // True when something opaque stands between the eye and the point seen.
    bool check(glm::vec3 eye, glm::vec3 seen, const std::string& where) {
        eng::Bounds part;
        const Occluder* o = firstOccluder(m_list, eye, seen, &part);
        if (!o) return false;
        // Named by the renderer and the box of the shape struck (a model draws many).
        auto& entry = m_lines[fmt::format("{} [{:.1f} {:.1f} {:.1f} .. {:.1f} {:.1f} {:.1f}]", o->name, part.min.x, part.min.y,
                                          part.min.z, part.max.x, part.max.y, part.max.z)];
        if (entry.first++ == 0) entry.second = where;
        return true;
    }
    void report(const std::string& room, const std::string& what) const {
        for (const auto& [part, entry] : m_lines)
            ADD_FAILURE() << room << ": " << part << " hides " << what << " " << entry.first << " times, e.g. " << entry.second;
    }

private:
    std::vector<Occluder> m_list;
    std::map<std::string, std::pair<int, std::string>> m_lines;
};

// Where the player can stand: grid points with floor under them and room around the body,
// reached from the doors (where the player arrives).
std::vector<glm::vec3> standingPoints(eng::Object* room, const std::vector<glm::vec3>& arrivals) {
    std::vector<eng::Collider*> solid;
    for (eng::Collider* c : room->getComponentsInChildren<eng::Collider>(true))
        if (!c->isTrigger() && c->enabled() && shownUnder(c->object(), room)) solid.push_back(c);
    auto inside = [](eng::Collider* c, glm::vec3 q) { return glm::distance(c->closestPoint(q), q) < 1e-3f; };
    auto standable = [&](glm::vec3 p) {
        bool floor = false;
        for (eng::Collider* c : solid) {
            if (!floor && inside(c, p - glm::vec3(0.f, 0.1f, 0.f))) floor = true;
            for (float h : {0.45f, 1.0f, 1.6f}) {
                const glm::vec3 q = p + glm::vec3(0.f, h, 0.f);
                if (glm::distance(c->closestPoint(q), q) < kBodyRadius) return false;
            }
        }
        return floor;
    };
    std::map<std::pair<int, int>, bool> seen;
    std::deque<std::pair<int, int>> open;
    // The floor stands at the arrivals' height.
    const float floorY = arrivals.empty() ? 0.f : arrivals.front().y;
    auto at = [floorY](std::pair<int, int> c) { return glm::vec3(c.first * kGrid, floorY, c.second * kGrid); };
    for (glm::vec3 a : arrivals) {
        // The arrival itself, or the nearest standing cell within a metre of it.
        const int cx = static_cast<int>(std::lround(a.x / kGrid)), cz = static_cast<int>(std::lround(a.z / kGrid));
        for (int r = 0; r <= 2; ++r)
            for (int dx = -r; dx <= r; ++dx)
                for (int dz = -r; dz <= r; ++dz) {
                    std::pair<int, int> c{cx + dx, cz + dz};
                    if (seen.count(c)) continue;
                    if (standable(at(c))) {
                        seen[c] = true;
                        open.push_back(c);
                    }
                }
    }
    std::vector<glm::vec3> out;
    while (!open.empty()) {
        auto c = open.front();
        open.pop_front();
        out.push_back(at(c));
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            std::pair<int, int> n{c.first + dx, c.second + dz};
            if (seen.count(n)) continue;
            const bool ok = standable(at(n));
            seen[n] = ok;
            if (ok) open.push_back(n);
        }
        if (out.size() > 20000) break; // leaked out of the room: reported below
    }
    return out;
}

// The yaws a room gives the camera: its fixed one, or its range sampled at most 0.05 apart.
std::vector<float> yawsOf(eng::Object* go) {
    if (auto* first = go->getComponent<RoguelikeFirstBattleRoom>()) return {first->camerYAngle};
    if (auto* home = go->getComponent<RoguelikePlayerRoom>()) return {home->camerYAngle};
    auto* room = go->getComponent<RougeLikeRoom>();
    if (!room) return {};
    const glm::vec2 r = room->cameraEularangleRange;
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(r.y - r.x) / 0.05f)));
    std::vector<float> out;
    for (int i = 0; i <= n; ++i) out.push_back(r.x + (r.y - r.x) * static_cast<float>(i) / static_cast<float>(n));
    return out;
}

std::vector<glm::vec3> arrivalsOf(eng::Object* go) {
    std::vector<glm::vec3> out;
    if (auto* room = go->getComponent<RougeLikeRoom>())
        for (auto& d : room->alleywayList)
            if (d) out.push_back(d->transform().position());
    if (auto* first = go->getComponent<RoguelikeFirstBattleRoom>())
        if (first->beginTrans) out.push_back(first->beginTrans->transform().position());
    if (auto* home = go->getComponent<RoguelikePlayerRoom>()) out.push_back(home->BeginPos());
    return out;
}

class RoomCameraTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        player = makePlayer({0.f, 0.f, 0.f});
        // The game's camera, as the start scene makes it.
        auto scene = eng::Templates::find("Scenes/Start");
        ASSERT_TRUE(scene);
        for (const auto& child : scene->value("children", nlohmann::json::array()))
            if (child.value("name", "") == "Main Camera") rig = eng::Templates::instantiateNode(child);
        ASSERT_TRUE(rig);
        controller = rig->getComponent<CameraController>();
        camera = rig->getComponent<eng::Camera>();
        ASSERT_TRUE(controller && camera);
        controller->initOver = true;
    }
    // The camera framed as the room frames it (the camera's own for the rooms of no map).
    void frameAs(eng::Object* go) {
        auto* room = go->getComponent<RougeLikeRoom>();
        controller->SetFraming(room ? room->cameraFraming.x : 0.f, room ? room->cameraFraming.y : 0.f);
    }
    // The camera as it follows the player standing at p with that yaw.
    glm::vec3 cameraAt(glm::vec3 p, float yaw) {
        controller->yAngle = yaw;
        moveTo(player, p);
        controller->FollowTarget();
        return rig->transform().position();
    }

    Avatar* player = nullptr;
    eng::Object* rig = nullptr;
    CameraController* controller = nullptr;
    eng::Camera* camera = nullptr;
};

// Every room template the maps and the home room are made of.
std::vector<std::string> shippedRooms() {
    std::vector<std::string> out;
    const auto dir = eng::Paths::dataFolder() / "packs/scene_root/DefaultMap";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        auto text = eng::readFile(e.path());
        if (!text) continue;
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object()) continue;
        for (const auto& c : json.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            if (type == "RougeLikeRoom" || type == "RoguelikeFirstBattleRoom" || type == "RoguelikePlayerRoom")
                out.push_back("DefaultMap/" + e.path().stem().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST_F(RoomCameraTest, NothingOpaqueHidesThePlayerFromAnyYawOfAnyRoom) {
    const auto rooms = shippedRooms();
    ASSERT_GE(rooms.size(), 10u);
    for (const std::string& name : rooms) {
        SCOPED_TRACE(name);
        eng::Object* go = showRoom(name);
        ASSERT_TRUE(go);
        const auto yaws = yawsOf(go);
        ASSERT_FALSE(yaws.empty());
        frameAs(go);
        const auto points = standingPoints(go, arrivalsOf(go));
        EXPECT_GT(points.size(), 100u) << name << ": the player has room to stand";
        EXPECT_LT(points.size(), 20000u) << "the floor the player reaches ends at the room's walls";
        Hidden hidden(occluders(go));
        for (float yaw : yaws)
            for (glm::vec3 p : points) {
                const glm::vec3 eye = cameraAt(p, yaw);
                for (float h : kSeenHeights)
                    if (hidden.check(eye, p + glm::vec3(0.f, h, 0.f), fmt::format("player at ({:.1f}, {:.1f}), yaw {:.2f}", p.x, p.z, yaw)))
                        break;
            }
        hidden.report(name, "the player");
        eng::Object::destroyImmediate(go);
    }
}

// The grid dungeon's rooms, one template for every set of open sides, as the camera sees them
// on a floor (its yaw along the grid's up, no framing of their own): coming in by any door, the
// player from the feet to the head and the floor's middle are in sight, past the doors' glows
// too, open or shut; and, as in the map rooms, nothing opaque hides the player's shoulders and
// head anywhere the player can stand.
TEST_F(RoomCameraTest, NoGridRoomHidesThePlayerOrItsFloor) {
    controller->SetFraming(0.f, 0.f);
    std::map<int, int> doorsBySide;
    for (int code = 1; code < 16; ++code) {
        std::string name = "VolumMap/Ombrel";
        for (int bit = 8; bit > 0; bit >>= 1) name += (code & bit) ? '1' : '0';
        SCOPED_TRACE(name);
        eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(name);
        ASSERT_TRUE(go);
        go->setActive(true);
        eng::Object* ground = go->findChild("Ground");
        ASSERT_TRUE(ground && ground->getComponent<eng::Collider>());
        glm::vec3 middle = ground->transform().transformPoint(ground->getComponent<eng::Collider>()->center());
        middle.y = 0.f;
        frames(1); // the doors put on their glows
        const auto doors = go->getComponentsInChildren<OmbrelRoomDoor>(true);
        std::vector<glm::vec3> arrivals;
        for (OmbrelRoomDoor* door : doors) {
            ASSERT_TRUE(door->passDoorEffect && door->blockDoorEffect);
            glm::vec3 in = OmbrelRoomDoor::EntryPoint(door->transform().position(), middle);
            in.y = 0.f;
            arrivals.push_back(in);
            ++doorsBySide[door->doorIndex];
        }
        for (bool open : {false, true}) {
            for (OmbrelRoomDoor* door : doors) door->ChangeDoorState(open);
            Hidden hidden(occluders(go, true));
            for (size_t i = 0; i < doors.size(); ++i) {
                const glm::vec3 in = arrivals[i], eye = cameraAt(in, OmbrelDungeonFlow::CameraYaw);
                const std::string where = fmt::format("coming in by door {} ({}) at ({:.1f}, {:.1f})", doors[i]->doorIndex,
                                                      open ? "open" : "shut", in.x, in.z);
                for (float h : {0.1f, 0.8f, kSeenHeights[0], kSeenHeights[1]}) hidden.check(eye, in + glm::vec3(0.f, h, 0.f), where);
                hidden.check(eye, middle + glm::vec3(0.f, 0.05f, 0.f), where + ", the floor's middle");
            }
            hidden.report(name, "the player coming in");
        }
        Hidden hidden(occluders(go));
        const auto points = standingPoints(go, arrivals);
        EXPECT_GT(points.size(), 500u) << "the player has room to stand";
        EXPECT_LT(points.size(), 2000u) << "the floor the player reaches ends at the room's walls";
        for (glm::vec3 p : points) {
            const glm::vec3 eye = cameraAt(p, OmbrelDungeonFlow::CameraYaw);
            for (float h : kSeenHeights)
                if (hidden.check(eye, p + glm::vec3(0.f, h, 0.f), fmt::format("player at ({:.1f}, {:.1f})", p.x, p.z))) break;
        }
        hidden.report(name, "the view");
        eng::Object::destroyImmediate(go);
    }
    EXPECT_EQ(doorsBySide, (std::map<int, int>{{0, 8}, {1, 8}, {2, 8}, {3, 8}})) << "eight rooms open on each side";
}

// What shoots at the player does it inside the picture: a shaman from the whole reach of its
// bolt and a turret from where it starts firing, on every side of the player, are drawn inside
// the game's window with a margin.
TEST_F(RoomCameraTest, WhatShootsAtThePlayerIsInThePicture) {
    auto shaman = eng::Resources::load<AvatarConfig>("Avatar_Database/Avatars/Avatar_GoblinShaman");
    ASSERT_TRUE(shaman && shaman->attackRange && !shaman->attackRange->empty());
    struct Shooter {
        std::string what;
        float reach;
    };
    // The bolt's reach counts from the player's body (the range check takes its radius off).
    std::vector<Shooter> shooters{{"shaman bolt", shaman->attackRange->front() + kBodyRadius}};
    for (const char* name : {"BattleConfig/GameElement/Turret_Fixed", "BattleConfig/GameElement/Turret_Sentry"}) {
        auto turret = eng::Resources::load<GameElement_Turret_Config>(name);
        ASSERT_TRUE(turret) << name;
        shooters.push_back({name, turret->triggerDistance});
    }
    const eng::AppConfig window;
    const float aspect = static_cast<float>(window.width) / static_cast<float>(window.height);
    const glm::vec3 feet(2.f, 0.f, -3.f);
    for (float yaw : {0.f, 0.6f, 3.1415925f}) {
        cameraAt(feet, yaw);
        const glm::mat4 viewProjection = camera->projectionMatrix(aspect) * camera->viewMatrix();
        for (const Shooter& s : shooters) {
            // The side of the player where it is drawn nearest the edge (or behind the camera).
            float worst = 0.f;
            int worstDeg = 0;
            for (int deg = 0; deg < 360; deg += 10) {
                const float a = glm::radians(static_cast<float>(deg));
                // Its body, halfway up.
                const glm::vec3 at = feet + glm::vec3(std::sin(a) * s.reach, 0.8f, std::cos(a) * s.reach);
                const glm::vec4 clip = viewProjection * glm::vec4(at, 1.f);
                const glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-6f);
                const float edge = clip.w <= 0.f ? 1e6f : std::max(std::abs(ndc.x), std::abs(ndc.y));
                if (edge > worst) {
                    worst = edge;
                    worstDeg = deg;
                }
            }
            EXPECT_LE(worst, 0.95f) << s.what << " from " << s.reach << " m is drawn at " << worst << " of the half-screen ("
                                    << worstDeg << " degrees round the player, camera yaw " << yaw << ")";
        }
    }
}

// The warlord fights the player from its reach: standing there, or a little closer, straight
// between the camera and the player, its body leaves the player's shoulders and head in sight,
// from every yaw of the boss room with the room's framing.
TEST_F(RoomCameraTest, TheWarlordAtItsReachLeavesThePlayerInSight) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    auto config = eng::Resources::load<AvatarConfig>("Avatar_Database/Avatars/Avatar_HornedWarlord");
    ASSERT_TRUE(config && config->attackRange && !config->attackRange->empty());
    const float reach = *std::min_element(config->attackRange->begin(), config->attackRange->end());
    Avatar* warlord = nullptr;
    manager->AddAvatar(3001, [&](Avatar* a) { warlord = a; });
    ASSERT_TRUE(warlord);
    eng::Object* go = showRoom("DefaultMap/Room_CampBoss");
    ASSERT_TRUE(go);
    frameAs(go);
    ASSERT_GT(go->getComponent<RougeLikeRoom>()->cameraFraming.x, 0.f) << "the boss room frames the fight";
    // Its body: an upright cylinder of its body radius, as tall as it is drawn.
    moveTo(warlord, glm::vec3(0.f));
    eng::Bounds drawn;
    for (eng::MeshRenderer* r : warlord->m_go->getComponentsInChildren<eng::MeshRenderer>())
        if (const eng::Bounds b = r->worldBounds(); r->enabled() && !b.empty) {
            drawn.add(b.min);
            drawn.add(b.max);
        }
    ASSERT_FALSE(drawn.empty);
    const float height = drawn.max.y, radius = warlord->agent()->avatarRange();
    EXPECT_GT(height, 2.5f) << "a large boss";
    auto hides = [&](glm::vec3 eye, glm::vec3 seen) {
        const int steps = static_cast<int>(glm::distance(eye, seen) / 0.02f);
        for (int i = 0; i <= steps; ++i) {
            const glm::vec3 q = eye + (seen - eye) * (static_cast<float>(i) / static_cast<float>(steps));
            if (q.y < height && glm::length(glm::vec2(q.x, q.z)) < radius) return true;
        }
        return false;
    };
    // From its reach to half a metre inside it, the player behind it as the camera looks.
    for (float yaw : yawsOf(go))
        for (float away : {reach, reach - 0.5f}) {
            const glm::vec3 toCamera(-std::sin(yaw), 0.f, -std::cos(yaw));
            const glm::vec3 feet = -toCamera * away;
            const glm::vec3 eye = cameraAt(feet, yaw);
            for (float h : kSeenHeights)
                EXPECT_FALSE(hides(eye, feet + glm::vec3(0.f, h, 0.f)))
                    << "yaw " << yaw << ": the warlord (" << height << " m tall, " << radius << " m in radius) " << away
                    << " m away hides the player at " << h << " m; camera " << eye.y << " m up, "
                    << glm::length(glm::vec2(eye.x - feet.x, eye.z - feet.z)) << " m back";
        }
    eng::Object::destroyImmediate(go);
}
