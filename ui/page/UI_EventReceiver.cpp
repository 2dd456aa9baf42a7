/*
 * Gives pages their common behaviour: showing and hiding, the close button, the backdrop and the
 * choice of the page the settings key closes. Loading enters a page in a shared list, and each
 * enable stamps it with a rising number, which TopKeyClosable uses to find the one in front. In a
 * battle, OnEnableUI takes input from the game and OnDisableUI gives it back. Derived pages that
 * override onEnable, onDisable or load need to call these versions, or the stamp, the cleanup or
 * the list entry is lost.
 */
#include "ui/page/UI_EventReceiver.h"

#include "combat/battle/BattleManager.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/input/ExternalInput.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"

ENG_REGISTER_COMPONENT(UI_EventReceiver, "UI_EventReceiver");

namespace {
constexpr glm::vec4 kHalfBlack{0.f, 0.f, 0.f, 0.5f};

// Every page made from a template (the settings key closes those with escapeCloses).
std::vector<eng::Ref<UI_EventReceiver>>& keyClosable() {
    static std::vector<eng::Ref<UI_EventReceiver>> pages;
    return pages;
}
uint64_t s_shownCount = 0;

// The nearest canvas at or above the object decides; without one the order is 0.
int sortingOrderOf(const eng::Object* o) {
    for (; o; o = o->parent())
        if (const auto* canvas = o->getComponent<eng::ui::Canvas>()) return canvas->sortingOrder;
    return 0;
}
} // namespace

void UI_EventReceiver::onEnable() { m_shownOrder = ++s_shownCount; }

// The higher canvas order wins, and the later showing breaks a tie: order 20 beats order 10
// whenever each was shown, while of two pages at 10 with stamps 5 and 7 the second wins. Returns
// null when no page qualifies.
UI_EventReceiver* UI_EventReceiver::TopKeyClosable() {
    auto& pages = keyClosable();
    // Destroyed pages leave the list here, which is why the loop can use each reference without a
    // null test.
    std::erase_if(pages, [](const eng::Ref<UI_EventReceiver>& p) { return !p; });
    UI_EventReceiver* top = nullptr;
    int topOrder = 0;
    for (const auto& ref : pages) {
        UI_EventReceiver* p = ref.get();
        if (!p->escapeCloses || !p->enabled() || !p->object()->activeInHierarchy()) continue;
        const int order = sortingOrderOf(p->object());
        if (!top || order > topOrder || (order == topOrder && p->m_shownOrder > top->m_shownOrder)) {
            top = p;
            topOrder = order;
        }
    }
    return top;
}

void UI_EventReceiver::OnEnableUI(EventInfos) {
    object()->setActive(true);
    if (BattleManager* manager = BattleManager::instance.get()) {
        ExternalInput::Instance().enable = false;
        manager->SetCameraTouchRotateState(false);
    }
}

void UI_EventReceiver::OnDisableUI(EventInfos) {
    object()->setActive(false);
    if (BattleManager* manager = BattleManager::instance.get()) {
        ExternalInput::Instance().enable = true;
        manager->SetCameraTouchRotateState(true);
    }
}

void UI_EventReceiver::PlayClickSound() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(GlobalSoundEffectConfig::config().commonButton,
                         PlayerInfoManager::Instance().m_PlayerInfo.effectVolum);
}

void UI_EventReceiver::OnClickClose() {
    // A close action may destroy the page, so the sound at the end is played only if this
    // reference still holds.
    eng::Ref<UI_EventReceiver> self(this);
    object()->setActive(false);
    // The loop runs over a copy, so an action may add or remove close actions without upsetting
    // it.
    const auto actions = onUIClose;
    for (const auto& a : actions)
        if (a) a();
    if (self) PlayClickSound();
}

void UI_EventReceiver::ResetRectTransform() {
    object()->transform().setLocalScale(glm::vec3(1.f));
    eng::ui::RectTransform* rt = eng::ui::RectTransform::of(object());
    if (!rt) rt = object()->addComponent<eng::ui::RectTransform>();
    rt->stretch();
}

void UI_EventReceiver::KeepTemplateColour() {
    // Only the first call may store the colour; later the backdrop can already be white or
    // half-black.
    if (m_templateColourKept) return;
    if (eng::ui::RawImage* bg = m_bg.get()) {
        m_templateColour = bg->color;
        m_templateColourKept = true;
    }
}

// Shows the capture untinted, in contrast to SetBackdropTexture, which tints it with the
// template's colour. Without a capture only the colour changes and the texture stays.
void UI_EventReceiver::SetBackdrop(std::shared_ptr<eng::Texture> capture) {
    eng::ui::RawImage* bg = m_bg.get();
    if (!bg) return;
    KeepTemplateColour();
    if (capture) {
        bg->color = glm::vec4(1.f);
        bg->setTexture(std::move(capture));
        m_bgHoldsCapture = true;
    } else {
        bg->color = kHalfBlack;
    }
}

void UI_EventReceiver::SetBackdropTexture(std::shared_ptr<eng::Texture> capture) {
    eng::ui::RawImage* bg = m_bg.get();
    if (!bg) return;
    KeepTemplateColour();
    if (!capture) {
        // No camera frame took the capture: the half-black sheet, as an unblurred page.
        bg->color = kHalfBlack;
        return;
    }
    bg->color = m_templateColour;
    bg->setTexture(std::move(capture));
    m_bgHoldsCapture = true;
}

void UI_EventReceiver::onDisable() {
    // A refusal answered a press on a page: it does not outlive the page.
    if (UIManager* pages = UIManager::Instance()) pages->HideRefusal();
    // Only a texture set from a capture is cleared, so the hidden page does not hold on to it; one
    // that came with the template stays.
    if (m_bgHoldsCapture) {
        if (eng::ui::RawImage* bg = m_bg.get()) bg->setTexture(nullptr);
        m_bgHoldsCapture = false;
    }
}

void UI_EventReceiver::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("m_bg"); it != f.end()) m_bg = ctx.component<eng::ui::RawImage>(*it);
    if (auto it = f.find("escapeCloses"); it != f.end() && it->is_boolean()) escapeCloses = it->get<bool>();
    keyClosable().emplace_back(this);
}

// Does nothing unless both the page manager and the battle UI exist.
void UI_EventReceiver::ReturnTouchesToDisplay() {
    if (UIManager* pages = UIManager::Instance())
        if (BattleUIManager* hud = BattleUIManager::Instance()) pages->SwitchPageEvent(true, hud->object());
}
