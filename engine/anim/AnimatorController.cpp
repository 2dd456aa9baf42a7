/*
 * Builds controllers from JSON text and caches them by name. load goes through the cache, which
 * hands the text to parse, and parse calls load again for a base, so a chain of bases is a
 * recursion counted by loadDepth. A broken description gives null and, when the caller passes a
 * string for it, a reason. Animators keep pointers to the states, so a finished controller's state
 * list has to stay unchanged while it is in use.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {
ResourceCache<AnimatorController>& animatorControllerCache() {
    static auto& c = *new ResourceCache<AnimatorController>;
    return c;
}
int& loadDepth() {
    static int d = 0;
    return d;
}
} // namespace

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string name, std::string_view text,
                                                              std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AnimatorController> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    nlohmann::json j = parseJsonText(text);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->m_name = std::move(name);
    if (j.contains("base")) {
        if (!j["base"].is_string()) return fail("base must be a controller name");
        auto base = load(j["base"].get<std::string>());
        if (!base) return fail("base controller " + j["base"].get<std::string>() + " is missing");
        // The states are copied, so the changes below do not reach the cached base; the clips
        // themselves are shared.
        c->m_states = base->m_states;
        c->m_default = base->m_default;
    }
    if (j.contains("states")) {
        if (!j["states"].is_array()) return fail("states must be a list");
        for (auto& sj : j["states"]) {
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string())
                return fail("a state needs a name");
            AnimatorState s;
            s.name = sj["name"].get<std::string>();
            if (!sj.contains("clip") || !sj["clip"].is_string()) return fail("state " + s.name + " names no clip");
            // A missing clip is logged by the clip loader; the state stays, holding the rest pose.
            s.clip = AnimationClip::load(sj["clip"].get<std::string>());
            // The clip's own loop setting is the starting value, and a "loop" field in the state
            // overrides it.
            s.loop = s.clip ? s.clip->loop() : false;
            const Fields f(sj, fmt::format("animator controller {}: state {}", c->m_name, s.name));
            f.get("loop", s.loop);
            f.get("speed", s.speed);
            s.speed = std::max(0.f, s.speed);
            bool replaced = false;
            // A replacement takes the old state's place in the list and replaces it whole: if the
            // base's Idle has speed 2 and the new one gives no speed, the result runs at 1. A name
            // repeated within one file behaves the same way, so the last one wins.
            for (auto& old : c->m_states)
                if (old.name == s.name) old = s, replaced = true;
            if (!replaced) c->m_states.push_back(std::move(s));
        }
    }
    Fields(j, "animator controller " + c->m_name).get("defaultState", c->m_default);
    // The file's own default comes first, then the base's, then the first state. With no states
    // and no default the controller is still valid, and its animator has nothing to play.
    if (c->m_default.empty() && !c->m_states.empty()) c->m_default = c->m_states.front().name;
    if (!c->m_default.empty() && !c->find(c->m_default)) return fail("default state " + c->m_default + " is not a state");
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::load(std::string_view name) {
    return animatorControllerCache().load(name, ".controller", "animator controller",
                        [](const std::string& key, const std::string& text, std::string* why) {
                            std::shared_ptr<AnimatorController> ctl;
                            // Tested before counting up, so nine nested loads may run and the
                            // tenth is refused. Without a limit, controllers naming each other as
                            // base could recurse until the stack runs out.
                            if (loadDepth() > 8) {
                                *why = "bases nested too deep (a loop?)";
                                return ctl;
                            }
                            ++loadDepth();
                            ctl = parse(key, text, why);
                            --loadDepth();
                            return ctl;
                        });
}

void AnimatorController::clearCache() { animatorControllerCache().clear(); }

// The result points into m_states and is valid only as long as this controller lives and its list
// is not changed.
const AnimatorState* AnimatorController::find(std::string_view state) const {
    for (auto& s : m_states)
        if (s.name == state) return &s;
    return nullptr;
}

ENG_SERVICE_RESET(AnimatorController, AnimatorController::clearCache)

} // namespace eng
