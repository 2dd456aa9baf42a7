#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Texture;
namespace ui {
class RawImage;
}
} // namespace eng

// Base of every page: the backdrop, the close actions and the operations through which a
// page is opened and pointer input reaches it (template type "UI_EventReceiver", field
// "m_bg": {"$ref": path of the backdrop's raw image}).
class UI_EventReceiver : public eng::Component {
public:
    eng::Ref<eng::ui::RawImage> m_bg;
    std::vector<std::function<void()>> onUIClose;

    // Shows the page; in a battle the player's input and the camera's touch rotation go off.
    virtual void OnEnableUI(EventInfos infos);
    // Hides the page; in a battle input and touch rotation come back.
    virtual void OnDisableUI(EventInfos infos);
    // [the pointer event (eng::ui::PointerEvent), the forwarding UI_EventAgent*]; nothing here.
    virtual void OnPointerDown(EventInfos objs) { (void)objs; }
    virtual void OnPointerUp(EventInfos objs) { (void)objs; }
    virtual void OnPointerEnter(EventInfos objs) { (void)objs; }
    virtual void OnPointerExit(EventInfos objs) { (void)objs; }
    virtual void OnDrag(EventInfos objs) { (void)objs; }

    // Hides the page, runs onUIClose in order, plays the click sound; input stays as it is.
    void OnClickClose();
    // Fills the parent: scale 1, anchors 0..1, zero offsets.
    void ResetRectTransform();
    // The backdrop shows a capture (white) or, with none, the half-black sheet.
    void SetBackdrop(std::shared_ptr<eng::Texture> capture);
    // The backdrop shows the capture, its colour as it is (nothing without a capture).
    void SetBackdropTexture(std::shared_ptr<eng::Texture> capture);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

    // The click sound at the profile's effect volume.
    static void PlayClickSound();

protected:
    // Releases the backdrop's capture (a derived page's own disable step calls this first).
    void onDisable() override;
    // A store page over the battle display goes: the display takes touches again.
    static void ReturnTouchesToDisplay();

private:
    bool m_bgHoldsCapture = false;
};
