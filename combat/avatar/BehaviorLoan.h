#pragma once
#include "engine/object/Ref.h"

#include <vector>

class Avatar;
class BattleBehavior;

// What the owner of lent behaviours (a weapon's attacks, a magic item's cast) keeps of the avatars
// it lent them to, so it can take each behaviour back from every one still alive before the
// behaviour dies.
class BehaviorLoan {
public:
    // Remembers the avatar, once; nothing for none.
    void LentTo(Avatar* avatar);
    // Unbinds the behaviour from every avatar it may have been lent to (Avatar::UnbindBehavior).
    void TakeBack(const BattleBehavior* behavior);

private:
    std::vector<eng::Ref<Avatar>> m_avatars;
};
