/*
 * Keeps three registries, for images, raw images and texts, each pairing a graphic with its own
 * alpha, and scales what is drawn without losing those alphas. RefreshInfo fills the registries,
 * setAlpha writes one value through them, and startFade runs a task that calls setAlpha in steps.
 * The task and the effect share one State, so a running fade keeps the registries and callbacks
 * alive even if the effect goes first. A root has to be given through RefreshInfo before the fades
 * find graphics by themselves.
 */
#include "ui/effect/UIEffect.h"

#include "combat/battle/BattleManager.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kStep = 0.05f;

template <typename T>
using Registry = std::vector<std::pair<eng::Ref<T>, float>>;

template <typename T>
void collect(eng::Object* root, Registry<T>& reg, bool keepKnown) {
    if (!root) return;
    for (T* g : root->getComponentsInChildren<T>(false)) {
        // An entry counts as known while its graphic still exists, so a new graphic at the address
        // of a destroyed one gets its own entry.
        const bool known = std::any_of(reg.begin(), reg.end(), [g](auto& e) { return e.first.raw() == g && e.first; });
        // A known graphic keeps its entry because its present alpha may be a faded one: own alpha
        // 0.8 drawn at 0.3 would otherwise be held to 0.3 from then on.
        if (keepKnown && known) continue;
        reg.emplace_back(eng::Ref<T>(g), g->color.a);
    }
}

template <typename T>
void apply(Registry<T>& reg, float alpha) {
    // The own alpha is the ceiling: with 0.3, a value of 0.5 draws 0.3 and a value of 0.2 draws
    // 0.2.
    for (auto& [ref, own] : reg)
        if (T* g = ref.get()) g->color.a = std::clamp(alpha, 0.f, own);
}

// The graphic's own alpha in the registry of its kind (entered there when missing); false when
// it is not of that kind.
template <typename T>
bool remember(Registry<T>& reg, eng::ui::Graphic& graphic, float alpha) {
    auto* g = dynamic_cast<T*>(&graphic);
    if (!g) return false;
    for (auto& [ref, own] : reg)
        if (ref.raw() == g && ref) {
            own = alpha;
            return true;
        }
    reg.emplace_back(eng::Ref<T>(g), alpha);
    return true;
}
} // namespace

struct UIEffect::State {
    eng::Ref<eng::Object> root;
    Registry<eng::ui::Image> images;
    Registry<eng::ui::RawImage> rawImages;
    Registry<eng::ui::Text> texts;
    eng::Ref<eng::Component> host;
    uint64_t fade = 0;
    // The callbacks of the running fade and of the fades it cut short, in the order asked.
    std::vector<std::function<void()>> callbacks;
    // The value last set.
    float level = 1.f;

    void setAlpha(float a) {
        level = std::clamp(a, 0.f, 1.f);
        apply(images, a);
        apply(rawImages, a);
        apply(texts, a);
    }
};

namespace {
// Interpolates by elapsed real time, not by counting steps, so a late step catches up: halfway
// through a fade out the value is 1 + (0 - 1) * 0.5 = 0.5.
eng::Task fadeTask(std::shared_ptr<UIEffect::State> s, float begin, float end, float duration) {
    s->setAlpha(begin);
    for (eng::Elapsed t(eng::Elapsed::Real); !t.over(duration);) {
        auto w = eng::realSeconds(kStep);
        co_await w;
        s->setAlpha(begin + (end - begin) * t.fraction(duration));
    }
    s->setAlpha(end);
    auto f = eng::nextFrame();
    co_await f;
    // Cleared before the callbacks run, so a callback that starts another fade does not stop the
    // task it is called from.
    s->fade = 0;
    // Moved out first, since such a callback changes the shared list while this loop walks its own
    // copy.
    auto callbacks = std::move(s->callbacks);
    s->callbacks.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}
} // namespace

UIEffect::UIEffect() : m_state(std::make_shared<State>()) {}

void UIEffect::RefreshInfo(eng::Object* rootGo) {
    m_state->root = rootGo;
    m_state->images.clear();
    m_state->rawImages.clear();
    m_state->texts.clear();
    RefreshInfo();
}

void UIEffect::RefreshInfo() {
    eng::Object* r = m_state->root.get();
    collect(r, m_state->images, true);
    collect(r, m_state->rawImages, true);
    collect(r, m_state->texts, true);
}

void UIEffect::SetAlpha(float a) { m_state->setAlpha(a); }

void UIEffect::SetColor(eng::ui::Graphic& graphic, const glm::vec4& colour) {
    State& s = *m_state;
    if (!remember(s.images, graphic, colour.a) && !remember(s.rawImages, graphic, colour.a)) remember(s.texts, graphic, colour.a);
    // With a level of 0.5 and a colour alpha of 0.8 the graphic is drawn at 0.5 while 0.8 is
    // remembered.
    graphic.color = glm::vec4(glm::vec3(colour), std::clamp(s.level, 0.f, colour.a));
}

void UIEffect::startFade(float begin, float end, float duration, std::function<void()> callback) {
    // A fade cut short keeps its callback: it runs when this fade ends, before this one's.
    if (eng::Component* old = m_state->host.get(); old && m_state->fade) old->tasks().stop(m_state->fade);
    else m_state->callbacks.clear();
    m_state->fade = 0;
    // Without a host nothing fades: the alphas stay and the callback is dropped.
    eng::Component* host = taskHost ? taskHost.get() : BattleManager::instance.get();
    if (!host) {
        m_state->callbacks.clear();
        return;
    }
    // The host is remembered because a task is stopped on the component that started it, and
    // taskHost may differ by the next call.
    m_state->host = host;
    m_state->callbacks.push_back(std::move(callback));
    const uint64_t id = host->tasks().start(fadeTask(m_state, begin, end, duration));
    // An id is kept just for a task still running, as the task resets fade itself when it ends.
    if (host->tasks().running(id)) m_state->fade = id;
}

void UIEffect::FadeOut(float duration, std::function<void()> callback) {
    // Picks up graphics added since the last refresh while they still have their own alpha; FadeIn
    // works with what is registered already.
    RefreshInfo();
    startFade(1.f, 0.f, duration, std::move(callback));
}

void UIEffect::FadeIn(float duration, std::function<void()> callback) { startFade(0.f, 1.f, duration, std::move(callback)); }

eng::Object* UIEffect::root() const { return m_state->root.get(); }

float UIEffect::level() const { return m_state->level; }

float UIEffect::registeredAlpha(const eng::ui::Graphic* g) const {
    auto find = [g](const auto& reg) -> float {
        for (const auto& [ref, a] : reg)
            if (ref.raw() == g && ref) return a;
        return -1.f;
    };
    float a = find(m_state->images);
    if (a < 0.f) a = find(m_state->rawImages);
    if (a < 0.f) a = find(m_state->texts);
    return a;
}

// Counts entries whose graphic has since been destroyed too.
size_t UIEffect::registeredCount() const {
    return m_state->images.size() + m_state->rawImages.size() + m_state->texts.size();
}

bool UIEffect::fading() const {
    eng::Component* h = m_state->host.get();
    return h && m_state->fade && h->tasks().running(m_state->fade);
}
