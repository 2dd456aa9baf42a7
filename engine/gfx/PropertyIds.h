#pragma once
#include <string>
#include <string_view>

namespace eng {

// Shader property names as small integers, the same for the whole run (lookups per draw
// index arrays instead of hashing names).
class PropertyIds {
public:
    static int id(std::string_view name);
    static const std::string& name(int id);
    static int count();
};

} // namespace eng
