#pragma once
#include "ui/page/UI_EventReceiver.h"

// A map picker (template type "Rougelike_UI_BattleMap"): each button forwards its pointer
// events through a UI_EventAgent whose information is a map id, or "0" to close.
class Rougelike_UI_BattleMap : public UI_EventReceiver {
public:
    // Releasing a button: id 0 hides the picker; any other id asks for that map
    // (AskEnterBattleMap on the game bus) and hides the picker. Text that is not a number is
    // logged and does nothing.
    void OnPointerUp(EventInfos objs) override;
};
