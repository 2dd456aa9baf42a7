#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Object;
namespace ui {
class Image;
class RawImage;
class Text;
} // namespace ui
} // namespace eng

// Sets collected texts, images and raw images to absolute alpha values, and fades them in
// coarse 0.1 s real-time steps.
class UIEffectTool {
public:
    UIEffectTool();
    // Collects every text, image and raw image under the root (hidden ones too).
    void DoCollect(eng::Object* root);
    void SetAlphaState(float alpha);
    // An upper bound for every alpha written from now on (a fader over the same graphics).
    void SetCap(std::function<float()> cap);
    // A task for the caller to run: steps of ±0.1/duration every 0.1 s while more than a step
    // from the target (the target itself is not written), then a frame, then fadeOver. A
    // duration of 0 or less writes nothing.
    eng::Task DoAlphaFade(bool ifFadeOut, float duration, std::function<void()> fadeOver);
    size_t collectedCount() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
