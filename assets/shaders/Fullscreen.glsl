// A triangle that covers the target, drawn without a vertex buffer; v_UV runs 0..1 over it.
#ifdef VERTEX_SHADER
out vec2 v_UV;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
