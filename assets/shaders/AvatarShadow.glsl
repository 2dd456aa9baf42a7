// Shadow caster of avatars and weapons: it shakes and dissolves with the model.
#include "AvatarCommon.glsl"

#ifdef VERTEX_SHADER
void main() { gl_Position = c_ViewProjection * vec4(avatarVertex(), 1.0); }
#endif

#ifdef FRAGMENT_SHADER
void main() { dissolve(v_PosOS); }
#endif
