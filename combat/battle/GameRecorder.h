#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"

#include <cstdint>

class Avatar;

// The run tallies since the player avatar was last built: net soul stones and jade gained,
// perfect dodges and parries. Held by the battle manager; the game-over page shows them.
// Its listeners go quiet when it is destroyed.
class GameRecorder : public eng::Tracked {
public:
    int32_t soulStoneSum = 0;
    int32_t jadeStoneSum = 0;
    int32_t perfectDodgeCount = 0;
    // Zeroed, never counted.
    int32_t dodgeCount = 0;
    int32_t perfectParryCount = 0;

    // Zeroes the tallies and starts hearing the currencies on the global bus and the perfect
    // dodges and parries on the player avatar's bus (the current one, if any).
    void OnEnable();
    // Stops hearing the global bus and the avatar bus it was bound to.
    void OnDisable();

    void whenSoulStoneChange(EventInfos& infos);
    void whenJadeStoneChange(EventInfos& infos);
    void whenPerfectDodge(EventInfos& infos);
    void whenPerfectParry(EventInfos& infos);

private:
    eng::Ref<Avatar> m_player;
};
