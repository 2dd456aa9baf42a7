#pragma once
#include "core/event/IEventGroup.h"
#include "core/input/GameInstruct.h"
#include "core/input/InputInstruct.h"
#include "core/singleton/SingleClass.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

// The player's input: instructions produced since the last battle frame wait in a queue (each
// value once, at most maxInstructCount), are ORed into the frame's mask at the start of the
// battle step and cleared at the end of the player avatar's update.
class ExternalInput : public Utility::SingleClass<ExternalInput> {
public:
    enum class IExternalInputEvent { OnUpdateFrameInput = 0 };

    static ExternalInput& Instance() { return instance(); }

    int maxInstructCount = 20;
    // The analogue move direction of the on-screen joystick.
    glm::vec2 InputDir{0.f};
    GameInstruct curFrameGameInstruct = GameInstruct::none;
    IEventGroup<IExternalInputEvent> m_eventGroup;
    // While false nothing enters the queue.
    bool enable = false;
    // This battle frame's mask.
    uint32_t currentInput = 0;
    std::deque<InputInstruct> inputQueue;
    // The rendered-frame count at the last poll.
    int curFrame = 0;
    // The input frame whose direct actions (settings, key list, potion, weapon switch) ran.
    std::optional<uint64_t> m_directActionsFrame;

    int curFrameGameInstructIndex() const { return static_cast<int>(curFrameGameInstruct); }
    void SetCurrentFrameGameInstruct(GameInstruct ins) { curFrameGameInstruct = ins; }
    uint32_t GetInputMask() const { return currentInput; }

    // The poll: once per rendered frame and at the start of every fixed step.
    void UpdateFrameInput();
    void AddExternalInput(InputInstruct m_ii);
    // currentInput := OR of the queue (the queue stays).
    void UpdateFrameInstruct();
    // Visits the queue from the oldest entry while the callback answers true.
    void ForeachInput(const std::function<bool(InputInstruct)>& callBack) const;
    void ClearInput();
    bool IfAnyMove() const;
    // Entry index % 7 of the attack list; an index of 7 or more is logged first.
    static InputInstruct IndexToInstruct(int index);
    static uint32_t ComputeInputInstructMask(const std::vector<InputInstruct>& list);

    void GetKeybroadInput();
    void GetJoysticksInput();
};
