#pragma once
#include "engine/object/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class Component;
class Object;
namespace ui {
class Graphic;
class Image;
class RawImage;
class Text;
} // namespace ui
} // namespace eng

// Fades every image, raw image and text under a root out and in, never drawing one more
// opaque than the alpha it had when it was registered. Fades run on the battle manager (or on
// taskHost when set) over their real time, set every 0.05 s, and end one frame after the last value. A
// fade started while another runs stops it; the stopped fade's callback then runs when the
// new fade ends, before the new one's.
class UIEffect {
public:
    UIEffect();
    // A different host for the fades (none: the battle manager).
    eng::Ref<eng::Component> taskHost;

    // Forgets every graphic and registers those under the root's active objects.
    void RefreshInfo(eng::Object* rootGo);
    // Registers graphics found under the root now that are not registered yet.
    void RefreshInfo();
    void FadeOut(float duration, std::function<void()> callback);
    void FadeIn(float duration, std::function<void()> callback);
    // Every registered graphic that still exists: alpha := target clamped to [0, its alpha].
    void SetAlpha(float targetAlpha);
    // A colour its owner gives a graphic of the group (a slot's picture shown or cleared): the
    // colour's alpha is remembered as the graphic's own, and the graphic is drawn at the fade's
    // level below it, so the next fade brings it back to the new alpha. A graphic not yet
    // registered is registered with it.
    void SetColor(eng::ui::Graphic& graphic, const glm::vec4& colour);

    eng::Object* root() const;
    // The fade value last set (1 before any): graphics made later can follow it.
    float level() const;
    // The remembered alpha of a graphic (-1 when it is not registered).
    float registeredAlpha(const eng::ui::Graphic* g) const;
    size_t registeredCount() const;
    bool fading() const;

    struct State;

private:
    void startFade(float begin, float end, float duration, std::function<void()> callback);
    std::shared_ptr<State> m_state;
};
