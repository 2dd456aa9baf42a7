#pragma once
#include "combat/area/ReachableFloor.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "run/space/WalkableFloor.h"

#include <optional>
#include <vector>

// The walkable floor of the room in play, spread from where the room lets the player in. A
// room enters itself when it comes into play and leaves when it closes; the floor is surveyed
// on first use, once the room's colliders stand, and again for every new entry.
class ReachableRoomFloor final : public ReachableFloor {
public:
    // Clearance of a monster's spot, and the room kept between two spots of one batch.
    static constexpr float SpawnClearance = 0.5f;
    static constexpr float SpawnSpacing = 1.f;
    // A way between cells narrower than twice this lets no avatar through (the slimmest body's
    // radius): the floor beyond a gap between a post and a grille is no floor of the room.
    static constexpr float BodyHalfWidth = 0.35f;

    // A point a spot keeps away from, and how far (on the ground plane). A firm one is kept
    // where no spot keeps clear of them all; the others are given up then.
    struct KeepClear {
        glm::vec3 point;
        float distance;
        bool firm = false;
    };

    static ReachableRoomFloor& Get();

    // The room in play and where the player comes in (again for the room in play: no change).
    void Enter(eng::Object* room, glm::vec3 seed);
    // Only the room in play leaves.
    void Leave(eng::Object* room);

    // The survey of the room in play; null with no room in play, the room gone or inactive, or
    // no ground at its seed.
    const WalkableFloor* Floor();
    bool IfReachable(glm::vec3 position) override;

    // Where a monster may appear: p itself when it stands on the reached floor clear of
    // obstacles and of the taken spots, else the nearest spot that does (p without a survey).
    glm::vec3 SpawnSpot(glm::vec3 p, const std::vector<glm::vec3>& taken = {});
    // The reached spot nearest to p with the given clearance, farther than keepDistance from
    // every point of keepClear (p without a survey or without such a spot).
    glm::vec3 FreeSpot(glm::vec3 p, float clearance, const std::vector<glm::vec3>& keepClear, float keepDistance);
    // The same with a distance of each point's own. Without a spot that has it all: the nearest
    // with the clearance clear of the firm points, else any reached one clear of them, else as
    // above.
    glm::vec3 FreeSpot(glm::vec3 p, float clearance, const std::vector<KeepClear>& keepClear);

    // How far a thing reaches on the ground plane from its origin: the farthest corner of its
    // solid box colliders as it stands (scaled and turned); 0 with none.
    static float Footprint(const eng::Object& thing);
    // The main avatar's spot, kept firmly by reach plus its body radius (none without a main
    // avatar): a thing of that reach standing farther off does not stand in its body.
    static std::optional<KeepClear> ClearOfPlayer(float reach);

private:
    eng::Ref<eng::Object> m_room;
    glm::vec3 m_seed{0.f};
    std::optional<WalkableFloor> m_floor;
};
