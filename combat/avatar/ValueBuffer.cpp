/*
 * Holds values for a limited time and combines the live ones into a lowest and a highest, both
 * starting from 1. AddValue stamps each entry with the current battle frame, and OnUpdate measures
 * its age from that stamp.
 */
#include "combat/avatar/ValueBuffer.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

#include <algorithm>

void ValueBuffer::AddValue(float value, float totalTime, std::function<bool()> checkOver) {
    ValueGroup g;
    g.startFrame = BattleTool::Instance().currentFrame;
    g.totalTime = totalTime;
    g.value = value;
    g.checkOver = std::move(checkOver);
    valueBuffer.push_back(std::move(g));
}

std::pair<float, float> ValueBuffer::OnUpdate() {
    result = {1.f, 1.f};
    const int now = BattleTool::Instance().currentFrame;
    // The predicates may add entries; walk by index over the entries present at the start.
    const size_t count = valueBuffer.size();
    std::vector<bool> expired(count, false);
    for (size_t i = 0; i < count; ++i) {
        ValueGroup& g = valueBuffer[i];
        ++g.currentFrame;
        // At 0.02 seconds per frame, an entry of 0.09 seconds is live at 4 frames (0.08) and over
        // at 5 (0.10).
        float elapsed = BattleBase::battleSyetemFrameRate * static_cast<float>(now - g.startFrame);
        bool over = elapsed >= g.totalTime;
        if (!over && g.checkOver) {
            // Runs a copy, because an AddValue inside the predicate may reallocate the vector and
            // destroy the stored function during its call.
            auto check = g.checkOver;
            over = check();
        }
        if (over) {
            expired[i] = true;
            continue;
        }
        // Indexed afresh, since g may dangle after the predicate.
        float v = valueBuffer[i].value;
        result.first = std::min(result.first, v);
        result.second = std::max(result.second, v);
    }
    size_t w = 0;
    // Closes the gaps in order; entries added during the loop are kept and first count at the next
    // update.
    for (size_t i = 0; i < valueBuffer.size(); ++i)
        if (i >= count || !expired[i]) {
            if (w != i) valueBuffer[w] = std::move(valueBuffer[i]);
            ++w;
        }
    valueBuffer.resize(w);
    return result;
}
