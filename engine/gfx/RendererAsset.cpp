/*
 * Builds a renderer's list of features from configuration. Factories are registered by type name
 * in one shared map; read() checks the JSON and keeps the usable entries, and addTo() later turns
 * each kept entry into a live feature through the registry and hands it to a Renderer. Nothing is
 * created while reading, so an unknown feature type only shows up when addTo() runs.
 */
#include "engine/gfx/RendererAsset.h"

#include "engine/base/Log.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/Renderer.h"
#include "engine/resource/Resources.h"

#include <map>

namespace eng {
ENG_REGISTER_CONFIG(RendererAsset, "RendererAsset");

namespace {
// The map is built on the first call, so add() works even from a static initializer in another
// source file, whatever the order. std::less<> lets make() search with a string_view without
// building a string.
std::map<std::string, RenderFeatureRegistry::Factory, std::less<>>& featureTypes() {
    static std::map<std::string, RenderFeatureRegistry::Factory, std::less<>> types;
    return types;
}
} // namespace

// A type added twice keeps the later factory. The constant result lets a call initialize a static
// variable.
bool RenderFeatureRegistry::add(const std::string& type, Factory f) {
    featureTypes()[type] = std::move(f);
    return true;
}

std::unique_ptr<RenderFeature> RenderFeatureRegistry::make(std::string_view type) {
    auto& types = featureTypes();
    auto it = types.find(type);
    return it == types.end() ? nullptr : it->second();
}

void RendererAsset::read(const Fields& f) {
    // Both lists are emptied first, so reading the same asset again replaces its entries instead
    // of appending to them.
    features.clear();
    renderers.clear();
    if (const nlohmann::json* list = f.find("renderers")) {
        if (!list->is_array()) logWarning("{}: renderers is not a list", name());
        else
            for (const auto& e : *list) {
                // A bad entry keeps its place: the indices after it stay the same.
                if (e.is_string()) renderers.push_back(e.get<std::string>());
                else {
                    logWarning("{}: a renderer that is not a name stays empty", name());
                    renderers.emplace_back();
                }
            }
    }
    if (!f.has("features")) return;
    const auto& list = f.json()["features"];
    if (!list.is_array()) {
        logWarning("{}: features is not a list", name());
        return;
    }
    for (const auto& e : list) {
        // addTo() reads "type" as a string without checking again, so this test is what makes that
        // access valid for entries read here.
        if (e.is_object() && e.contains("type") && e["type"].is_string()) features.push_back(e);
        else logWarning("{}: a feature without a type is skipped", name());
    }
}

int RendererAsset::addTo(Renderer& renderer, int rendererIndex) const {
    int added = 0;
    for (const auto& e : features) {
        const std::string type = e["type"].get<std::string>();
        std::unique_ptr<RenderFeature> feature = RenderFeatureRegistry::make(type);
        if (!feature) {
            logWarning("{}: unknown render feature type {}", name(), type);
            continue;
        }
        // Name and active flag are set before load(), so the feature's own loading runs with both
        // in place.
        feature->name = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : type;
        if (e.contains("active") && e["active"].is_boolean()) feature->active = e["active"].get<bool>();
        feature->load(e);
        renderer.addFeature(std::move(feature), rendererIndex);
        ++added;
    }
    // Only the game's renderer brings in the others. With ["A", "", "B"] three are added in that
    // order, the middle one as an empty asset, so B keeps its place as renderer 3.
    if (rendererIndex == 0)
        for (const std::string& other : renderers) {
            std::shared_ptr<RendererAsset> data = other.empty() ? nullptr : Resources::load<RendererAsset>(other);
            if (!data) {
                if (!other.empty()) logWarning("{}: renderer {} is missing and stays empty", name(), other);
                data = std::make_shared<RendererAsset>();
            }
            renderer.addRendererData(std::move(data));
        }
    return added;
}

} // namespace eng
