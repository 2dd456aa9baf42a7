/*
 * Writes one alpha to every collected text, image and raw image, without remembering what each had
 * before. DoCollect fills the lists, and both SetAlphaState and the fade task write through
 * State::set, where the optional cap is applied. The task shares the State, so it can outlive the
 * tool. The tool keeps no record of the tasks it hands out: stopping one is up to whoever runs it.
 */
#include "ui/effect/UIEffectTool.h"

#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

struct UIEffectTool::State {
    std::vector<eng::Ref<eng::ui::Text>> m_tmpArray;
    std::vector<eng::Ref<eng::ui::Image>> m_imageArray;
    std::vector<eng::Ref<eng::ui::RawImage>> m_RawImageArray;
    std::function<float()> cap;

    void set(float a) {
        // The cap is asked once per write, so it may change during a fade: with a cap of 0.4, a
        // value of 0.75 is written as 0.4.
        if (cap) a = std::min(a, cap());
        for (auto& t : m_tmpArray)
            if (t) t->color.a = a;
        for (auto& i : m_imageArray)
            if (i) i->color.a = a;
        for (auto& r : m_RawImageArray)
            if (r) r->color.a = a;
    }
};

namespace {
eng::Task fade(std::shared_ptr<UIEffectTool::State> s, bool out, float duration, std::function<void()> fadeOver) {
    const float from = out ? 1.f : 0.f, target = out ? 0.f : 1.f;
    // Every 0.1 s of real time until duration has passed; the target itself is not written.
    for (eng::Elapsed t(eng::Elapsed::Real); !t.over(duration);) {
        // The first write comes before any wait. Fading out over 0.4 s, the value at 0.1 s is 1 +
        // (0 - 1) * 0.25 = 0.75.
        s->set(from + (target - from) * t.fraction(duration));
        auto w = eng::realSeconds(0.1);
        co_await w;
    }
    auto f = eng::nextFrame();
    co_await f;
    if (fadeOver) fadeOver();
}

template <typename T>
void gather(eng::Object* root, std::vector<eng::Ref<T>>& out) {
    // Each collection replaces the last one, so a null root leaves the lists empty.
    out.clear();
    if (!root) return;
    for (T* c : root->getComponentsInChildren<T>(true)) out.emplace_back(c);
}
} // namespace

UIEffectTool::UIEffectTool() : m_state(std::make_shared<State>()) {}

void UIEffectTool::DoCollect(eng::Object* root) {
    gather(root, m_state->m_tmpArray);
    gather(root, m_state->m_imageArray);
    gather(root, m_state->m_RawImageArray);
}

void UIEffectTool::SetAlphaState(float alpha) { m_state->set(alpha); }

void UIEffectTool::SetCap(std::function<float()> cap) { m_state->cap = std::move(cap); }

eng::Task UIEffectTool::DoAlphaFade(bool ifFadeOut, float duration, std::function<void()> fadeOver) {
    return fade(m_state, ifFadeOut, duration, std::move(fadeOver));
}

size_t UIEffectTool::collectedCount() const {
    return m_state->m_tmpArray.size() + m_state->m_imageArray.size() + m_state->m_RawImageArray.size();
}
