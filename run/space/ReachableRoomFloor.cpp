/*
 * One shared instance serves both Get and the ReachableFloor service. Enter and Leave only set or
 * drop the room, its seed and the cached survey; Floor makes the survey when a query first needs
 * it. Reachability and spot searches all go through Floor, and without a survey they let positions
 * pass unchanged. Footprint and ClearOfPlayer use no floor, but supply distances for the
 * keep-clear points FreeSpot takes.
 */
#include "run/space/ReachableRoomFloor.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace {
ReachableRoomFloor s_floor;

// Height is ignored, so points above one another count as being at the same place.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A spot at exactly the asked distance passes. With firmOnly the points that are not firm are
// ignored.
bool farFrom(glm::vec3 p, const std::vector<ReachableRoomFloor::KeepClear>& points, bool firmOnly = false) {
    for (const auto& q : points)
        if ((q.firm || !firmOnly) && flatDistance(p, q.point) < q.distance) return false;
    return true;
}
} // namespace

INSTALL_SERVICE(ReachableFloor, [] { return static_cast<ReachableFloor*>(&s_floor); })

ReachableRoomFloor& ReachableRoomFloor::Get() { return s_floor; }

void ReachableRoomFloor::Enter(eng::Object* room, glm::vec3 seed) {
    // Entering again with the same room and seed keeps the survey; a different seed drops it. A
    // null room never matches, so it clears the state.
    if (m_room.get() == room && room && m_seed == seed) return;
    m_room = room;
    m_seed = seed;
    m_floor.reset();
}

void ReachableRoomFloor::Leave(eng::Object* room) {
    // A room that closes after the next one has entered must not drop the new room's survey.
    if (m_room.get() != room) return;
    m_room.reset();
    m_floor.reset();
}

const WalkableFloor* ReachableRoomFloor::Floor() {
    eng::Object* room = m_room.get();
    if (!room || !room->activeInHierarchy()) return nullptr;
    // An empty survey is cached as well, so a room without ground is surveyed and logged once per
    // entry, not at every query.
    if (!m_floor) {
        m_floor = WalkableFloor::Survey(m_seed, {.halfWidth = BodyHalfWidth});
        if (m_floor->empty()) eng::logWarning("reachable floor: no ground under the entry of {}", room->name());
    }
    return m_floor->empty() ? nullptr : &*m_floor;
}

bool ReachableRoomFloor::IfReachable(glm::vec3 position) {
    const WalkableFloor* floor = Floor();
    // Without a floor every position counts as reachable, so a missing survey blocks nothing.
    return !floor || floor->Contains(position);
}

glm::vec3 ReachableRoomFloor::SpawnSpot(glm::vec3 p, const std::vector<glm::vec3>& taken) {
    const glm::vec3 spot = FreeSpot(p, SpawnClearance, taken, SpawnSpacing);
    // Only x and z come from the search; the caller's height is kept.
    return {spot.x, p.y, spot.z};
}

glm::vec3 ReachableRoomFloor::FreeSpot(glm::vec3 p, float clearance, const std::vector<glm::vec3>& keepClear,
                                       float keepDistance) {
    std::vector<KeepClear> points;
    points.reserve(keepClear.size());
    for (const glm::vec3& q : keepClear) points.push_back({q, keepDistance});
    return FreeSpot(p, clearance, points);
}

glm::vec3 ReachableRoomFloor::FreeSpot(glm::vec3 p, float clearance, const std::vector<KeepClear>& keepClear) {
    const WalkableFloor* floor = Floor();
    if (!floor) return p;
    if (floor->Clearance(p) >= clearance && farFrom(p, keepClear)) return p;
    // The nearest spot that has it all, else one with room to stand, else any reached one; clear
    // of the firm points while there is such a spot.
    auto spot = floor->Nearest(p, clearance, [&](glm::vec3 c) { return farFrom(c, keepClear); });
    // Without a firm point these would be the two searches below.
    if (!spot && std::any_of(keepClear.begin(), keepClear.end(), [](const KeepClear& q) { return q.firm; })) {
        // The other points are given up first, then the clearance. The firm points are dropped
        // only if even a spot without clearance can't be found away from them.
        auto firm = [&](glm::vec3 c) { return farFrom(c, keepClear, true); };
        spot = floor->Nearest(p, clearance, firm);
        if (!spot) spot = floor->Nearest(p, 0.f, firm);
    }
    if (!spot) spot = floor->Nearest(p, clearance);
    if (!spot) spot = floor->Nearest(p);
    return spot ? *spot : p;
}

float ReachableRoomFloor::Footprint(const eng::Object& thing) {
    const eng::Transform& t = thing.transform();
    const glm::vec3 origin = t.position();
    float reach = 0.f;
    for (const eng::BoxCollider* box : thing.getComponentsInChildren<eng::BoxCollider>(true)) {
        if (box->isTrigger()) continue;
        const eng::Transform& at = box->transform();
        // Corners are taken at the height of the box's centre. An unscaled, unturned box of 2 by 4
        // centred on the origin reaches the root of 1 + 4, about 2.24.
        const glm::vec3 half = 0.5f * box->size();
        for (float x : {-1.f, 1.f})
            for (float z : {-1.f, 1.f})
                reach = std::max(reach, flatDistance(at.transformPoint(box->center() + half * glm::vec3(x, 0.f, z)), origin));
    }
    return reach;
}

std::optional<ReachableRoomFloor::KeepClear> ReachableRoomFloor::ClearOfPlayer(float reach) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player) return std::nullopt;
    const auto* agent = player->agent();
    // With a reach of 1 and a body radius of 0.4 the distance is 1.4; a player without an agent
    // adds nothing.
    return KeepClear{player->position(), reach + (agent ? agent->avatarRange() : 0.f), true};
}
