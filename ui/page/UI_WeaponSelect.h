#pragma once
#include "ui/page/UI_EventReceiver.h"

// What the battle display needs of its weapon reward page: it is opened with OnEnableUI over
// a blurred backdrop.
class UI_WeaponSelect : public UI_EventReceiver {};
