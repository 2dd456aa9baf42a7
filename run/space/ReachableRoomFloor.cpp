#include "run/space/ReachableRoomFloor.h"

#include "engine/base/Log.h"

namespace {
ReachableRoomFloor s_floor;

bool farFrom(glm::vec3 p, const std::vector<glm::vec3>& points, float distance) {
    for (const glm::vec3& q : points)
        if (glm::length(glm::vec2(p.x - q.x, p.z - q.z)) < distance) return false;
    return true;
}
} // namespace

INSTALL_SERVICE(ReachableFloor, [] { return static_cast<ReachableFloor*>(&s_floor); })

ReachableRoomFloor& ReachableRoomFloor::Get() { return s_floor; }

void ReachableRoomFloor::Enter(eng::Object* room, glm::vec3 seed) {
    if (m_room.get() == room && room && m_seed == seed) return;
    m_room = room;
    m_seed = seed;
    m_floor.reset();
}

void ReachableRoomFloor::Leave(eng::Object* room) {
    if (m_room.get() != room) return;
    m_room.reset();
    m_floor.reset();
}

const WalkableFloor* ReachableRoomFloor::Floor() {
    eng::Object* room = m_room.get();
    if (!room || !room->activeInHierarchy()) return nullptr;
    if (!m_floor) {
        m_floor = WalkableFloor::Survey(m_seed, {.halfWidth = BodyHalfWidth});
        if (m_floor->empty()) eng::logWarning("reachable floor: no ground under the entry of {}", room->name());
    }
    return m_floor->empty() ? nullptr : &*m_floor;
}

bool ReachableRoomFloor::IfReachable(glm::vec3 position) {
    const WalkableFloor* floor = Floor();
    return !floor || floor->Contains(position);
}

glm::vec3 ReachableRoomFloor::SpawnSpot(glm::vec3 p, const std::vector<glm::vec3>& taken) {
    const glm::vec3 spot = FreeSpot(p, SpawnClearance, taken, SpawnSpacing);
    return {spot.x, p.y, spot.z};
}

glm::vec3 ReachableRoomFloor::FreeSpot(glm::vec3 p, float clearance, const std::vector<glm::vec3>& keepClear,
                                       float keepDistance) {
    const WalkableFloor* floor = Floor();
    if (!floor) return p;
    if (floor->Clearance(p) >= clearance && farFrom(p, keepClear, keepDistance)) return p;
    // The nearest spot that has it all, else one with room to stand, else any reached one.
    auto spot = floor->Nearest(p, clearance, [&](glm::vec3 c) { return farFrom(c, keepClear, keepDistance); });
    if (!spot) spot = floor->Nearest(p, clearance);
    if (!spot) spot = floor->Nearest(p);
    return spot ? *spot : p;
}
