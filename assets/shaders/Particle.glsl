// Particle billboards: world-space corners with the particle's colour; the sprite's shape is
// drawn from the corner uv (a soft glow, a solid disc or a thin ring).
#include "UnlitVaryings.glsl"

#ifdef VERTEX_SHADER
void main() { unlitVertex(a_Color, a_UV * 2.0 - 1.0); }
#endif

#ifdef FRAGMENT_SHADER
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
