/*
 * Holds the frame's debug lines and the gizmo passes in one store shared by the whole process. add
 * and addPass first register the system with the engine; its render runs the passes, which append
 * lines, and its endFrame empties the line list while the passes stay.
 */
#include "engine/debug/DebugLines.h"

#include "engine/app/Engine.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
struct DebugLinesStore {
    std::vector<DebugLines::Line> lines;
    std::vector<std::pair<int, std::function<void()>>> passes;
    int nextPass = 1;
};
DebugLinesStore& debugLinesStore() {
    static DebugLinesStore s;
    return s;
}

// Runs the gizmo passes before the renderer draws and clears the lines after the frame.
class DebugLinesSystem : public EngineSystem {
public:
    int order() const override { return -1000; }
    void render() override { DebugLines::runPasses(); }
    void endFrame() override { DebugLines::clear(); }
};

} // namespace

void DebugLines::install() {
    static DebugLinesSystem system;
    Engine::addSystem(&system);
}

// Leaves nextPass alone, so an id handed out before a reset cannot match a pass added after it.
void DebugLines::reset() {
    debugLinesStore().lines.clear();
    debugLinesStore().passes.clear();
}

void DebugLines::add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    install();
    debugLinesStore().lines.push_back({from, to, color});
}

const std::vector<DebugLines::Line>& DebugLines::lines() { return debugLinesStore().lines; }

void DebugLines::clear() { debugLinesStore().lines.clear(); }

int DebugLines::addPass(std::function<void()> pass) {
    install();
    auto& s = debugLinesStore();
    int id = s.nextPass++;
    s.passes.emplace_back(id, std::move(pass));
    return id;
}

void DebugLines::removePass(int id) {
    auto& p = debugLinesStore().passes;
    p.erase(std::remove_if(p.begin(), p.end(), [id](auto& e) { return e.first == id; }), p.end());
}

void DebugLines::runPasses() {
    // A copy, so that passes may add or remove passes while they run.
    auto passes = debugLinesStore().passes;
    for (auto& [id, fn] : passes) {
        // Looked up again before each call: a pass removed by an earlier one in this run is
        // skipped, and one added now is not in the copy, so it first runs next time.
        auto& live = debugLinesStore().passes;
        bool present = std::any_of(live.begin(), live.end(), [id = id](auto& e) { return e.first == id; });
        if (present && fn) fn();
    }
}

} // namespace eng
