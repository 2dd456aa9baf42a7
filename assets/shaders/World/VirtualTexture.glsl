// The runtime virtual texture: "pageIndexBuffer" holds, per cell of a vrt_size square grid over
// the map (mapSize wide, centred at the origin), the page and the leaf it belongs to:
// (page index, leaf min x, leaf min z, leaf size); size 0 where no leaf was written.
uniform sampler2DArray pageArray;
uniform float mapSize;
uniform float vrt_size;
layout(std430) buffer pageIndexBuffer { vec4 pageCells[]; };

bool sampleVirtualTexture(vec2 xz, out vec4 colour) {
    colour = vec4(0.0);
    if (mapSize <= 0.0 || vrt_size < 1.0) return false;
    vec2 uv = xz / mapSize + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThanEqual(uv, vec2(1.0)))) return false;
    int side = int(vrt_size);
    ivec2 cell = clamp(ivec2(uv * vrt_size), ivec2(0), ivec2(side - 1));
    vec4 rec = pageCells[cell.y * side + cell.x];
    if (rec.w <= 0.0) return false;
    vec2 local = clamp((xz - rec.yz) / rec.w, 0.0, 1.0);
    colour = texture(pageArray, vec3(local, rec.x));
    return true;
}
