#include "behaviour/ai/AIBase.h"

#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "combat/avatar/Avatar.h"
#include "core/input/ExternalInput.h"

bool AIBase::IfPlayerControl() const { return m_avatar && m_avatar->ObjectCamp() == Camp::player; }

void AIBase::ClearInput() {
    if (IfPlayerControl()) {
        ExternalInput::Instance().ClearInput();
        return;
    }
    currentInput = 0;
    inputQueue.clear();
}
