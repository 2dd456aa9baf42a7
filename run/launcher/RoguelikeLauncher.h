#pragma once
#include "combat/launcher/GameLauncher.h"
#include "core/event/EventCallBack.h"

#include <cstdint>
#include <functional>
#include <string>

class RoguelikePlayerRoom;

// The launcher of the start scene, which drives the game's flow: start-up (graphics, language
// table, story, main page), the answers to the game bus's AskGameStart, AskEnterPlayerRoom and
// AskEnterBattleMap, the home room between runs, map entry with the loading page, the first
// battle of a new profile (map 1000) and the way home after the player's death.
// Template fields: those of GameLauncher.
class RoguelikeLauncher : public GameLauncher {
public:
    static constexpr int FirstBattleMapID = 1000;

    eng::Ref<RoguelikePlayerRoom> m_playerRoom;
    std::string gameVersion = "1.0.0";
    std::string curBgm;

    // Start-up: runs when the launcher is created.
    eng::Task LaunchGame();
    // The answer to AskGameStart: the home room, or the first battle for a new profile.
    eng::Task EnableBattle() override;
    // The answer to AskEnterPlayerRoom.
    void EnablePlayerRoom() override;
    void OnPlayerAvatarDead(EventInfos& infos);
    // Destroys the battle manager.
    void ClearBattle();

    // The answer to AskEnterBattleMap [map id]: fade, area close, clear, then the entry. A
    // request while an entry runs is refused.
    void AskEnterBattleMap(EventInfos& infos);
    // Map entry: the table read again, the map loaded, the player placed, healed and let go.
    eng::Task EnterBattleMap(int mapID, std::function<void()> callback);
    // The first battle of a new profile: map 1000 with the tutorial hint.
    void EnableFirstBattleRoom();
    // The first monster kill of the first battle opens the settings page's tutorial tab, once.
    void OpenTutorial(EventInfos& info);

    // Another form of run (the map picker's ids of RunForms): the home room and the battle go,
    // then the form's template starts it.
    void StartRunForm(const std::string& templatePath);

    // A map entry runs (from the request to the player's release).
    bool ifEnteringMap() const { return m_enteringMap; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void OnAskGameStart(EventInfos& infos);
    void OnAskEnterPlayerRoom(EventInfos& infos);
    void AfterPlayerRoomEntered(RoguelikePlayerRoom* room);
    eng::Task EnterRunForm(std::string templatePath);
    bool m_enteringMap = false;
    // A game start (AskGameStart) runs until it hands over to the home room or the first battle.
    bool m_startingGame = false;
};
