// Instance i stands at instanceToWorld[i]; a matrix whose corner is 0 is read as 1.
layout(std430) buffer instanceToWorld { mat4 instances[]; };

#ifdef VERTEX_SHADER
mat4 instanceToWorldMatrix() {
    mat4 m = instances[gl_InstanceID];
    m[3].w = 1.0;
    return m;
}
#endif
