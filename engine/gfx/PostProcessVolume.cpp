#include "engine/gfx/PostProcessVolume.h"

#include "engine/object/ActiveList.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(PostProcessVolume, "PostProcessVolume");

namespace {
ActiveList<PostProcessVolume>& registry() {
    static auto& r = *new ActiveList<PostProcessVolume>;
    return r;
}
} // namespace

PostProcessVolume::~PostProcessVolume() { registry().remove(this); }
void PostProcessVolume::onEnable() { registry().add(this); }
void PostProcessVolume::onDisable() { registry().remove(this); }

PostProcessVolume* PostProcessVolume::current() {
    PostProcessVolume* best = nullptr;
    for (PostProcessVolume* v : registry().items())
        if (!best || v->priority >= best->priority) best = v;
    return best;
}

void PostProcessVolume::load(const nlohmann::json& j, TemplateContext& ctx) {
    const Fields f(j, ctx.name);
    f.get("priority", priority);
    if (const nlohmann::json* b = f.find("bloom"); b && b->is_object()) {
        const Fields bf(*b, ctx.name);
        profile.bloom = std::make_unique<BloomSettings>();
        bf.get("active", profile.bloom->active);
        bf.get("threshold", profile.bloom->threshold);
        bf.get("intensity", profile.bloom->intensity);
        bf.get("scatter", profile.bloom->scatter);
    }
    if (const nlohmann::json* d = f.find("depthOfField"); d && d->is_object()) {
        const Fields df(*d, ctx.name);
        profile.depthOfField = std::make_unique<DepthOfFieldSettings>();
        df.get("active", profile.depthOfField->active);
        df.get("focusDistance", profile.depthOfField->focusDistance);
        df.get("focusRange", profile.depthOfField->focusRange);
        df.get("maxBlur", profile.depthOfField->maxBlur);
    }
}

} // namespace eng
