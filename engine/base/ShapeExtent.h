#pragma once

namespace eng {

// The shape-size rule: the sizes, offsets and coordinates that templates give to shapes (drawn
// shapes and colliders) are at most this far from zero, and sizes are not negative. Nothing in
// a scene is that large; a value beyond it is refused where it is read.
inline constexpr float kMaxShapeExtent = 1000.f;

} // namespace eng
