#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Utility {

class TypeConvertUtility {
public:
    // The MD5 digest of the bytes as 32 lower-case hexadecimal characters; empty for no bytes.
    static std::string ByteToHash(const std::vector<uint8_t>& bytes);
    static std::string ByteToHash(const void* data, size_t size);
};

} // namespace Utility
