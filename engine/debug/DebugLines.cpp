#include "engine/debug/DebugLines.h"

#include "engine/app/Engine.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
struct Store {
    std::vector<DebugLines::Line> lines;
    std::vector<std::pair<int, std::function<void()>>> passes;
    int nextPass = 1;
};
Store& store() {
    static Store s;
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

void DebugLines::reset() {
    store().lines.clear();
    store().passes.clear();
}

void DebugLines::add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    install();
    store().lines.push_back({from, to, color});
}

const std::vector<DebugLines::Line>& DebugLines::lines() { return store().lines; }

void DebugLines::clear() { store().lines.clear(); }

int DebugLines::addPass(std::function<void()> pass) {
    install();
    auto& s = store();
    int id = s.nextPass++;
    s.passes.emplace_back(id, std::move(pass));
    return id;
}

void DebugLines::removePass(int id) {
    auto& p = store().passes;
    p.erase(std::remove_if(p.begin(), p.end(), [id](auto& e) { return e.first == id; }), p.end());
}

void DebugLines::runPasses() {
    // A copy, so that passes may add or remove passes while they run.
    auto passes = store().passes;
    for (auto& [id, fn] : passes) {
        auto& live = store().passes;
        bool present = std::any_of(live.begin(), live.end(), [id = id](auto& e) { return e.first == id; });
        if (present && fn) fn();
    }
}

} // namespace eng
