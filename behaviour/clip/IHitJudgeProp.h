#pragma once

// A breakable prop as the hit clips see it: a scene object that also derives from this is hit as
// a circle of radius itemRange() around its model's position, and takes each hit through
// SceneObject::BeHitted with the attacking avatar. Props raise no hit events and get no effects
// from the clips.
class IHitJudgeProp {
public:
    virtual ~IHitJudgeProp() = default;
    // The hit radius around the model's position (the prop's own default is 1).
    virtual float itemRange() const = 0;
};
