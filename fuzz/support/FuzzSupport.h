#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every harness shares: a scratch data folder whose resources are the shipped ones (linked)
// plus an own folder "Fuzz", a scratch writable folder, the engine without devices, a quiet log.
namespace fuzz {

// Once per process, from LLVMFuzzerInitialize.
void setUp();
// Writes bytes as resources/<relPath> of the scratch data folder.
void writeResource(const std::string& relPath, std::string_view bytes);
// Writes bytes as <writable folder>/<name>.
void writeWritable(const std::string& name, std::string_view bytes);

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz

#define FUZZ_SET_UP()                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {            \
        fuzz::setUp();                                              \
        return 0;                                                   \
    }
