// Models: parsed, their meshes built, and the object tree made.
#include "engine/anim/ModelAsset.h"
#include "engine/object/Object.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    if (auto m = eng::ModelAsset::parse("Fuzz/Model", fuzz::text(data, size), &why)) {
        eng::Object* o = m->instantiate(nullptr);
        eng::Object::destroyImmediate(o);
    }
    return 0;
}
