/*
 * Turns the words and numbers that describe fixed-function state into the enums of RenderState.
 * Each parser searches a small constant table and reports success as a bool. On failure the output
 * is left untouched, so a caller's default survives an unknown value.
 */
#include "engine/gfx/RenderState.h"

#include <array>
#include <utility>

namespace eng {

// Matches are exact and case-sensitive: "back" is found, "Back" is not. The comma expression in
// the loop assigns the result first and then returns true.
bool RenderState::parseCull(std::string_view s, CullMode& out) {
    static constexpr std::array<std::pair<std::string_view, CullMode>, 3> names{
        {{"off", CullMode::Off}, {"back", CullMode::Back}, {"front", CullMode::Front}}};
    for (auto& [n, v] : names)
        if (n == s) return out = v, true;
    return false;
}

bool RenderState::parseDepthTest(std::string_view s, DepthTest& out) {
    static constexpr std::array<std::pair<std::string_view, DepthTest>, 8> names{
        {{"never", DepthTest::Never},
         {"less", DepthTest::Less},
         {"lequal", DepthTest::LessEqual},
         {"equal", DepthTest::Equal},
         {"gequal", DepthTest::GreaterEqual},
         {"greater", DepthTest::Greater},
         {"notequal", DepthTest::NotEqual},
         {"always", DepthTest::Always}}};
    for (auto& [n, v] : names)
        if (n == s) return out = v, true;
    return false;
}

bool RenderState::parseBlend(std::string_view s, BlendMode& out) {
    static constexpr std::array<std::pair<std::string_view, BlendMode>, 5> names{{{"off", BlendMode::Off},
                                                                                 {"alpha", BlendMode::Alpha},
                                                                                 {"add", BlendMode::Additive},
                                                                                 {"premultiplied", BlendMode::Premultiplied},
                                                                                 {"multiply", BlendMode::Multiply}}};
    for (auto& [n, v] : names)
        if (n == s) return out = v, true;
    return false;
}

// The names select a whole mode, comparison and write behaviour together; the reference value is a
// separate field of RenderState.
bool RenderState::parseStencil(std::string_view s, StencilMode& out) {
    static constexpr std::array<std::pair<std::string_view, StencilMode>, 5> names{{{"off", StencilMode::Off},
                                                                                   {"write", StencilMode::Write},
                                                                                   {"equal", StencilMode::Equal},
                                                                                   {"notequal", StencilMode::NotEqual},
                                                                                   {"greater", StencilMode::Greater}}};
    for (auto& [n, v] : names)
        if (n == s) return out = v, true;
    return false;
}

// The numbers do not follow the enum's own order, where Back is 1 and Front is 2, so a plain cast
// would swap the two: 2.0 has to give Back. The comparison is exact, and 1.5 is refused.
bool RenderState::cullFromValue(float v, CullMode& out) {
    if (v == 0.f) return out = CullMode::Off, true;
    if (v == 1.f) return out = CullMode::Front, true;
    if (v == 2.f) return out = CullMode::Back, true;
    return false;
}

} // namespace eng
