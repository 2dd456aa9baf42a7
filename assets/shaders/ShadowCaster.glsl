// Depth only, into the main light's shadow map.
#include "Common.glsl"

#ifdef VERTEX_SHADER
void main() { gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0); }
#endif

#ifdef FRAGMENT_SHADER
void main() {}
#endif
