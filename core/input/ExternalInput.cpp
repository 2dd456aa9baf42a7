/*
 * Gathers key and stick input into a queue of distinct instructions and folds it into one bit
 * mask. A poll raises its event, reads the keys and, in keyboard mode with a joystick, the stick.
 * UpdateFrameInstruct then builds the mask, so it has to run after the poll and before ClearInput,
 * which empties both. Settings, potion, weapon and key-tip actions skip the queue and go straight
 * to the pages or the display.
 */
#include "core/input/ExternalInput.h"

#include "core/battle/BattleContext.h"
#include "core/display/BattleDisplay.h"
#include "core/display/GamePages.h"
#include "core/input/InputManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
void SwitchButtonTips() {
    if (BattleDisplay* hud = BattleDisplay::Instance()) hud->SwitchGameButtonTips();
}
void UseHpAgentia() {
    if (GamePages* pages = GamePages::Instance()) pages->UseHpAgentia();
}
void OpenSettings() {
    if (GamePages* pages = GamePages::Instance()) pages->SettingsKey();
}
void SwitchWeapon() {
    if (BattleDisplay* hud = BattleDisplay::Instance()) hud->DoWeaponSwitch();
}
} // namespace

void ExternalInput::UpdateFrameInput() {
    // Listeners run before the keys are read, so an instruction added by one of them stands ahead
    // of the keyboard's in the queue.
    m_eventGroup.Dispatch(IExternalInputEvent::OnUpdateFrameInput);
    curFrame = static_cast<int>(eng::Time::frameCount());
    GetKeybroadInput();
    if (BattleContext::KeyBoardMode() && InputManager::Instance().IfJoysticks()) GetJoysticksInput();
}

// A repeated instruction keeps its earlier place. Past the limit the oldest entry goes: with a
// limit of 20, the twenty-first distinct value pushes out the first. A negative limit counts as 0,
// so nothing stays queued.
void ExternalInput::AddExternalInput(InputInstruct m_ii) {
    if (!enable) return;
    if (std::find(inputQueue.begin(), inputQueue.end(), m_ii) != inputQueue.end()) return;
    inputQueue.push_back(m_ii);
    while (static_cast<int>(inputQueue.size()) > std::max(0, maxInstructCount)) inputQueue.pop_front();
}

void ExternalInput::UpdateFrameInstruct() {
    uint32_t mask = 0;
    for (InputInstruct i : inputQueue) mask |= ToMask(i);
    currentInput = mask;
}

void ExternalInput::ForeachInput(const std::function<bool(InputInstruct)>& callBack) const {
    // The walk uses a copy, so the callback may add instructions or clear the queue without
    // invalidating the loop.
    auto copy = inputQueue;
    for (InputInstruct i : copy)
        if (!callBack(i)) return;
}

void ExternalInput::ClearInput() {
    currentInput = 0;
    inputQueue.clear();
}

bool ExternalInput::IfAnyMove() const {
    // Tests the queue rather than currentInput, so movement counts even before UpdateFrameInstruct
    // has built the mask.
    for (InputInstruct i : inputQueue)
        if (HasAny(i, InputInstruct::any_move)) return true;
    return false;
}

InputInstruct ExternalInput::IndexToInstruct(int index) {
    static const InputInstruct list[] = {
        InputInstruct::attack_a,      InputInstruct::attack_b,      InputInstruct::attack_c,      InputInstruct::dodge,
        InputInstruct::attack_a_hold, InputInstruct::attack_b_hold, InputInstruct::attack_c_hold,
    };
    if (index >= 7) eng::Log::error("注意，给定的索引数大于当前已有的指令数，有些行为的触发指令被覆盖了");
    // The remainder keeps the sign of the index, so a negative one is shifted into range: 9 gives
    // entry 2, attack_c, while -1 gives -1 and then 6, attack_c_hold.
    int i = index % 7;
    if (i < 0) i += 7;
    return list[i];
}

uint32_t ExternalInput::ComputeInputInstructMask(const std::vector<InputInstruct>& list) {
    uint32_t mask = 0;
    for (InputInstruct i : list) mask |= ToMask(i);
    return mask;
}

void ExternalInput::GetKeybroadInput() {
    InputManager& keys = InputManager::Instance();
    auto held = [&](const char* action) { return eng::Input::held(keys.GetKey(action)); };
    auto pressed = [&](const char* action) { return eng::Input::pressed(keys.GetKey(action)); };
    auto released = [&](const char* action) { return eng::Input::released(keys.GetKey(action)); };

    if (held("MoveUp")) AddExternalInput(InputInstruct::move_up);
    if (held("MoveLeft")) AddExternalInput(InputInstruct::move_left);
    if (held("MoveDown")) AddExternalInput(InputInstruct::move_down);
    if (held("MoveRight")) AddExternalInput(InputInstruct::move_right);

    if (pressed("LightAttack")) AddExternalInput(InputInstruct::attack_a);
    if (pressed("HeavyAttack")) AddExternalInput(InputInstruct::attack_b);
    if (pressed("Dodge")) AddExternalInput(InputInstruct::dodge);
    if (pressed("Block")) AddExternalInput(InputInstruct::attack_c);

    // These are added again at each poll while the key stays down; the duplicate test in
    // AddExternalInput keeps one copy of each in the queue.
    if (held("LightAttack")) AddExternalInput(InputInstruct::attack_a_hold);
    if (held("HeavyAttack")) AddExternalInput(InputInstruct::attack_b_hold);
    if (held("Dodge")) AddExternalInput(InputInstruct::dodge_hold);
    if (held("Block")) AddExternalInput(InputInstruct::attack_c_hold);

    // The direct actions bypass the queue (and so the enable switch). The keys are polled each
    // rendered frame and again at each battle step of it: a key's press acts once, in the first.
    const uint64_t frame = eng::Input::frameIndex();
    // The optional is empty until the first poll, so the first frame runs its actions whatever its
    // index is.
    if (m_directActionsFrame && *m_directActionsFrame == frame) return;
    m_directActionsFrame = frame;
    if (pressed("SwitchButtonTips")) SwitchButtonTips();
    if (pressed("UseItem")) UseHpAgentia();
    (void)pressed("Interactive");
    if (released("OpenSettings")) OpenSettings();
    if (pressed("SwitchWeapon")) SwitchWeapon();
}

void ExternalInput::GetJoysticksInput() {
    float h = eng::Input::axis("Horizontal");
    float v = eng::Input::axis("Vertical");
    // One axis beyond 0.1 is enough, and both are then stored unscaled: 0.05 and -0.3 give the
    // direction {0.05, -0.3}. With both inside the zone, InputDir keeps its previous value.
    if (std::fabs(h) > 0.1f || std::fabs(v) > 0.1f) {
        AddExternalInput(InputInstruct::any_move);
        InputDir = {h, v};
    }
    // The engine offers no pad buttons by number; the pad's stick is all that is read.
}

