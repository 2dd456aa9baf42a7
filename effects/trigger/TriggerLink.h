#pragma once
#include <memory>

class Avatar;
class BattleBehavior;
class BehaviorConfig;

// The follow-up behaviours of trigger effects.
class TriggerLink {
public:
    // A behaviour made from the asset; none when the asset makes no configured behaviour.
    static std::unique_ptr<BattleBehavior> MakeBehavior(const std::shared_ptr<BehaviorConfig>& config);
    // Initialises the behaviour with [carrier] and interrupts the carrier into it with a zero
    // direction; nothing without either. The carrier takes a made one over.
    static void InterruptInto(Avatar* carrier, std::unique_ptr<BattleBehavior> behavior, float fadeTime);
    // The same for one the carrier keeps or is lent.
    static void InterruptInto(Avatar* carrier, BattleBehavior* behavior, float fadeTime);
};
