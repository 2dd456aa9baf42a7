#pragma once

// States and checks of the state-graph AI.
enum class BattleAIState { idle = 0, partrol = 1, follow = 2, attack = 3 };
enum class BattleAICheck { TargetInView = 0, TargetNotInView = 1, TargetInAttackRange = 2, TargetNotInAttackRange = 3 };
