#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// Debug lines of the current frame: coloured segments in world space, pure data. Anything may
// add lines during the frame; the renderer draws them and they are cleared at the frame's end.
// Gizmo passes are drawers called once per frame, just before drawing, to add their lines.
class DebugLines {
public:
    struct Line {
        glm::vec3 from;
        glm::vec3 to;
        glm::vec4 color;
    };

    static void add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    static const std::vector<Line>& lines();
    static void clear();

    // Returns an id for removePass. A pass may add lines and add or remove passes.
    static int addPass(std::function<void()> pass);
    static void removePass(int id);
    // Runs every pass once, in the order added (the loop calls it before drawing).
    static void runPasses();
    // The system that runs the passes and clears the lines (Engine::start; also on first use).
    static void install();
    // No lines and no passes (Engine::reset).
    static void reset();
};

} // namespace eng
