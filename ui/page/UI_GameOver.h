#pragma once
#include "ui/page/UI_EventReceiver.h"

#include <functional>

// What the page manager needs of the game-over page (template "UI_GameOver"): it is opened
// with [ifPass: bool] and runs the stored action when it closes.
class UI_GameOver : public UI_EventReceiver {
public:
    std::function<void()> onGameOverUIClose;
};
