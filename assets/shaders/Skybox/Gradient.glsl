// A sky of three colours by the height of the view direction: _GroundColor below the horizon,
// _HorizonColor at it, _SkyColor overhead (the rise sharpened by _Exponent). One triangle over
// the view at the far plane, drawn where nothing else was.
#include "Common.glsl"

uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exponent;

#ifdef VERTEX_SHADER
out vec3 v_Dir;
void main() {
    vec2 ndc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // The view ray through this point (clip w is the view depth); the x and y rows of the
    // projection are the same for an oblique near plane.
    vec3 dirView = vec3((ndc.x - c_Projection[2][0]) / c_Projection[0][0], (ndc.y - c_Projection[2][1]) / c_Projection[1][1], 1.0);
    v_Dir = inverse(mat3(c_View)) * dirView;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_Dir;
out vec4 o_Color;
void main() {
    float h = normalize(v_Dir).y;
    vec3 c = h >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(h, max(_Exponent, 0.01)))
                      : mix(_HorizonColor.rgb, _GroundColor.rgb, min(1.0, -h * 4.0));
    o_Color = vec4(c, 1.0);
}
#endif
