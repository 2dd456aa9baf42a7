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

// Sets collected texts, images and raw images to absolute alpha values, and fades them over
// real time in coarse 0.1 s steps.
class UIEffectTool {
public:
    UIEffectTool();
    // Collects every text, image and raw image under the root (hidden ones too).
    void DoCollect(eng::Object* root);
    void SetAlphaState(float alpha);
    // An upper bound for every alpha written from now on (a fader over the same graphics).
    void SetCap(std::function<float()> cap);
    // A task for the caller to run: every 0.1 s the share of duration passed (real time) is
    // written, from 1 or 0 towards the target, until duration has passed (the target itself is
    // not written), then a frame, then fadeOver. A duration of 0 or less writes nothing.
    eng::Task DoAlphaFade(bool ifFadeOut, float duration, std::function<void()> fadeOver);
    size_t collectedCount() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
