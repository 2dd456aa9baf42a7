#pragma once
#include "engine/gfx/PropertyValue.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GpuBuffer;
class Shader;
class ShaderProgram;
class Texture;

// A shader with its keyword set and property values. A new material holds the defaults of
// every property its shader declares. Shared by every renderer that uses it, unless a renderer
// asks for its own instance (MeshRenderer::material()).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // "<name>.mat" (JSON) under the resource folder, one shared material per name; none (and
    // an error, once) when missing or broken. A shader that cannot load gives the error shader.
    static std::shared_ptr<Material> load(std::string_view name);
    // {"shader": "Avatar", "queue": 2000, "keywords": [..], "properties": {"_Color": [1,1,1,1]}}.
    static std::shared_ptr<Material> parse(std::string name, std::string_view json, std::string* error);
    static void clearCache();

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    // Keeps values of the same names; adds the defaults of the new shader's other properties.
    void setShader(std::shared_ptr<Shader> s);

    // The material's own queue, or the shader's.
    int renderQueue() const;
    void setRenderQueue(int q);  // -1: the shader's

    void enableKeyword(std::string_view kw);
    void disableKeyword(std::string_view kw);
    void setKeyword(std::string_view kw, bool on) { on ? enableKeyword(kw) : disableKeyword(kw); }
    bool isKeywordEnabled(std::string_view kw) const;
    const std::vector<std::string>& keywords() const { return m_keywords; }  // sorted

    // Whether the shader declares the property.
    bool hasProperty(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    void setVector(std::string_view name, const glm::vec4& v);
    void setColor(std::string_view name, const glm::vec4& c) { setVector(name, c); }
    void setTexture(std::string_view name, std::shared_ptr<Texture> t);
    void setBuffer(std::string_view name, std::shared_ptr<GpuBuffer> b);
    void setMatrix(std::string_view name, const glm::mat4& m);
    // Zero (or none) when the material has no such value.
    float getFloat(std::string_view name) const;
    float getFloat(int propertyId) const;
    glm::vec4 getVector(std::string_view name) const;
    glm::vec4 getColor(std::string_view name) const { return getVector(name); }
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    glm::mat4 getMatrix(std::string_view name) const;
    // Sets the texture's offset ("<name>_ST".zw; the scale stays).
    void setTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 getTextureOffset(std::string_view name) const;

    // Counts every change (the renderer re-uploads a material whose version moved).
    uint64_t version() const { return m_version; }
    // Given at creation, one higher for each material made (copies too): the renderer orders
    // draws by it, so that the order never follows where materials happen to lie in memory.
    uint64_t serial() const { return m_serial; }
    // The shader variant for the keywords that are on (with the global ones).
    uint64_t variantMask() const;
    // Uploads the values to the program and binds textures and buffers.
    void apply(ShaderProgram& p) const;

private:
    using Kind = PropertyValue::Kind;
    using Value = PropertyValue;
    Value& slot(int id, Kind kind);
    const Value* find(int id) const;
    void addDefaults();

    std::string m_name;
    std::shared_ptr<Shader> m_shader;
    int m_queue = -1;
    std::vector<std::string> m_keywords;
    std::vector<Value> m_values;
    uint64_t m_version = 1;
    uint64_t m_serial = 0;
    mutable uint64_t m_maskFor = 0, m_maskGlobals = 0;
    mutable uint64_t m_mask = 0;
};

} // namespace eng
