// Templates: the input is a template file, instantiated (inactive) by name with every component
// type of the game; it may name itself or shipped templates as nested ones.
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeResource("Fuzz/Template.tpl", fuzz::text(data, size));
    eng::Templates::clearCache();
    if (eng::Object* o = eng::Templates::instantiate("Fuzz/Template", nullptr, false)) eng::Object::destroyImmediate(o);
    return 0;
}
