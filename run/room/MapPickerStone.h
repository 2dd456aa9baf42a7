#pragma once
#include "engine/object/Component.h"

// A trigger of the home room: the player walking in shows the room's map picker.
class MapPickerStone : public eng::Component {
public:
    static constexpr const char* PickerTemplate = "Rougelike_UI_BattleMap";
    void onTriggerEnter(const eng::Contact& contact) override;
};
