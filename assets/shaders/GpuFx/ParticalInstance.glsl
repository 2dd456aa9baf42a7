// One particle per draw instance from particalBuffer: a small glowing mesh at its position.
#include "Common.glsl"

struct ParticalInfo {
    vec4 posWS;
    vec4 velocity;
    vec4 color;
};
layout(std430) buffer particalBuffer { ParticalInfo particles[]; };
uniform vec4 _Color;

#ifdef VERTEX_SHADER
out vec4 v_Color;
void main() {
    ParticalInfo p = particles[gl_InstanceID];
    v_Color = vec4(p.color.rgb, 1.0) * _Color;
    gl_Position = c_ViewProjection * vec4(p.posWS.xyz + a_Position * (p.color.a / 0.1), 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color; }
#endif
