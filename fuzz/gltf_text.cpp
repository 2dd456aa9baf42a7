// glTF models as text: read from a ".gltf" (its buffers and images in data URIs or files beside
// it), their meshes, skins and clips built, and the object tree made.
#include "engine/anim/ModelAsset.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("Fuzz/Gltf.gltf", fuzz::text(data, size));
    std::string why;
    const std::string path = (eng::Paths::resourceFolder() / "Fuzz/Gltf.gltf").string();
    if (auto m = eng::ModelAsset::fromGltf("Fuzz/Gltf", path, &why)) {
        eng::Object* o = m->instantiate(nullptr);
        eng::Object::destroyImmediate(o);
    }
    return 0;
}
