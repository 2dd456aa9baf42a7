#include "ui/page/UI_EventReceiver.h"

#include "combat/battle/BattleManager.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/input/ExternalInput.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"

ENG_REGISTER_COMPONENT(UI_EventReceiver, "UI_EventReceiver");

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
    eng::Ref<UI_EventReceiver> self(this);
    object()->setActive(false);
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

void UI_EventReceiver::SetBackdrop(std::shared_ptr<eng::Texture> capture) {
    eng::ui::RawImage* bg = m_bg.get();
    if (!bg) return;
    if (capture) {
        bg->color = glm::vec4(1.f);
        bg->setTexture(std::move(capture));
        m_bgHoldsCapture = true;
    } else {
        bg->color = glm::vec4(0.f, 0.f, 0.f, 0.5f);
    }
}

void UI_EventReceiver::SetBackdropTexture(std::shared_ptr<eng::Texture> capture) {
    eng::ui::RawImage* bg = m_bg.get();
    if (!bg || !capture) return;
    bg->setTexture(std::move(capture));
    m_bgHoldsCapture = true;
}

void UI_EventReceiver::onDisable() {
    if (m_bgHoldsCapture) {
        if (eng::ui::RawImage* bg = m_bg.get()) bg->setTexture(nullptr);
        m_bgHoldsCapture = false;
    }
}

void UI_EventReceiver::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("m_bg"); it != f.end()) m_bg = ctx.component<eng::ui::RawImage>(*it);
}

void UI_EventReceiver::ReturnTouchesToDisplay() {
    if (UIManager* pages = UIManager::Instance())
        if (BattleUIManager* hud = BattleUIManager::Instance()) pages->SwitchPageEvent(true, hud->object());
}
