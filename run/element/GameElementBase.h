#pragma once
#include "combat/scene/SceneObject.h"
#include "progression/inventory/StoreItemInfo.h"
#include "run/element/IGameRoomElement.h"

#include <vector>

class Avatar;
class StorehouseItemConfig;

// A run-time game element: a scene object of the battle that a room awakes, enables,
// disables and destroys.
class GameElementBase : public SceneObject, public IGameRoomElement {
public:
    // Goes (needRemove) at the next room change or map entry.
    void OnElementAwake(EventInfos& infos) override;
    void OnElementEnable(EventInfos& infos) override;
    void OnElementDisable(EventInfos& infos) override;
    void OnElementDestroy(EventInfos& infos) override;
    // The fight of the room the element stands in is over.
    virtual void OnRoomClear() {}
    // Dropped by the battle: leaves the buses it joined.
    void OnDisable() override;

    // Comes down onto the ground under it each time it is shown (Land).
    bool landWhenShown = false;

    // Shorthands for callers with no infos.
    void OnElementAwake() { EventInfos none; OnElementAwake(none); }
    void OnElementEnable() { EventInfos none; OnElementEnable(none); }
    void OnElementDisable() { EventInfos none; OnElementDisable(none); }
    void OnElementDestroy() { EventInfos none; OnElementDestroy(none); }

protected:
    // Down onto the nearest solid ground below the element's object (avatars and pick-ups are no
    // ground); left where it is with none within reach.
    void Land();
    // The player avatar whose agent is the first info of a collision event; none for anyone else.
    static Avatar* PlayerToucher(const EventInfos& objs);
    // The blank tip over the player's head a stand shows when the purse is short.
    static void ShowShortPurseTip();
    // The index of the item's line in a stand's offer; 0 (logged) when it has none.
    static int StoreLineIndex(const std::vector<StoreItemInfo>& lines, const StorehouseItemConfig* item);

private:
    void OnLeave(EventInfos& infos);
};
