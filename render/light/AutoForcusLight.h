#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The focus light: follows its target. Registers itself while it exists.
class AutoForcusLight : public eng::Component {
public:
    static AutoForcusLight* Instance() { return s_instance.get(); }

    eng::Ref<eng::Object> target;

protected:
    void awake() override { s_instance = this; }

private:
    static inline eng::Ref<AutoForcusLight> s_instance;
};
