#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>

// One hint of the guide page: the object shown, the guide event that completes it, and
// whether it is showing.
struct GuideInfo {
    eng::Ref<eng::Object> guideTipsItem;
    std::string guideEventName;
    bool guideEnable = false;

    void EnableGuide() {
        if (eng::Object* o = guideTipsItem.get()) o->setActive(true);
        guideEnable = true;
    }
    void DisableGuide() {
        guideEnable = false;
        if (eng::Object* o = guideTipsItem.get()) o->setActive(false);
    }
};
