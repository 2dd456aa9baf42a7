// A terrain node as the kernels and the terrain shader read it: 22 floats (an 88-byte record:
// the local-to-world matrix column-major, then max xyz and min xyz), after the 16-byte header
// of an append buffer whose first uint is the count.
#define NODE_FLOATS 22
#define NODE_BUFFER(NAME, COUNT, DATA) layout(std430) buffer NAME { uint COUNT; uint NAME##_pad0; uint NAME##_pad1; uint NAME##_pad2; float DATA[]; }

struct TerrainNode {
    vec3 center;
    vec3 maxP;
    vec3 minP;
};
