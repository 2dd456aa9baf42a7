/*
 * Turns the story table into events grouped by trigger and plays them as the game bus asks.
 * LoadGameStory fills runtimeDic when the instance is made, but nothing is heard until
 * RefreshGameStorySystem subscribes. OnStoryEventHappend picks one event and either hands it to
 * Fire or parks it in pendingForcedEvents, which OnStoryOver empties. Fire records the key in the
 * profile, and IfEventEnable reads those keys, so each event played can open or close later ones.
 */
#include "progression/story/GameStory.h"

#include "combat/battle/BattleTool.h"
#include "core/language/LanguageConfig.h"
#include "core/table/TextTable.h"
#include "engine/base/Log.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/profile/PlayerInfoManager.h"
#include "core/display/BattleDisplay.h"
#include "core/display/GamePages.h"

#include <algorithm>

namespace {
// Subscribing and unsubscribing both build their callback here, so that RemoveEvent is given the
// same target and method as AddEvent was.
EventCallBack handlerOf(GameStory* story) { return EventCallBack(story, &GameStory::OnStoryEventHappend); }
EventCallBack overHandlerOf(GameStory* story) { return EventCallBack(story, &GameStory::OnStoryOver); }

bool dialogueShown() {
    GamePages* pages = GamePages::Instance();
    return pages && pages->IfPageShown(GameStory::storyPageName);
}

// Words that name a language text are shown in the current language; others as written.
std::string wordsOf(std::string_view cell) {
    // Looked up while the table is read, so the words stay in that language until the table is
    // loaded again.
    LanguageConfig& language = LanguageConfig::instance();
    if (!cell.empty() && language.find(cell)) return language.GetText(cell);
    return std::string(cell);
}
} // namespace

void GameStory::OnMade() { LoadGameStory(); }

void GameStory::ClearGameStorySystem() {
    GameStory* s = existing();
    if (!s) return;
    // Unsubscribes before the reset, because the callbacks point at the instance about to go.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryEvent, handlerOf(s));
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::StoryOver, overHandlerOf(s));
    ResetInstance();
}

void GameStory::RefreshGameStorySystem() {
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryEvent, handlerOf(this));
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::StoryOver, overHandlerOf(this));
}

void GameStory::LoadGameStory() {
    runtimeDic.clear();
    auto text = TextTable::load(tablePath);
    if (!text) return;
    const std::string_view name = TextTable::tableName(tablePath);
    std::shared_ptr<GameStoryEvent> current;
    for (const auto& line : TextTable::lines(*text, name)) {
        bool ok = false;
        // A '#' anywhere in the first cell marks an event row; other rows are lines of the event
        // above them.
        if (!line.cells.empty() && line.cells[0].find('#') != std::string_view::npos) {
            if (auto built = GameStoryEvent::BuildStoryEvent(line.cells)) {
                current = std::make_shared<GameStoryEvent>(std::move(*built));
                // The map and current share one event, so lines added through current afterwards
                // show up in the map, which itself sees it as const.
                runtimeDic[current->triggerEvent].push_back(current);
                ok = true;
            }
        } else if (current && line.cells.size() >= 2) {
            current->AddLine(std::string(line.cells[0]), wordsOf(line.cells[1]));
            ok = true;
        }
        if (!ok) eng::logError("{}数据错误->{}->{}", name, line.index, line.text);
    }
}

// Empty lists ask for nothing. An event that lists its own key in noPreEventList plays once per
// profile, since Fire records that key.
bool GameStory::IfEventEnable(const GameStoryEvent& e) {
    const PlayerInfoManager& profile = PlayerInfoManager::Instance();
    for (const auto& key : e.preEventList)
        if (!profile.IfGameStoryEventHappend(key)) return false;
    for (const auto& key : e.noPreEventList)
        if (profile.IfGameStoryEventHappend(key)) return false;
    return true;
}

glm::vec3 GameStory::FairyWordsPos() {
    SceneObject_Fairy* fairy = SceneObject_Fairy::Current();
    if (!fairy || !fairy->m_go) return glm::vec3(0.f);
    return fairy->position();
}

void GameStory::OnStoryEventHappend(EventInfos& objs) {
    const std::string* trigger = GetInfo<std::string>(objs, 0);
    PosFunc posFunc = &GameStory::FairyWordsPos;
    // The fairy's position is only the default for a missing second entry. An entry that is not a
    // PosFunc gives an empty function.
    if (objs.size() > 1) {
        const PosFunc* given = GetInfo<PosFunc>(objs, 1);
        posFunc = given ? *given : PosFunc();
    }
    if (!trigger || trigger->empty()) return;
    auto found = runtimeDic.find(*trigger);
    if (found == runtimeDic.end()) return;

    EventPtr fired;
    // Table order is priority: the first event whose conditions hold wins, and later ones are not
    // tried even if it has to wait.
    for (const auto& e : found->second) {
        if (IfEventEnable(*e)) {
            fired = e;
            break;
        }
    }
    if (!fired) return;
    if (fired->ifForceEvent && dialogueShown()) {
        // The dialogue shown now would drop it: it waits, and its key with it.
        if (std::find(pendingForcedEvents.begin(), pendingForcedEvents.end(), fired) == pendingForcedEvents.end())
            pendingForcedEvents.push_back(fired);
        return;
    }
    Fire(fired, posFunc);
}

void GameStory::Fire(const EventPtr& fired, const PosFunc& posFunc) {
    IEventGroup<GameEventType>& bus = BattleTool::Instance().m_GameEventGroup;
    // Sent before the page or the words appear and before the key is recorded, so listeners still
    // see the profile as it was.
    bus.Dispatch(GameEventType::StoryBegin, EventInfos{fired});
    if (fired->ifForceEvent) {
        if (GamePages* pages = GamePages::Instance())
            pages->OpenPage(storyPageName, false, true, EventInfos{fired});
        else
            eng::logWarning("GameStory: no page manager to open {} for {}", storyPageName, fired->eventKey);
    } else if (BattleDisplay* hud = BattleDisplay::Instance()) {
        // Unforced events show only their first line, as GetWorlds returns no more.
        hud->AddFairyWords(fired->GetWorlds(), posFunc);
    }
    PlayerInfoManager::Instance().AddGameStoryEvent(fired->eventKey);
}

void GameStory::OnStoryOver(EventInfos&) {
    // Events that no longer qualify are dropped until one fires; the rest wait for that dialogue's
    // own end. With A, B and C waiting and A now blocked, A is dropped, B fires and C stays.
    while (!pendingForcedEvents.empty() && !dialogueShown()) {
        EventPtr next = pendingForcedEvents.front();
        // Removed before Fire, whose StoryBegin listeners could change the queue; next keeps the
        // event alive.
        pendingForcedEvents.erase(pendingForcedEvents.begin());
        // Its conditions are asked again: the dialogue that ended may have settled them.
        if (IfEventEnable(*next)) {
            Fire(next, &GameStory::FairyWordsPos);
            return;
        }
    }
}
