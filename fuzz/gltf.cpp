// glTF models: read from a binary file (or, as gltf_text, a text one), their meshes, skins and
// clips built, and the object tree made.
#include "engine/anim/ModelAsset.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "support/FuzzSupport.h"

#ifndef FUZZ_GLTF_FILE
#define FUZZ_GLTF_FILE "Fuzz/Gltf.glb"
#endif

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource(FUZZ_GLTF_FILE, fuzz::text(data, size));
    std::string why;
    const std::string path = (eng::Paths::resourceFolder() / FUZZ_GLTF_FILE).string();
    if (auto m = eng::ModelAsset::fromGltf("Fuzz/Gltf", path, &why)) {
        eng::Object* o = m->instantiate(nullptr);
        eng::Object::destroyImmediate(o);
    }
    return 0;
}
