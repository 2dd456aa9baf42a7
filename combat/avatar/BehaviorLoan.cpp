/*
 * Keeps weak references to the avatars that borrowed a behaviour and unbinds it from those still
 * alive.
 */
#include "combat/avatar/BehaviorLoan.h"

#include "combat/avatar/Avatar.h"

#include <algorithm>

void BehaviorLoan::LentTo(Avatar* avatar) {
    if (!avatar) return;
    // Dead entries are dropped at each loan, so the list does not grow with them.
    std::erase_if(m_avatars, [](const eng::Ref<Avatar>& a) { return !a.alive(); });
    if (std::none_of(m_avatars.begin(), m_avatars.end(), [avatar](const eng::Ref<Avatar>& a) { return a == avatar; }))
        m_avatars.emplace_back(avatar);
}

void BehaviorLoan::TakeBack(const BattleBehavior* behavior) {
    if (!behavior) return;
    for (const auto& a : m_avatars)
        if (Avatar* avatar = a.get()) avatar->UnbindBehavior(behavior);
}
