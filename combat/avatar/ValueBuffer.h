#pragma once
#include <functional>
#include <utility>
#include <vector>

// Timed values of which the lowest and the highest live ones are read once per battle frame
// (an avatar's animation-speed buffer: hit-stop, slow motion, move speed).
class ValueBuffer {
public:
    struct ValueGroup {
        int startFrame = 0;
        int currentFrame = 0;
        float totalTime = 0.f;
        float value = 1.f;
        // Asked while the time has not run out; true ends the entry early.
        std::function<bool()> checkOver;
    };

    std::vector<ValueGroup> valueBuffer;
    std::pair<float, float> result{1.f, 1.f};

    // An entry from the current global battle frame for totalTime battle seconds.
    void AddValue(float value, float totalTime, std::function<bool()> checkOver = {});
    // Drops the expired entries; (lowest, highest) of 1 and the live values.
    std::pair<float, float> OnUpdate();
    void ResetBuffer() { valueBuffer.clear(); }
};
