#pragma once
#include "engine/object/Object.h"

// A component on a prop's model that runs one piece of presentation logic on request.
class SceneObjectAgent : public eng::Component {
public:
    virtual void ExecuteLogic() {}
};
