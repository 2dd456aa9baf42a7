#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <string>

// One live pooled visual: its object, effect name, lifetime and age in battle seconds, the
// owner's end flag and a per-step callback. Made anew for every request, never reused.
class DynamicPoolObject {
public:
    using UpdateCallback = std::function<void(eng::Object*)>;

    // Starts from a lifetime of -1 and applies the arguments; the update callback stays empty
    // (the pool sets UpdateFunc after placing the object).
    DynamicPoolObject(eng::Object* effGO, std::string info, float duration);
    virtual ~DynamicPoolObject() = default;

    // Object, name, lifetime and update callback; age 0 and the end flag clear.
    void SetDynamicPoolObject(eng::Object* effGO, std::string info, float duration, UpdateCallback update);

    // Runs UpdateFunc with the object, while the object still exists.
    virtual void Update();

    // The placement handle of the object, none once it has been destroyed.
    eng::Transform* transform() const;

    eng::Ref<eng::Object> effGO;
    // The effect name, also the pool key.
    std::string info;
    // Seconds; 0 or less: lives until the owner sets ifOver.
    float duration = -1.f;
    // Age in battle seconds.
    float currentTime = 0.f;
    // Set by the owner: the pool takes the object back at its next step.
    bool ifOver = false;
    UpdateCallback UpdateFunc;
    // What the owner hands over to live as long as the visual (an ended effect it follows).
    std::unique_ptr<eng::Tracked> kept;
};
