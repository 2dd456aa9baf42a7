// The GPU terrain: one grid tile per visible node of "frameBufferAppend" (instance i is node i),
// stretched to the node's width and lifted to the fractal noise height. Colour comes from the
// runtime virtual texture where one covers the point, else from height and slope. With
// "_NORMALMAP" and _EnableNormalMap on, a detail normal map bends its light.
#include "Lighting.glsl"
#include "World/TerrainHeight.glsl"
#include "World/TerrainNode.glsl"
#include "World/VirtualTexture.glsl"

uniform float _TileSize;     // the tile mesh's own width
uniform vec4 _GrassColor;
uniform vec4 _RockColor;
uniform float _RidgeFactor;  // how much steep ground shows rock
uniform float _worldScaleFactor;
uniform float _UseVirtualTexture;
#ifdef _NORMALMAP
uniform float _EnableNormalMap;  // 1: the detail normal map bends the light, 0: plain normals
uniform sampler2D _BumpMap;
uniform vec4 _BumpMap_ST;        // tiles per metre of world x and z, offset
uniform float _BumpScale;

// The ground's normal bent by the detail map, laid over world x and z.
vec3 detailNormal(vec3 n, vec2 xz) {
    vec3 t = texture(_BumpMap, xz * _BumpMap_ST.xy + _BumpMap_ST.zw).xyz * 2.0 - 1.0;
    vec3 tangent = normalize(vec3(1.0, 0.0, 0.0) - n * n.x);
    vec3 bitangent = cross(tangent, n);
    return normalize((tangent * t.x + bitangent * t.y) * _BumpScale + n * max(t.z, 1e-3));
}
#endif
NODE_BUFFER(frameBufferAppend, nodeCount, nodes);

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
void main() {
    uint base = uint(gl_InstanceID) * uint(NODE_FLOATS);
    vec3 centre = vec3(nodes[base + 12u], nodes[base + 13u], nodes[base + 14u]);
    float width = nodes[base + 16u] - nodes[base + 19u];
    float k = width / max(_TileSize, 1e-4);
    vec2 xz = centre.xz + (a_Position.xz - vec2(_TileSize * 0.5)) * k;
    float h = terrainHeight(xz);
    float e = 0.25 * k;
    float hx = terrainHeight(xz + vec2(e, 0.0)) - terrainHeight(xz - vec2(e, 0.0));
    float hz = terrainHeight(xz + vec2(0.0, e)) - terrainHeight(xz - vec2(0.0, e));
    v_NormalWS = normalize(vec3(-hx, 2.0 * e, -hz));
    v_PosWS = vec3(xz.x, centre.y + h, xz.y);
    gl_Position = c_ViewProjection * vec4(v_PosWS, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec3 v_NormalWS;
out vec4 o_Color;
void main() {
    vec3 n = normalize(v_NormalWS);
#ifdef _NORMALMAP
    if (_EnableNormalMap > 0.5) n = detailNormal(n, v_PosWS.xz);
#endif
    float steep = clamp((1.0 - n.y) * 4.0 * _RidgeFactor, 0.0, 1.0);
    float grain = hash13(floor(v_PosWS * 2.0)) * 0.08 * _worldScaleFactor;
    vec3 albedo = mix(_GrassColor.rgb, _RockColor.rgb, steep) * (0.96 + grain);
    if (_UseVirtualTexture > 0.5) {
        vec4 vt;
        if (sampleVirtualTexture(v_PosWS.xz, vt)) albedo = mix(vt.rgb, _RockColor.rgb, steep * 0.7);
    }
    // (the terrain's lightmap coordinates are its ground position)
    vec3 col = shadeStatic(albedo, n, v_PosWS, v_PosWS.xz);
    o_Color = vec4(applyFog(col, v_PosWS), 1.0);
}
#endif
