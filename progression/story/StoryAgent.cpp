/*
 * Turns the player's entry into a trigger volume into a story request and follows the answer on
 * the battle's event bus. Entry dispatches StoryEvent, but the volume closes only when StoryBegin
 * comes back with a key it lists. A forced event then swaps the StoryBegin subscription for
 * StoryOver and moves the camera, and StoryOver hands the camera back to the player. The trigger
 * count is not reset on enable, so a volume that has fired stays closed.
 */
#include "progression/story/StoryAgent.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleCamera.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "progression/story/GameStory.h"
#include "progression/story/StoryScene.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(StoryAgent, "StoryAgent");

namespace {
// Subscribing and unsubscribing both build their callback here, so each pair names the same object
// and method.
EventCallBack storyAgentBeginOf(StoryAgent* a) { return EventCallBack(a, &StoryAgent::OnStoryBegin); }
EventCallBack storyAgentOverOf(StoryAgent* a) { return EventCallBack(a, &StoryAgent::OnStoryOver); }
} // namespace

void StoryAgent::onEnable() { BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryBegin, storyAgentBeginOf(this)); }

void StoryAgent::onDisable() {
    IEventGroup<GameEventType>& bus = BattleTool::Instance().m_GameEventGroup;
    bus.RemoveEvent(GameEventType::StoryBegin, storyAgentBeginOf(this));
    // StoryOver is subscribed only during a forced event, but a disable can fall in the middle of
    // one.
    bus.RemoveEvent(GameEventType::StoryOver, storyAgentOverOf(this));
}

void StoryAgent::onTriggerEnter(const eng::Contact& c) {
    if (!IfThisStoryEnable()) return;
    Avatar* avatar = StoryScene::AvatarOf(c.object);
    if (!avatar || avatar->ObjectCamp() != Camp::player) return;
    // The function holds a Ref instead of a bare this, and gives the origin once the agent is
    // gone.
    eng::Ref<StoryAgent> self(this);
    GameStory::PosFunc pos = [self]() { return self ? self->UpdateWordsPos() : glm::vec3(0.f); };
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent, EventInfos{eventKeyword, pos});
}

void StoryAgent::OnStoryBegin(EventInfos& objs) {
    const GameStory::EventPtr* e = GetInfo<GameStory::EventPtr>(objs, 0);
    if (!IfThisStoryEnable() || !e || !*e) return;
    const GameStoryEvent& event = **e;
    if (std::find(storyKeywordList.begin(), storyKeywordList.end(), event.eventKey) == storyKeywordList.end()) return;
    // Counted here and not on entry: a request that starts no listed event leaves the volume open
    // for another try. After an unforced event StoryBegin stays subscribed, but the count turns
    // later calls away.
    ++triggerTimes;
    CloseTrigger();
    if (!event.ifForceEvent) return;
    IEventGroup<GameEventType>& bus = BattleTool::Instance().m_GameEventGroup;
    bus.AddEvent(GameEventType::StoryOver, storyAgentOverOf(this));
    bus.RemoveEvent(GameEventType::StoryBegin, storyAgentBeginOf(this));
    if (BattleCamera* camera = BattleCamera::Instance()) camera->SmoothForces(forcesTransform.get(), false);
}

void StoryAgent::OnStoryOver(EventInfos&) {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryOver, storyAgentOverOf(this));
    if (BattleCamera* camera = BattleCamera::Instance()) camera->SmoothForces(StoryScene::PlayerObject(), true);
}

glm::vec3 StoryAgent::UpdateWordsPos() { return transform().position(); }

void StoryAgent::CloseTrigger() {
    if (eng::BoxCollider* box = mCollider.get()) box->setEnabled(false);
}

void StoryAgent::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    const eng::Fields fields(f, ctx.name);
    fields.get("storyKeywordList", storyKeywordList);
    fields.get("eventKeyword", eventKeyword);
    if (auto it = f.find("forcesTransform"); it != f.end()) forcesTransform = ctx.object(*it);
    if (auto it = f.find("mCollider"); it != f.end()) mCollider = ctx.component<eng::BoxCollider>(*it);
}
