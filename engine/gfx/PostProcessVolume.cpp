/*
 * Keeps a list of enabled volumes and picks the one that applies. Enabling adds a volume to the
 * list and disabling or destroying removes it; current() scans that list on each call, so a
 * changed priority counts at once.
 */
#include "engine/gfx/PostProcessVolume.h"

#include "engine/object/ActiveList.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(PostProcessVolume, "PostProcessVolume");

namespace {
ActiveList<PostProcessVolume>& postProcessVolumeRegistry() {
    static auto& r = *new ActiveList<PostProcessVolume>;
    return r;
}
} // namespace

PostProcessVolume::~PostProcessVolume() { postProcessVolumeRegistry().remove(this); }
void PostProcessVolume::onEnable() { postProcessVolumeRegistry().add(this); }
void PostProcessVolume::onDisable() { postProcessVolumeRegistry().remove(this); }

// Null while no volume is enabled. The >= lets a later entry replace an equal one: priorities 1,
// 3, 3 give the third.
PostProcessVolume* PostProcessVolume::current() {
    PostProcessVolume* best = nullptr;
    for (PostProcessVolume* v : postProcessVolumeRegistry().items())
        if (!best || v->priority >= best->priority) best = v;
    return best;
}

namespace {
// An override from the field `key` when it holds an object; left as it is otherwise.
template <typename Settings>
void loadOverride(const Fields& f, const char* key, std::unique_ptr<Settings>& out) {
    const nlohmann::json* j = f.find(key);
    if (!j || !j->is_object()) return;
    // A fresh object, so a repeated load keeps nothing from the earlier override.
    out = std::make_unique<Settings>();
    Fields(*j, f.owner()).read(*out);
}
} // namespace

void PostProcessVolume::load(const nlohmann::json& j, TemplateContext& ctx) {
    const Fields f(j, ctx.name);
    f.get("priority", priority);
    loadOverride(f, "bloom", profile.bloom);
    loadOverride(f, "depthOfField", profile.depthOfField);
}

} // namespace eng
