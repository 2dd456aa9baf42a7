#pragma once
#include "progression/reward/RewardType.h"
#include "ui/page/UI_EventReceiver.h"

// What the battle display needs of its blessing reward page: it is filled and shown for a
// reward kind over a blurred backdrop.
class UI_ItemSwitch : public UI_EventReceiver {
public:
    virtual void OnInite(RewardType rewardType) = 0;
};
