#pragma once

// The stamp of a delayed callback: the global battle frame when it was added and its delay.
class TimeGroup {
public:
    int startFrame = 0;
    float duration = 0.f;

    // Battle seconds since the stamp.
    float currentDuration() const;
};
