#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <glm/glm.hpp>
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
    // The settings key closes the page when it is the topmost such page shown (template field
    // "escapeCloses"; pages with a close button).
    bool escapeCloses = false;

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
    // The settings key closes it as its close button does.
    virtual void CloseByKey() { OnClickClose(); }
    // The shown page with escapeCloses that is drawn on top (highest canvas sorting order, the
    // one shown last among equals); none when there is none.
    static UI_EventReceiver* TopKeyClosable();
    // Fills the parent: scale 1, anchors 0..1, zero offsets.
    void ResetRectTransform();
    // The backdrop shows a capture (white) or, with none, the half-black sheet.
    void SetBackdrop(std::shared_ptr<eng::Texture> capture);
    // The backdrop shows the capture in the template's own colour (the half-black sheet
    // without a capture).
    void SetBackdropTexture(std::shared_ptr<eng::Texture> capture);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

    // The click sound at the profile's effect volume.
    static void PlayClickSound();

protected:
    // Notes when the page was shown (the topmost of equals is the one shown last).
    void onEnable() override;
    // Releases the backdrop's capture (a derived page's own disable step calls this first).
    void onDisable() override;
    // A store page over the battle display goes: the display takes touches again.
    static void ReturnTouchesToDisplay();

private:
    // The backdrop's colour as the template has it, kept before the first change.
    void KeepTemplateColour();

    bool m_bgHoldsCapture = false;
    bool m_templateColourKept = false;
    uint64_t m_shownOrder = 0;
    glm::vec4 m_templateColour{1.f};
};
