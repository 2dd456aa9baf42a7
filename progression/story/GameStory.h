#pragma once
#include "core/event/EventCallBack.h"
#include "core/singleton/SingleClass.h"
#include "engine/object/Ref.h"
#include "progression/story/GameStoryEvent.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The story: reads the story table "GlobalConfig/GameStory" once and, on each StoryEvent of the
// game bus, fires the first event of that trigger whose key conditions hold: StoryBegin with
// [the event], then the dialogue page (forced) or the fairy's words (unforced), then its key is
// recorded in the profile. A forced event that comes while a dialogue is shown waits for that
// dialogue's StoryOver. One per process until the language changes.
class GameStory : public eng::Tracked, public Utility::SingleClass<GameStory> {
public:
    // Where unforced words are shown.
    using PosFunc = std::function<glm::vec3()>;
    using EventPtr = std::shared_ptr<const GameStoryEvent>;

    static constexpr const char* tablePath = "GlobalConfig/GameStory";
    static constexpr const char* storyPageName = "UI_GameStory";

    // The system, made and its table read on first use.
    static GameStory& Instance() { return instance(); }
    // Drops the instance and its subscription; the next Instance() reads the table again.
    static void ClearGameStorySystem();

    // Trigger -> its events in table order.
    std::map<std::string, std::vector<EventPtr>, std::less<>> runtimeDic;
    // Made empty and never filled.
    std::vector<GameStoryEvent> GameStoryEventList;

    // Subscribes OnStoryEventHappend to StoryEvent and OnStoryOver to StoryOver on the game
    // bus (once).
    void RefreshGameStorySystem();
    // [trigger: std::string] or [trigger, PosFunc].
    void OnStoryEventHappend(EventInfos& objs);
    // A dialogue ended: the forced event that waited for it, if any, fires now.
    void OnStoryOver(EventInfos& objs);
    // Forced events waiting for the dialogue shown now, in the order they came.
    std::vector<EventPtr> pendingForcedEvents;
    void LoadGameStory();

    // Every key of pre has happened and none of noPre (in the profile).
    static bool IfEventEnable(const GameStoryEvent& e);
    // The fairy companion's position, the origin without one.
    static glm::vec3 FairyWordsPos();

private:
    void Fire(const EventPtr& fired, const PosFunc& posFunc);
    friend class Utility::SingleClass<GameStory>;
    // Runs once the instance answers (SingleClass).
    void OnMade();
};
