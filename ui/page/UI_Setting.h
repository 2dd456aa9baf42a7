#pragma once
#include "ui/page/UI_EventReceiver.h"

// What the page manager needs of the settings page (template "UI_Setting").
class UI_Setting : public UI_EventReceiver {
public:
    // Shows the tab (4 is the one every settings button opens, 5 the tutorial).
    virtual void SelectPage(int pageIndex) = 0;
};
