// The probe's irradiance map ("_irradiancemap", keyword USE_CS_PROBE_RESULT): six faces three
// across and two down, looked up by the surface normal.
uniform sampler2D _irradiancemap;

vec3 irradianceAt(vec3 n) {
    vec3 a = abs(n);
    int face;
    vec2 uv;
    if (a.y > a.x && !(a.z > a.x && a.z > a.y)) {
        face = n.y >= 0.0 ? 2 : 3;
        uv = n.y >= 0.0 ? vec2(n.x / a.y + 1.0, n.z / a.y + 1.0) : vec2(n.x / a.y + 1.0, 1.0 - n.z / a.y);
    } else if (a.z > a.x && a.z > a.y) {
        face = n.z >= 0.0 ? 4 : 5;
        uv = n.z >= 0.0 ? vec2(n.x / a.z + 1.0, 1.0 - n.y / a.z) : vec2(1.0 - n.x / a.z, 1.0 - n.y / a.z);
    } else {
        face = n.x >= 0.0 ? 0 : 1;
        uv = n.x >= 0.0 ? vec2(1.0 - n.z / a.x, 1.0 - n.y / a.x) : vec2(n.z / a.x + 1.0, 1.0 - n.y / a.x);
    }
    uv = clamp(uv * 0.5, 0.0, 0.999);
    vec2 at = (vec2(float(face % 3), float(face / 3)) + uv) / vec2(3.0, 2.0);
    return texture(_irradiancemap, at).rgb;
}
