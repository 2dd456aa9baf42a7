// glTF models as text: a ".gltf" whose buffers and images are data URIs or files beside it,
// through the binary harness's steps.
#define FUZZ_GLTF_FILE "Fuzz/Gltf.gltf"
#include "gltf.cpp"
