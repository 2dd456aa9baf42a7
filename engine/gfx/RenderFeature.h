#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class RenderContext;
class RenderPass;

// A part of the render pipeline that adds passes to every camera's frame. Features are kept by
// the renderer in order (Renderer::addFeature), either made in code or listed in a renderer
// asset (RendererAsset) by their registered type.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;
    std::string name;
    bool active = true;
    // The feature's own fields of a renderer asset, before it is created.
    virtual void load(const nlohmann::json& fields) { (void)fields; }
    // Once, when the renderer takes the feature.
    virtual void create() {}
    // Once per camera per frame: queue the passes for this camera.
    virtual void addPasses(RenderContext& ctx, std::vector<RenderPass*>& queue) = 0;
};

// Feature types by name, for renderer assets.
class RenderFeatureRegistry {
public:
    using Factory = std::function<std::unique_ptr<RenderFeature>()>;
    static bool add(const std::string& type, Factory f);
    template <typename T>
    static bool add(const std::string& type) {
        return add(type, [] { return std::unique_ptr<RenderFeature>(new T()); });
    }
    // A new feature of the type; none for an unknown type.
    static std::unique_ptr<RenderFeature> make(std::string_view type);
};

#define ENG_RF_CAT2(a, b) a##b
#define ENG_RF_CAT(a, b) ENG_RF_CAT2(a, b)
// Registers a render feature type (in a .cpp file).
#define ENG_REGISTER_RENDER_FEATURE(Type, Name) \
    [[maybe_unused]] static const bool ENG_RF_CAT(eng_registered_feature_, __COUNTER__) = \
        ::eng::RenderFeatureRegistry::add<Type>(Name)

} // namespace eng
