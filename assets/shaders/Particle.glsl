// Particle billboards: world-space corners with the particle's colour; the sprite's shape is
// drawn from the corner uv (a soft glow, a solid disc or a thin ring).
#include "Common.glsl"

#ifdef VERTEX_SHADER
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_UV * 2.0 - 1.0;
    gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    float r = length(v_UV);
    if (r >= 1.0) discard;
    vec3 rgb = v_Color.rgb;
    float shape;
#if defined(SPRITE_DISC)
    // Solid with a soft rim and a little shading towards the edge.
    shape = 1.0 - smoothstep(0.82, 1.0, r);
    rgb *= 1.05 - 0.35 * r * r;
#elif defined(SPRITE_RING)
    shape = 1.0 - smoothstep(0.0, 0.16, abs(r - 0.8));
    shape = max(shape, 0.12 * (1.0 - r));
#else
    // Soft glow whose middle runs towards white.
    float s = 1.0 - r;
    shape = s * s;
    rgb = mix(rgb, vec3(1.0), smoothstep(0.6, 1.0, s) * 0.45);
#endif
    o_Color = vec4(rgb, v_Color.a * shape);
}
#endif
