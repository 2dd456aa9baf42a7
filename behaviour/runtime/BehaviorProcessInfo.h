#pragma once

// Keys of a behaviour's blackboard.
enum class BehaviorProcessInfo {
    BeFrontHitted = 0,
    BeBackHitted = 1,
};
