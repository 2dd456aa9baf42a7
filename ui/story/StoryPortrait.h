#pragma once
#include "core/singleton/InstalledService.h"

#include <memory>

namespace eng {
class Object;
class RenderTarget;
} // namespace eng

// The live portrait of a story speaker as the dialogue page asks for it. The portrait camera
// (render) implements it and installs it; without one the page shows no picture.
class StoryPortrait : public InstalledService<StoryPortrait> {
public:
    virtual ~StoryPortrait() = default;

    // Films the speaker (its whole hierarchy goes on the light stage), the previous one going back.
    virtual void Open(eng::Object* rootTransform) = 0;
    // Stops filming; the speaker goes back among the avatars.
    virtual void Close() = 0;
    // What the camera draws into.
    virtual std::shared_ptr<eng::RenderTarget> Texture() = 0;
};
