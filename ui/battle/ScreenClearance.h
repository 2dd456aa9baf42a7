#pragma once
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace eng {
class Object;
}

// Where what the display shows over the world (bars over avatars, floating numbers and
// prompts, the fairy's words, the interact button, door signs) may stand: inside the window
// and clear of the display's own parts. Boxes are screen pixels, origin bottom left.
namespace ScreenClearance {

struct Box {
    glm::vec2 min{0.f}, max{0.f};
    // Some area in common; boxes that touch, or meet by less than a hundredth of a pixel (the
    // rounding of a box stood against another), do not overlap.
    bool overlaps(const Box& o) const {
        constexpr float kTouch = 0.01f;
        return min.x < o.max.x - kTouch && o.min.x < max.x - kTouch && min.y < o.max.y - kTouch && o.min.y < max.y - kTouch;
    }
    bool contains(const Box& o) const { return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y; }
    Box moved(glm::vec2 d) const { return {min + d, max + d}; }
    Box united(const Box& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    float area() const { return glm::max(0.f, max.x - min.x) * glm::max(0.f, max.y - min.y); }
};

// What an object draws while shown: its own graphic and those of its shown children together
// (a text by the lines it holds, not its whole rectangle); none when nothing under it draws.
std::optional<Box> DrawnBox(eng::Object* root);
// Each graphic drawn under root, in a box of its own (a text by its lines). The objects of skip
// and their children are left out, and so are canvases of their own below root (pages over
// the display). A box inside another one is not listed.
std::vector<Box> PartBoxes(eng::Object* root, const std::vector<const eng::Object*>& skip);
// The move that puts box inside the window and clear of every part: straight up or down where
// one is clear (it keeps its place across), else straight across, else both; each way the
// nearest spot toward the middle of the window first (the display keeps to the window's
// edges), then the nearest the other way. Only the move into the window when no spot is clear.
glm::vec2 ClearingMove(const Box& box, const std::vector<Box>& parts, glm::vec2 window);
// The area of box outside the window and under the parts (each part counted): 0 when clear.
float CoveredArea(const Box& box, const std::vector<Box>& parts, glm::vec2 window);

} // namespace ScreenClearance
