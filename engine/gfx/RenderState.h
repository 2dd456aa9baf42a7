#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

enum class CullMode : uint8_t { Off, Back, Front };
enum class DepthTest : uint8_t { Never, Less, LessEqual, Equal, GreaterEqual, Greater, NotEqual, Always };
enum class BlendMode : uint8_t { Off, Alpha, Additive, Premultiplied, Multiply };
// Write: always passes and writes the reference; Equal / NotEqual: test against it, write nothing;
// Greater: passes where the reference is above the stored value and writes it (each pixel
// once, and not where a higher reference already drew).
enum class StencilMode : uint8_t { Off, Write, Equal, NotEqual, Greater };

// Fixed-function state of one shader pass.
struct RenderState {
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    BlendMode blend = BlendMode::Off;
    float offsetFactor = 0.f;  // polygon offset (depth bias)
    float offsetUnits = 0.f;
    StencilMode stencil = StencilMode::Off;
    uint8_t stencilRef = 1;

    bool operator==(const RenderState&) const = default;

    // Names as written in shader files ("back", "lequal", "alpha", ...); false for an unknown name.
    static bool parseCull(std::string_view s, CullMode& out);
    static bool parseDepthTest(std::string_view s, DepthTest& out);
    static bool parseBlend(std::string_view s, BlendMode& out);
    static bool parseStencil(std::string_view s, StencilMode& out);
    // A material's "_CullMode"-style value: 0 off, 1 front, 2 back; false for anything else.
    static bool cullFromValue(float v, CullMode& out);
};

} // namespace eng
