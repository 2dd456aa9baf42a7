// The ground-grid lights: the point lights sorted into cells ("pointLightClusterBuffer", up to
// three lights a cell) and the main point light with the obstructers' shadows
// ("obstructClusterBuffer"). Both grids share "centerOffset", "clusterWidth" and the cell counts;
// each is read only while an area publishes it.
uniform float _ClusterPointLightsOn;
uniform float _ClusterMainLightOn;
uniform vec4 centerOffset;
uniform float clusterWidth;
uniform float clusterTotalWidth;
uniform float clusterTotalHeight;
uniform vec4 mainPointLightPos;
uniform vec4 mainPointLightColor;
uniform float pointLightShadowAtten;

layout(std430) buffer pointLightBuffer { float cl_lights[]; };
layout(std430) buffer pointLightClusterBuffer { vec4 cl_cells[]; };
layout(std430) buffer obstructClusterBuffer { vec4 cl_obstruct[]; };

vec3 clusterPointLight(int i, vec3 normalWS, vec3 posWS) {
    int b = i * 9;
    float range = cl_lights[b];
    vec3 d = vec3(cl_lights[b + 2], cl_lights[b + 3], cl_lights[b + 4]) - posWS;
    float dist = length(d);
    float fall = clamp(1.0 - dist / max(range, 1e-4), 0.0, 1.0);
    float ndl = max(dot(normalWS, d / max(dist, 1e-4)), 0.0) * 0.75 + 0.25;
    vec3 colour = vec3(cl_lights[b + 5], cl_lights[b + 6], cl_lights[b + 7]) * cl_lights[b + 1];
    return colour * fall * fall * ndl;
}

vec3 clusterLights(vec3 albedo, vec3 normalWS, vec3 posWS) {
    if (_ClusterPointLightsOn < 0.5 && _ClusterMainLightOn < 0.5) return vec3(0.0);
    ivec2 cell = ivec2(floor((posWS.xz - centerOffset.xz) / max(clusterWidth, 1e-4)));
    int w = int(clusterTotalWidth), h = int(clusterTotalHeight);
    if (cell.x < 0 || cell.y < 0 || cell.x >= w || cell.y >= h) return vec3(0.0);
    int index = cell.y * w + cell.x;
    vec3 sum = vec3(0.0);
    if (_ClusterPointLightsOn > 0.5) {
        vec4 c = cl_cells[index];
        if (c.y > 0.5) sum += clusterPointLight(int(c.y) - 1, normalWS, posWS);
        if (c.z > 0.5) sum += clusterPointLight(int(c.z) - 1, normalWS, posWS);
        if (c.w > 0.5) sum += clusterPointLight(int(c.w) - 1, normalWS, posWS);
    }
    if (_ClusterMainLightOn > 0.5) {
        vec4 o = cl_obstruct[index];
        if (o.w > 0.5) {
            vec3 d = mainPointLightPos.xyz - posWS;
            float dist = length(d);
            float fall = clamp(1.0 - dist / max(mainPointLightPos.w, 1e-4), 0.0, 1.0);
            float ndl = max(dot(normalWS, d / max(dist, 1e-4)), 0.0) * 0.75 + 0.25;
            float lit = o.w < 1.5 ? 1.0 : pointLightShadowAtten;
            sum += mainPointLightColor.rgb * fall * fall * ndl * lit;
        }
    }
    return albedo * sum;
}
