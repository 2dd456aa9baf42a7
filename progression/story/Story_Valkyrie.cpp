/*
 * Shows the statue as stone or as restored, and plays the change between the two. Enabling takes
 * the materials from the two renderers and picks the state from the player's profile; only a
 * statue not yet restored subscribes to StoryEvent. When the matching key arrives, DoFade drives
 * both materials in opposite directions and finally switches the stone's renderer off. The
 * material pointers are set only in onEnable, so the fade relies on it having run.
 */
#include "progression/story/Story_Valkyrie.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "progression/profile/PlayerInfoManager.h"

#include <string>

ENG_REGISTER_COMPONENT(Story_Valkyrie, "Story_Valkyrie");

namespace {
EventCallBack beginOf(Story_Valkyrie* v) { return EventCallBack(v, &Story_Valkyrie::OnStoryBegin); }
constexpr const char* fadeRange = "fadeBlockRange";
} // namespace

void Story_Valkyrie::onEnable() {
    eng::MeshRenderer* wings = valkyrieChiBang.get();
    eng::MeshRenderer* stone = stoneRender.get();
    fadeInMaterial = wings ? wings->material() : nullptr;
    fadeOutMaterial = stone ? stone->material() : nullptr;
    // She speaks in the story, and speakers stand under the battle manager's object.
    BattleManager* manager = BattleManager::instance.get();
    if (eng::Object* v = valkyrie.get(); v && manager) v->setParent(manager->object(), true);
    if (eng::Object* v = valkyrie.get()) v->setActive(true);
    // The restored state returns before subscribing, so the fade cannot play again. The stone is
    // hidden by its disabled renderer, not by its fade value.
    if (PlayerInfoManager::Instance().IfGameStoryEventHappend(fullKey)) {
        if (stone) stone->setEnabled(false);
        if (fadeOutMaterial) fadeOutMaterial->setFloat(fadeRange, 1.f);
        return;
    }
    // The wings start at 0, the same value the fade's first step gives them, so they do not jump
    // when it begins.
    if (fadeInMaterial) fadeInMaterial->setFloat(fadeRange, 0.f);
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryEvent, beginOf(this));
}

void Story_Valkyrie::onDisable() {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryEvent, beginOf(this));
    // She went under the battle manager with this statue and goes with it.
    if (eng::Object* v = valkyrie.get(); v && !v->isChildOf(object())) eng::Object::destroy(v);
}

void Story_Valkyrie::OnStoryBegin(EventInfos& objs) {
    // This listens to StoryEvent, the request, whose first item is the key as a string, and not to
    // StoryBegin, which carries an event pointer.
    const std::string* key = GetInfo<std::string>(objs, 0);
    if (key && *key == trigger) tasks().start(DoFade(this));
}

eng::Task Story_Valkyrie::DoFade(eng::Ref<Story_Valkyrie> self) {
    Story_Valkyrie* s = self.get();
    if (!s) co_return;
    if (eng::Object* v = s->valkyrie.get()) v->setActive(true);
    for (eng::Material* m : {s->fadeInMaterial, s->fadeOutMaterial})
        if (m) m->enableKeyword("_CLIP_FADE");
    // One second of real time, set every 0.01 s: the stone fades out as she fades in.
    constexpr double kFadeSeconds = 1.0;
    for (eng::Elapsed t(eng::Elapsed::Real);;) {
        // The statue can be destroyed during the wait, so it is looked up again on each step
        // before its materials are touched.
        s = self.get();
        if (!s) co_return;
        // The value follows elapsed time and not the number of steps, so slow frames make the fade
        // coarser but not longer. At 0.25 s the wings are at 0.25 and the stone at 0.75.
        const float f = t.fraction(kFadeSeconds);
        if (s->fadeInMaterial) s->fadeInMaterial->setFloat(fadeRange, f);
        if (s->fadeOutMaterial) s->fadeOutMaterial->setFloat(fadeRange, 1.f - f);
        // Tested after the values are set, so the end state is written before the loop stops.
        if (f >= 1.f) break;
        auto wait = eng::realSeconds(0.01);
        co_await wait;
    }
    s = self.get();
    if (s && s->stoneRender) s->stoneRender->setEnabled(false);
}

void Story_Valkyrie::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("stoneRender"); it != f.end()) stoneRender = ctx.component<eng::MeshRenderer>(*it);
    if (auto it = f.find("valkyrieChiBang"); it != f.end()) valkyrieChiBang = ctx.component<eng::MeshRenderer>(*it);
    if (auto it = f.find("valkyrie"); it != f.end()) valkyrie = ctx.object(*it);
}
