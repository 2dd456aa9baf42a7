#pragma once

// What a hit trigger window rewards: none, the perfect dodge, parry or block.
enum class HitTriggerType { none = 0, PerfectDodge = 1, PerfectParry = 2, PerfectBlock = 3 };
