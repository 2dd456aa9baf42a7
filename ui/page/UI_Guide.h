#pragma once
#include "ui/effect/UIEffect.h"
#include "ui/page/UI_EventReceiver.h"

// What the page manager needs of the guide page (template "UI_Guide"): its fader.
class UI_Guide : public UI_EventReceiver {
public:
    UIEffect m_UIEffect;
};
