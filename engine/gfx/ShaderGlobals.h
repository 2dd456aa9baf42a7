#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GpuBuffer;
class ShaderProgram;
class Texture;

// Shader properties and keywords that hold for every material ("cullTargetPosWS",
// "VirtualAreaInfo", fog values, light buffers). A material's own property of the same
// name wins over a global one.
class ShaderGlobals {
public:
    static void setFloat(std::string_view name, float v);
    static void setVector(std::string_view name, const glm::vec4& v);
    static void setColor(std::string_view name, const glm::vec4& c) { setVector(name, c); }
    static void setMatrix(std::string_view name, const glm::mat4& m);
    static void setTexture(std::string_view name, std::shared_ptr<Texture> t);
    static void setBuffer(std::string_view name, std::shared_ptr<GpuBuffer> b);

    static bool has(std::string_view name);
    // Zero when unset.
    static float getFloat(std::string_view name);
    static glm::vec4 getVector(std::string_view name);
    static glm::mat4 getMatrix(std::string_view name);
    static std::shared_ptr<Texture> getTexture(std::string_view name);

    static void enableKeyword(std::string_view kw);
    static void disableKeyword(std::string_view kw);
    static bool isKeywordEnabled(std::string_view kw);
    static const std::vector<std::string>& keywords();
    static uint64_t keywordVersion();

    // Changes to values (not keywords) so far.
    static uint64_t version();
    // Uploads the values the program uses (when they changed since its last upload) and binds
    // the textures and buffers (always: units and binding points are shared between programs).
    static void apply(ShaderProgram& p);
    // Puts one uniform back to its global value (zero when there is none).
    static void restore(ShaderProgram& p, int propertyId);
    // Forgets everything (tests).
    static void clear();
};

} // namespace eng
