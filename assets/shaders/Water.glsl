// Shallow water: the height field "shallowBuffer" (width x height cells at the surface's uv)
// tilts the surface normal; the sun, the sky's ambient and a bright rim on steep ripples light it.
#include "Lighting.glsl"

uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform float _RippleStrength;
uniform int width;
uniform int height;
layout(std430) buffer shallowBuffer { float field[]; };

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec2 v_UV;
void main() {
    vec4 pos = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_PosWS = pos.xyz;
    v_UV = a_UV;
    gl_Position = c_ViewProjection * pos;
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec2 v_UV;
out vec4 o_Color;
float heightAt(ivec2 c) {
    if (width <= 0 || height <= 0) return 0.0;
    c = clamp(c, ivec2(0), ivec2(width - 1, height - 1));
    return field[c.y * width + c.x];
}
void main() {
    ivec2 c = ivec2(v_UV * vec2(width, height));
    float hx = heightAt(c + ivec2(1, 0)) - heightAt(c - ivec2(1, 0));
    float hz = heightAt(c + ivec2(0, 1)) - heightAt(c - ivec2(0, 1));
    // uv runs against world x and z.
    vec3 n = normalize(vec3(hx * _RippleStrength, 1.0, hz * _RippleStrength));
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    float fres = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    vec4 base = mix(_ShallowColor, _DeepColor, fres);
    float ndl = max(dot(n, l_DirToLight.xyz), 0.0);
    vec3 h = normalize(l_DirToLight.xyz + v);
    float spec = pow(max(dot(n, h), 0.0), 64.0) * 1.5;
    vec3 col = base.rgb * (l_Ambient.rgb + l_Color.rgb * ndl * 0.6) + l_Color.rgb * spec;
    col += vec3(0.7, 0.85, 0.9) * clamp(length(vec2(hx, hz)) * 8.0, 0.0, 0.5);
    o_Color = vec4(applyFog(col, v_PosWS), clamp(base.a + spec, 0.0, 1.0));
}
#endif
