// Blocks and per-object values every pass sees (the renderer fills them).
layout(std140, binding = 0) uniform CameraData {
    mat4 c_View;
    mat4 c_Projection;
    mat4 c_ViewProjection;
    mat4 c_InvViewProjection;
    vec4 c_CameraPosWS;
    vec4 c_ScreenParams;  // width, height, 1/width, 1/height
    vec4 c_Time;          // seconds, sin, cos, frame delta
};

layout(std140, binding = 1) uniform LightData {
    vec4 l_DirToLight;    // towards the main light
    vec4 l_Color;         // colour times intensity
    vec4 l_Ambient;
    mat4 l_ShadowMatrix;  // world to shadow-map uv and depth
    vec4 l_ShadowParams;  // strength, depth bias, texel size in metres, on
    vec4 l_FogColor;
    vec4 l_FogParams;     // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
    vec4 l_PointPosRange[4];
    vec4 l_PointColor[4];
    vec4 l_PointCount;
    vec4 l_AmbientSH[9];  // the scene's ambient probe (order 2, rgb), read while l_AmbientSHOn.x is 1
    vec4 l_AmbientSHOn;
};

uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToObject;
uniform float u_ReceiveShadows;

#ifdef VERTEX_SHADER
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 7) in vec2 a_UV1;
#ifdef SKINNED
// A skinned draw: the joints' matrices (object space of the renderer) move every vertex by up
// to four weights before the program's own main runs, which sees the moved values under the
// usual names.
layout(location = 0) in vec3 a_PositionBind;
layout(location = 1) in vec3 a_NormalBind;
layout(location = 4) in vec3 a_SmoothNormalBind;
layout(location = 5) in uvec4 a_Joints;
layout(location = 6) in vec4 a_Weights;
// Fixed-size block (the renderer keeps at most this many joints per skinned mesh).
#define MAX_JOINTS 128
layout(std140, binding = 2) uniform JointMatrices {
    mat4 u_Joints[MAX_JOINTS];
};
vec3 a_Position;
vec3 a_Normal;
vec3 a_SmoothNormal;
void skinnedMain();
void main() {
#ifdef SKINNED_ONE_JOINT
    // Every vertex follows one joint alone (rigid parts): one fetch.
    mat4 m = u_Joints[a_Joints.x];
#else
    mat4 m = u_Joints[a_Joints.x] * a_Weights.x + u_Joints[a_Joints.y] * a_Weights.y +
             u_Joints[a_Joints.z] * a_Weights.z + u_Joints[a_Joints.w] * a_Weights.w;
#endif
    a_Position = (m * vec4(a_PositionBind, 1.0)).xyz;
    a_Normal = mat3(m) * a_NormalBind;
    a_SmoothNormal = mat3(m) * a_SmoothNormalBind;
    skinnedMain();
}
#define main skinnedMain
#else
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 4) in vec3 a_SmoothNormal;
#endif
#endif

vec3 objectToWorldNormal(vec3 n) {
    return normalize(transpose(mat3(u_WorldToObject)) * n);
}

// A stable pseudo-random value in [0, 1) per integer cell.
float hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
