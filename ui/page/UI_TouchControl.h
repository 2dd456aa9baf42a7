#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/page/UI_EventReceiver.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace eng::ui {
class Image;
class RectTransform;
class Text;
} // namespace eng::ui

// The control page of a battle: the joystick and buttons A to D send input instructions (and
// holds while pressed) into the player's queue, like the keys; it shows gold, soul stones and
// jade counting up to their new values, the potions with their cool-down and the backup
// weapon with its switch cool-down. Controls carry a UI_EventAgent tagged "0" (joystick area)
// and "1" to "4" (buttons A to D).
// Template fields: "hpAgentiaCountText", "hpaMaskImage", "m_goldCoin", "m_SoulStone",
// "m_Jade", "joystickBase", "joystickKnob", "maxKnobDistance"; the backup weapon's pictures
// are the children "BackupWeapon/WeaponPicture" and "BackupWeapon/WeaponPictureMask".
class UI_TouchControl : public UI_EventReceiver {
public:
    eng::Ref<eng::ui::Text> hpAgentiaCountText;
    eng::Ref<eng::ui::Image> hpaMaskImage;
    eng::Ref<eng::ui::Text> m_goldCoin, m_SoulStone, m_Jade;
    eng::Ref<eng::ui::RectTransform> joystickBase, joystickKnob;
    float maxKnobDistance = 25.f;
    glm::vec2 oldPos{0.f};
    // The counter values last shown in full (a count-up starts from them).
    int curGoldCoin = 0, curSoulStone = 0, curJade = 0;
    bool dragState = false;
    bool buttonAState = false, buttonBState = false, buttonCState = false;
    glm::vec2 dragBeginPos{0.f};
    glm::vec2 dragDir{0.f};
    // Potion cool-down left: 1 just used, 0 or less ready.
    float hpaMask = 0.f;
    eng::Ref<eng::ui::Image> backupWeaponImageMask, backupWeaponImage;
    bool backupWeaponSwitchEnable = true;

    void OnPointerDown(EventInfos objs) override;
    void OnPointerUp(EventInfos objs) override;
    void OnDrag(EventInfos objs) override;

    void Button_A_Down();
    void Button_B_Down();
    void Button_C_Down();
    void Button_D_Down();
    void Button_A_Up() { buttonAState = false; }
    void Button_B_Up() { buttonBState = false; }
    void Button_C_Up() { buttonCState = false; }

    // Drinks a potion when the cool-down is over and one was drunk: 3 s of cool-down.
    virtual void UseHpAgentia();
    // Switches to the backup weapon, enters its first attack, and cools down.
    void DoWeaponSwitch();
    // Below 100000 the number; from there thousands with one decimal and "K".
    static std::string TransIntToStringValue(int value);

    // The joystick and button holds into the input queue (each frame and each input poll).
    void FeedInput(EventInfos& infos);
    void OnCurrencyChange(EventInfos& infos);
    void OnHpAgentiaChange(EventInfos& infos);
    void OnWeaponChange(EventInfos& infos);
    bool potionCooling();
    bool countingUp();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    static eng::Task PotionCoolDown(eng::Ref<UI_TouchControl> self);
    static eng::Task WeaponCoolDown(eng::Ref<UI_TouchControl> self, float seconds);
    static eng::Task CountUp(eng::Ref<UI_TouchControl> self);
    void ShowCounters(int gold, int soul, int jade);
    void ShowPotionCount();
    void FindBackupWeaponImages();
    uint64_t m_countUp = 0, m_potion = 0;
};
